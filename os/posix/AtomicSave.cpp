// Atomic replace: write a uniquely named temporary file beside the target, fsync it, rename it
// over the target, then fsync the folder so the rename itself survives a crash.

#include "os/FileReplace.h"
#include "os/TemporaryNames.h"
#include "os/posix/NativePath.h"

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
// and sets `name` and its `native` form.
int CreateTemporaryBeside(const std::u16string &target, std::u16string &name, std::string &native) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NextTemporaryBeside(target);
        if (!ToNativePath(name, native))
            return -1;
        const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

FileAttempt Rename(const std::string &from, const std::string &to) {
    return rename(from.c_str(), to.c_str()) == 0 ? FileAttempt::Done : RenameOutcome(errno);
}

} // namespace

// Busy: a mount point, or a file that another machine's program holds open on a network share
// (which such a share reports so). Access denied is not told apart there from a read-only file
// on the share, so it may pass too. An immutable file (EPERM) stays so.
FileAttempt RenameOutcome(int error) {
    return error == EBUSY || error == ETXTBSY || error == EACCES ? FileAttempt::InUse
                                                                 : FileAttempt::Failed;
}

bool RemoveTemporaryFile(const std::u16string &path) {
    std::string native;
    if (!ToNativePath(path, native))
        return false;
    // A file that others hold open is unlinked all the same here; only a busy one waits.
    return AttemptOnFile(
        [&] {
            if (unlink(native.c_str()) == 0 || errno == ENOENT)
                return FileAttempt::Done;
            return errno == EBUSY ? FileAttempt::InUse : FileAttempt::Failed;
        },
        true);
}

bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes,
                           bool retryWhileInUse) {
    std::string target;
    if (!ToNativePath(path, target))
        return false;
    std::u16string temporary;
    std::string nativeTemporary;
    const int fd = CreateTemporaryBeside(path, temporary, nativeTemporary);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && AttemptOnFile([&] { return Rename(nativeTemporary, target); }, retryWhileInUse);
    if (!ok) {
        RemoveTemporaryFile(temporary);
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

} // namespace os::detail
