// Atomic replace: write a uniquely named temporary file beside the target, flush it to disk and
// move it over the target with write-through.

#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <atomic>
#include <windows.h>

namespace os::detail {
namespace {

// Creates a temporary file that no one else has, named after the target so a leftover is easy to
// recognise. Returns the handle (or INVALID_HANDLE_VALUE) and sets `name`.
HANDLE CreateTemporaryBeside(const std::wstring &target, std::wstring &name) {
    static std::atomic<unsigned> counter{0};
    const std::size_t separator = target.find_last_of(L"\\/");
    const std::wstring folder =
        separator == std::wstring::npos ? L"" : target.substr(0, separator + 1);
    const std::wstring base = target.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + L"." + base + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(counter++) + L".tmp";
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes) {
    if (!IsUsablePath(path))
        return false;
    const std::wstring target = ToWidePath(path);
    std::wstring temporary;
    HANDLE file = CreateTemporaryBeside(target, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    ok = ok && MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

} // namespace os::detail
