/*
 * Parses hold requests and keeps files open so that the tool meets sharing conflicts. For a
 * temporary hold, Start opens the target on the caller's thread and then hands both files and
 * held_ to the thread in Run. Finish waits for that thread before it closes the files or reads
 * held_, so nothing else may touch them in between.
 */
#include "tools/uidriver/FileHold.h"

#include <cwchar>
#include <utility>

namespace uidriver {

namespace {

constexpr DWORD kPollMs = 2;        // between two looks for the temporary file
// Only the sleeps are counted, so this means 10000 looks and somewhat more real time.
constexpr DWORD kLookForMs = 20000; // how long the temporary file is looked for
constexpr std::u16string_view kTemporaryPrefix = u"temporary:";

// wchar_t has 16 bits on Windows, so the units match and only the pointer type changes.
const wchar_t *Wide(const std::u16string &text) {
    return reinterpret_cast<const wchar_t *>(text.c_str());
}

} // namespace

bool ParseHold(const std::u16string &name, const std::u16string &sharing,
               const std::u16string &when, HoldRequest &request) {
    if (name.empty() || (sharing != u"none" && sharing != u"read-write")) {
        return false;
    }
    request.name = name;
    request.sharing = sharing == u"none" ? HoldSharing::None : HoldSharing::ReadWrite;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (when.rfind(kTemporaryPrefix, 0) == 0) {
        const std::u16string ms = when.substr(kTemporaryPrefix.size());
        // Five digits at most keep stoi within range: "temporary:250" gives 250, and 99999 is the
        // longest hold.
        if (ms.empty() || ms.size() > 5 || ms.find_first_not_of(u"0123456789") != ms.npos) {
            return false;
        }
        request.temporaryMs = std::stoi(std::string(ms.begin(), ms.end()));
        return true;
    }
    request.fromStart = when == u"start";
    return when == u"start" || when == u"ok";
}

FileHold::~FileHold() {
    Close();
}

bool FileHold::Open(const std::u16string &path, HoldSharing sharing) {
    // Neither choice includes FILE_SHARE_DELETE, so a rename over the file fails while it is held.
    const DWORD share = sharing == HoldSharing::None ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    file_ = CreateFileW(Wide(path), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    return file_ != INVALID_HANDLE_VALUE;
}

void FileHold::Close() {
    if (file_ != INVALID_HANDLE_VALUE) {
        CloseHandle(file_);
        // Resetting the handle makes a second Close do nothing, as when Finish and then the
        // destructor call it.
        file_ = INVALID_HANDLE_VALUE;
    }
}

TemporaryHold::TemporaryHold(std::u16string folder, const HoldRequest &request)
    : folder_(std::move(folder)), request_(request) {}

TemporaryHold::~TemporaryHold() {
    Finish();
}

bool TemporaryHold::Start() {
    if (!target_.Open(folder_ + request_.name, HoldSharing::None)) {
        return false;
    }
    thread_ = CreateThread(nullptr, 0, &TemporaryHold::Run, this, 0, nullptr);
    return thread_ != nullptr;
}

bool TemporaryHold::Finish() {
    if (thread_) {
        // The thread uses this object's members, so it must be over before they go. The wait is
        // bounded by the search and the hold time.
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    target_.Close();
    temporary_.Close();
    return held_;
}

DWORD WINAPI TemporaryHold::Run(void *self) {
    auto &hold = *static_cast<TemporaryHold *>(self);
    hold.held_ = hold.HoldTemporary();
    // Released only after the search: let go earlier, the tool could rename its temporary file
    // before it was seen. From here the held temporary file alone blocks the rename.
    hold.target_.Close();
    if (hold.held_) {
        Sleep(static_cast<DWORD>(hold.request_.temporaryMs));
    }
    hold.temporary_.Close();
    return 0;
}

// The tool's temporary file is "." NAME "." PROCESS "-" N ".tmp"; it opens once the tool has
// written and closed it.
bool TemporaryHold::HoldTemporary() {
    // For the name "a.dat" this matches ".a.dat.1234-1.tmp", whatever the process and number.
    const std::u16string pattern = folder_ + u"." + request_.name + u".*.tmp";
    for (DWORD waited = 0; waited < kLookForMs; waited += kPollMs) {
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW(Wide(pattern), &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            const std::u16string name = reinterpret_cast<const char16_t *>(found.cFileName);
            // Opening fails while the tool is still writing the file, and the next round tries
            // again.
            if (temporary_.Open(folder_ + name, request_.sharing)) {
                return true;
            }
        }
        Sleep(kPollMs);
    }
    return false;
}

} // namespace uidriver
