// Atomic replace: write a uniquely named temporary file beside the target, fsync it, rename it
// over the target, then fsync the folder so the rename itself survives a crash.

#include "os/Platform.h"
#include "os/posix/NativePath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace os::detail {
namespace {

std::string FolderOf(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a temporary file that no one else has beside `target`. Returns the descriptor (or -1)
// and sets `name`.
int CreateTemporaryBeside(const std::u16string &target, std::string &name) {
    static std::atomic<std::uint32_t> counter{0};
    const std::size_t slash = target.rfind(u'/');
    const std::u16string folder = slash == std::u16string::npos ? u"" : target.substr(0, slash + 1);
    const std::u16string base = target.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (!ToNativePath(folder + TemporaryName(base, CurrentProcessId(), counter++), name))
            return -1;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void SyncFolder(const std::string &folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// A target that may not be replaced now: no right to it (an immutable file gives EPERM), or busy.
FileAttempt Rename(const std::string &from, const std::string &to) {
    if (rename(from.c_str(), to.c_str()) == 0)
        return FileAttempt::Done;
    const int error = errno;
    return error == EACCES || error == EPERM || error == EBUSY || error == ETXTBSY
               ? FileAttempt::InUse
               : FileAttempt::Failed;
}

} // namespace

bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes,
                           bool retryWhileInUse) {
    std::string target;
    if (!ToNativePath(path, target))
        return false;
    std::string temporary;
    const int fd = CreateTemporaryBeside(path, temporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && AttemptOnFile([&] { return Rename(temporary, target); }, retryWhileInUse);
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

} // namespace os::detail
