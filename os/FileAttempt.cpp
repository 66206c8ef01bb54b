// Trying a change of a file again while another program holds it.

#include "os/FileReplace.h"

#include <chrono>
#include <thread>

namespace os::detail {

bool AttemptOnFile(const std::function<FileAttempt()> &attempt, bool retryWhileInUse) {
    // A sibling tool finishing its own write, or a scanner reading the file, lets go within a
    // moment; a file held for longer is reported. The waits add up to two seconds.
    static constexpr int kWaitsMs[] = {50, 100, 200, 400, 800, 450};
    FileAttempt outcome = attempt();
    if (!retryWhileInUse)
        return outcome == FileAttempt::Done;
    for (int waitMs : kWaitsMs) {
        if (outcome != FileAttempt::InUse)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        outcome = attempt();
    }
    return outcome == FileAttempt::Done;
}

} // namespace os::detail
