#include "os/FileOps.h"

#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <vector>
#include <windows.h>

namespace {

// The attributes of what a symbolic link points to, read through a handle that follows it.
DWORD TargetAttributes(const std::wstring &path) {
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return INVALID_FILE_ATTRIBUTES;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    return ok ? info.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool FileExistsSafe(const std::u16string &path) {
    if (!os::detail::IsUsablePath(path))
        return false;
    const std::wstring wide = os::detail::ToWidePath(path);
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        attributes = TargetAttributes(wide);
    }
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFileSafe(const std::u16string &path) {
    return os::detail::IsUsablePath(path) && DeleteFileW(os::detail::ToWidePath(path).c_str()) != 0;
}

namespace os {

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
