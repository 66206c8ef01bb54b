/*
 * Answers questions about files and folders through POSIX calls: whether a regular file exists,
 * what a folder holds, how old a file is and where the running program lies; it also deletes
 * files. A path passed in goes through ToNativePath first, so a name refused there ends as false,
 * an empty list or nullopt before any system call. The functions share no state and tell of
 * failure only by their result.
 */
#include "os/FileOps.h"

#include "os/FileAccess.h"
#include "os/TextFile.h"
#include "os/posix/NativePath.h"

#include <climits>
#include <ctime>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

bool FileExistsSafe(const std::u16string &path) {
    std::string native;
    struct stat info {};
    return os::detail::ToNativePath(path, native) && stat(native.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

// lstat and unlink act on a symbolic link itself, so a link to a folder is removed and its target
// stays, whereas FileExistsSafe follows links.
bool DeleteFileSafe(const std::u16string &path) {
    std::string native;
    struct stat info {};
    // A folder is no file: unlink would refuse it on Linux anyway, but not on every system.
    return os::detail::ToNativePath(path, native) && lstat(native.c_str(), &info) == 0 &&
           !S_ISDIR(info.st_mode) && unlink(native.c_str()) == 0;
}

namespace os {
namespace detail {

std::vector<std::u16string> FolderEntryNames(const std::u16string &folder) {
    std::vector<std::u16string> names;
    std::string native;
    if (!ToNativePath(folder, native))
        return names;
    // Closed however the listing ends, a name that cannot be added included.
    const std::unique_ptr<DIR, int (*)(DIR *)> listing(opendir(native.c_str()), closedir);
    if (!listing)
        return names;
    // Names come in the system's order, unsorted, with "." and ".." among them where it lists
    // them.
    while (const dirent *entry = readdir(listing.get()))
        names.push_back(Utf8ToUtf16(entry->d_name));
    return names;
}

std::optional<std::chrono::seconds> TimeSinceLastWrite(const std::u16string &path) {
    std::string native;
    struct stat info {};
    timespec now{};
    if (!ToNativePath(path, native) || stat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        clock_gettime(CLOCK_REALTIME, &now) != 0)
        return std::nullopt;
    // Whole seconds are plenty for a limit of minutes.
    return std::chrono::seconds(now.tv_sec - info.st_mtim.tv_sec);
}

} // namespace detail

std::u16string ExecutableFolder() {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return u"./";
        // readlink cuts a long path silently and adds no terminator, so a result that fills the
        // buffer may be incomplete: 4096 bytes in a buffer of 4096 means another try with 8192.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string_view exe(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = exe.rfind('/');
            if (slash == std::string_view::npos)
                return u"./";
            // The slash is kept, so "/opt/app/tool" gives "/opt/app/" and a file name can be
            // appended directly.
            return Utf8ToUtf16(exe.substr(0, slash + 1));
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace os
