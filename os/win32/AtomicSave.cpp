// Atomic replace: write a uniquely named temporary file beside the target, flush it to disk and
// move it over the target with write-through.

#include "os/Platform.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <atomic>
#include <windows.h>

namespace os::detail {
namespace {

// Creates a temporary file that no one else has beside `target`. Returns the handle (or
// INVALID_HANDLE_VALUE) and sets `name`. The temporary name is longer than the target's, so it is
// judged on its own for the long form.
HANDLE CreateTemporaryBeside(const std::u16string &target, std::wstring &name) {
    static std::atomic<std::uint32_t> counter{0};
    const std::size_t separator = target.find_last_of(u"\\/");
    const std::u16string folder =
        separator == std::u16string::npos ? u"" : target.substr(0, separator + 1);
    const std::u16string base = target.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ToWidePath(folder + TemporaryName(base, CurrentProcessId(), counter++));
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

// A target that another program holds open without sharing its deletion, or that is read-only,
// may be free in a moment.
FileAttempt Move(const std::wstring &from, const std::wstring &to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileAttempt::Done;
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                   error == ERROR_LOCK_VIOLATION
               ? FileAttempt::InUse
               : FileAttempt::Failed;
}

} // namespace

bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes,
                           bool retryWhileInUse) {
    if (!IsUsablePath(path))
        return false;
    const std::wstring target = ToWidePath(path);
    std::wstring temporary;
    HANDLE file = CreateTemporaryBeside(path, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    ok = ok && AttemptOnFile([&] { return Move(temporary, target); }, retryWhileInUse);
    if (!ok)
        DeleteFileW(temporary.c_str());
    return ok;
}

} // namespace os::detail
