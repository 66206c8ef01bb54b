/*
 * Gives a file's last write time in FILETIME ticks of 100 ns since 1601, or nullopt for a folder,
 * a device or a failed query. The POSIX build counts nanoseconds since 1970, so values compare
 * only within one platform.
 */
#include "os/FileStamp.h"
#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <windows.h>

namespace os {

std::optional<std::int64_t> LastWriteTime(const std::u16string &path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!detail::IsUsablePath(path) ||
        !GetFileAttributesExW(detail::ToWidePath(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return std::nullopt;
    return static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
}

} // namespace os
