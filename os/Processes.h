#pragma once
// Processes as each platform knows them (os/posix, os/win32). Private to os/.

#include <cstdint>

namespace os::detail {

// This process's identifier, as the system gives it to other processes too.
std::uint32_t CurrentProcessId();
// True while the process `process` runs; a process that cannot be asked counts as running.
bool ProcessRunning(std::uint32_t process);

} // namespace os::detail
