// Processes by their identifier.

#include "os/Processes.h"

#include <windows.h>

namespace os::detail {

std::uint32_t CurrentProcessId() {
    return GetCurrentProcessId();
}

bool ProcessRunning(std::uint32_t process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) {
        // No such process gives ERROR_INVALID_PARAMETER; any other refusal (access denied) is
        // about a process that exists.
        return GetLastError() != ERROR_INVALID_PARAMETER;
    }
    DWORD code = 0;
    const bool running = !GetExitCodeProcess(handle, &code) || code == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
}

} // namespace os::detail
