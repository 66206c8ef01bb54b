#pragma once
// A file of the tool's folder held open by the driver, as another program holds it: a sibling
// tool still writing it (no sharing at all), or a backup, sync or virus scanner reading it (read
// and write shared, deletion not). Closed when the hold ends.

#include <string>

#include <windows.h>

namespace uidriver {

enum class HoldSharing {
    None,      // no other program may read, write or delete the file
    ReadWrite, // others may read and write it, but not delete or replace it
};

// What to hold, and from when: from before the tool starts, or from just before its first OK; or
// the temporary file of the tool's save of the file, for a moment (`temporaryMs`).
struct HoldRequest {
    std::u16string name; // a file name in the tool's folder; empty: nothing is held
    HoldSharing sharing = HoldSharing::None;
    bool fromStart = false;
    int temporaryMs = -1; // 0 or more: the save's temporary file, held for that long
};

// Reads "--hold NAME none|read-write start|ok|temporary:MS" from the arguments; false when they
// are not that.
bool ParseHold(const std::u16string &name, const std::u16string &sharing,
               const std::u16string &when, HoldRequest &request);

class FileHold {
public:
    FileHold() = default;
    FileHold(const FileHold &) = delete;
    FileHold &operator=(const FileHold &) = delete;
    ~FileHold();

    // Opens `path` for reading with the sharing asked; false when it could not.
    bool Open(const std::u16string &path, HoldSharing sharing);
    void Close();

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

// Holds the temporary file of the tool's save of `name` in `folder` (ending in a separator) for a
// moment, as a scanner reads a fresh file: from just before the first OK the driver holds `name`
// itself, so that the tool's temporary file cannot be renamed over it and stays to be seen; once
// it shows, the driver holds it with the sharing asked instead, and lets it go `ms` later. The
// tool must get through by trying again. Runs on a thread of its own from Start to Finish.
class TemporaryHold {
public:
    TemporaryHold(std::u16string folder, const HoldRequest &request);
    ~TemporaryHold();
    TemporaryHold(const TemporaryHold &) = delete;
    TemporaryHold &operator=(const TemporaryHold &) = delete;

    // Holds `name` and starts looking for the temporary file; false when `name` cannot be held.
    bool Start();
    // Waits for the hold to end; false when the temporary file was not seen and held.
    bool Finish();

private:
    static DWORD WINAPI Run(void *self);
    bool HoldTemporary();

    std::u16string folder_;
    HoldRequest request_;
    FileHold target_;
    FileHold temporary_;
    HANDLE thread_ = nullptr;
    bool held_ = false;
};

} // namespace uidriver
