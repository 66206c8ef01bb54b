#include "os/FileOps.h"

#include "os/FileAccess.h"
#include "os/win32/WidePath.h"

#include <memory>
#include <vector>
#include <windows.h>

bool FileExistsSafe(const std::u16string &path) {
    if (!os::detail::IsUsablePath(path))
        return false;
    // Opened for no access at all, only to ask what it is: that needs no read right and follows a
    // symbolic link to its target. A folder opens only with FILE_FLAG_BACKUP_SEMANTICS, and its
    // attributes tell it apart; a pipe or a device is no disk file. The basic information holds
    // the attributes and nothing that needs asking the volume (GetFileInformationByHandle asks it
    // for its serial number, which costs far more than the rest under Wine).
    HANDLE handle = CreateFileW(os::detail::ToWidePath(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FILE_BASIC_INFO info{};
    const bool file = GetFileType(handle) == FILE_TYPE_DISK &&
                      GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info) &&
                      !(info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    return file;
}

bool DeleteFileSafe(const std::u16string &path) {
    return os::detail::IsUsablePath(path) && DeleteFileW(os::detail::ToWidePath(path).c_str()) != 0;
}

namespace os {
namespace detail {

std::vector<std::u16string> FolderEntryNames(const std::u16string &folder) {
    std::vector<std::u16string> names;
    if (!IsUsablePath(folder))
        return names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileExW(ToWidePath(folder + u"*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // Closed however the listing ends, a name that cannot be added included.
    const std::unique_ptr<void, BOOL(WINAPI *)(HANDLE)> closer(search, FindClose);
    do {
        names.emplace_back(reinterpret_cast<const char16_t *>(found.cFileName));
    } while (FindNextFileW(search, &found));
    return names;
}

std::optional<std::chrono::seconds> TimeSinceLastWrite(const std::u16string &path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!IsUsablePath(path) ||
        !GetFileAttributesExW(ToWidePath(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return std::nullopt;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME &time) { // of 100 ns
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                         time.dwLowDateTime);
    };
    return std::chrono::seconds((ticks(now) - ticks(info.ftLastWriteTime)) / 10'000'000);
}

} // namespace detail

std::u16string ExecutableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return u".\\";
        if (length < buffer.size()) {
            const std::u16string exe(buffer.begin(), buffer.begin() + length);
            const std::size_t separator = exe.find_last_of(u"\\/");
            if (separator == std::u16string::npos)
                return u".\\";
            return exe.substr(0, separator + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace os
