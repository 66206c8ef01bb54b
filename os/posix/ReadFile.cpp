#include "os/Platform.h"
#include "os/posix/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os::detail {
namespace {

// Fills `bytes` (sized to what the file's size said) and reads on to the end of the file, growing
// or shrinking it when the file turns out to be another length.
bool ReadToEnd(int fd, std::string &bytes) {
    char chunk[65536];
    std::size_t got = 0;
    for (;;) {
        const bool spare = got < bytes.size();
        char *dst = spare ? bytes.data() + got : chunk;
        const std::size_t room = spare ? bytes.size() - got : sizeof chunk;
        const ssize_t n = read(fd, dst, room);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (!spare)
            bytes.append(chunk, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

} // namespace

bool ReadWholeFile(const std::u16string &path, std::string &bytes) {
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    if (ok) {
        bytes.assign(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0, '\0');
        ok = ReadToEnd(fd, bytes);
    }
    close(fd);
    return ok;
}

} // namespace os::detail
