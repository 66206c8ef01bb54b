// Atomic replace: write a uniquely named temporary file beside the target, flush it to disk and
// move it over the target with write-through.

#include "os/FileAccess.h"
#include "os/FileReplace.h"
#include "os/TemporaryNames.h"
#include "os/win32/WidePath.h"

#include <algorithm>
#include <windows.h>

namespace os::detail {
namespace {

// Creates a temporary file that no one else has beside `target`. Returns the handle (or
// INVALID_HANDLE_VALUE) and sets `name` and its `wide` form. The temporary name is longer than
// the target's, so it is judged on its own for the long form.
HANDLE CreateTemporaryBeside(const std::u16string &target, std::u16string &name,
                             std::wstring &wide) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = NextTemporaryBeside(target);
        wide = ToWidePath(name);
        HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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

FileAttempt Move(const std::wstring &from, const std::wstring &to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return FileAttempt::Done;
    const DWORD error = GetLastError();
    // Asked only after a refusal, to tell a read-only target from one held open.
    return MoveOutcome(error, error == ERROR_ACCESS_DENIED ? GetFileAttributesW(to.c_str())
                                                           : INVALID_FILE_ATTRIBUTES);
}

} // namespace

// A file that another program holds open without sharing its deletion refuses the move with a
// sharing violation when it is the temporary file, and with access denied when it is the target;
// a read-only target, or a folder in its place, refuses it with access denied for good.
FileAttempt MoveOutcome(unsigned long error, unsigned long targetAttributes) {
    const bool staysSo = targetAttributes != INVALID_FILE_ATTRIBUTES &&
                         (targetAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        (error == ERROR_ACCESS_DENIED && !staysSo))
        return FileAttempt::InUse;
    return FileAttempt::Failed;
}

bool RemoveTemporaryFile(const std::u16string &path) {
    const std::wstring name = ToWidePath(path);
    return AttemptOnFile(
        [&] {
            if (DeleteFileW(name.c_str()))
                return FileAttempt::Done;
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND)
                return FileAttempt::Done;
            // A fresh file of this process is never read-only: access denied is a deletion
            // already pending, or a program that holds it.
            return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                           error == ERROR_ACCESS_DENIED
                       ? FileAttempt::InUse
                       : FileAttempt::Failed;
        },
        true);
}

bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes,
                           bool retryWhileInUse) {
    if (!IsUsablePath(path))
        return false;
    const std::wstring target = ToWidePath(path);
    std::u16string temporary;
    std::wstring wideTemporary;
    HANDLE file = CreateTemporaryBeside(path, temporary, wideTemporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(file, bytes) && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    ok = ok && AttemptOnFile([&] { return Move(wideTemporary, target); }, retryWhileInUse);
    if (!ok)
        RemoveTemporaryFile(temporary);
    return ok;
}

} // namespace os::detail
