/*
 * Gives a regular file's last modification in nanoseconds since 1970, following symbolic links, or
 * nullopt when there is none to give.
 */
#include "os/FileStamp.h"
#include "os/posix/NativePath.h"

#include <sys/stat.h>

namespace os {

std::optional<std::int64_t> LastWriteTime(const std::u16string &path) {
    std::string native;
    struct stat info {};
    if (!detail::ToNativePath(path, native) || stat(native.c_str(), &info) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
    // Widened before the multiplication, which a 32-bit time_t would overflow.
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

} // namespace os
