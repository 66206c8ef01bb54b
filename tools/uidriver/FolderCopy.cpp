/*
 * Makes a new folder under the system's temporary path, copies a fixed set of files into it, and
 * takes both away when the object goes. An empty path_ means that no folder was made, and the
 * constructor and destructor then do nothing more.
 */
#include "tools/uidriver/FolderCopy.h"

#include <windows.h>

#include "app/ChainHistory.h"
#include "app/TakenHostFile.h"

namespace uidriver {

namespace {

const wchar_t *Wide(const std::u16string &text) {
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

std::u16string NewFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) {
        return u"";
    }
    const std::u16string base = reinterpret_cast<const char16_t *>(temp);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name =
            L"uidriver-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        const std::u16string path = base + reinterpret_cast<const char16_t *>(name.c_str());
        // Creation fails when the name is taken, so a folder left behind by an earlier process
        // with the same id is passed over: attempt 0 fails and attempt 1 is tried.
        if (CreateDirectoryW(Wide(path), nullptr)) {
            return path + u"\\";
        }
    }
    return u"";
}

} // namespace

FolderCopy::FolderCopy(const std::u16string &folder) : path_(NewFolder()) {
    if (path_.empty()) {
        return;
    }
    for (const char16_t *name : {u"JWC_TEMP.TXT", u"zt12.dat", kTakenFileName, kHistoryFileName}) {
        CopyFileW(Wide(folder + name), Wide(path_ + name), FALSE);
    }
}

FolderCopy::~FolderCopy() {
    if (path_.empty()) {
        return;
    }
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(Wide(path_ + u"*"), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                DeleteFileW(Wide(path_ + reinterpret_cast<const char16_t *>(found.cFileName)));
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Succeeds only on an empty folder, which is why the files go first; subfolders are not
    // entered.
    RemoveDirectoryW(Wide(path_));
}

} // namespace uidriver
