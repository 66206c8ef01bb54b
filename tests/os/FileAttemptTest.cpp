// Trying a change of a file again while another program holds it.

#include "os/FileReplace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using os::detail::AttemptOnFile;
using os::detail::FileAttempt;

// An attempt that answers the outcomes in turn (the last one from then on) and counts its calls.
struct ScriptedAttempt {
    std::vector<FileAttempt> outcomes;
    std::size_t calls = 0;

    FileAttempt operator()() {
        const FileAttempt outcome = outcomes[std::min(calls, outcomes.size() - 1)];
        ++calls;
        return outcome;
    }
};

struct AttemptCase {
    const char *name;
    std::vector<FileAttempt> outcomes;
    bool retry;
    bool done;
    std::size_t calls;
};

TEST(AttemptOnFile, TriesAgainOnlyWhileInUseAndOnlyWhenAsked) {
    using enum FileAttempt;
    const AttemptCase cases[] = {
        {"done at once", {Done}, true, true, 1},
        {"free after two tries", {InUse, InUse, Done}, true, true, 3},
        {"another failure is not retried", {Failed}, true, false, 1},
        {"in use, then another failure", {InUse, Failed}, true, false, 2},
        {"in use throughout: seven tries in about two seconds", {InUse}, true, false, 7},
        {"in use, no retry asked", {InUse, Done}, false, false, 1},
        {"done, no retry asked", {Done}, false, true, 1},
    };
    for (const AttemptCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAttempt attempt{c.outcomes};
        EXPECT_EQ(AttemptOnFile(std::ref(attempt), c.retry), c.done);
        EXPECT_EQ(attempt.calls, c.calls);
    }
}

} // namespace
