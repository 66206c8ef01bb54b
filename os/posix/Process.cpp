// Processes by their identifier.

#include "os/Processes.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace os::detail {

std::uint32_t CurrentProcessId() {
    return static_cast<std::uint32_t>(getpid());
}

bool ProcessRunning(std::uint32_t process) {
    // Signal 0 only asks: EPERM means it runs under another user; only ESRCH says it is gone.
    // Identifiers beyond pid_t name no process (and would turn negative, naming a group).
    if (process == 0 || process > static_cast<std::uint32_t>(INT32_MAX))
        return false;
    return kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

} // namespace os::detail
