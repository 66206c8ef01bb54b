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

// What to hold, and from when: from before the tool starts, or from just before its first OK.
struct HoldRequest {
    std::u16string name; // a file name in the tool's folder; empty: nothing is held
    HoldSharing sharing = HoldSharing::None;
    bool fromStart = false;
};

// Reads "--hold NAME none|read-write start|ok" from the arguments; false when they are not that.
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

private:
    HANDLE file_ = INVALID_HANDLE_VALUE;
};

} // namespace uidriver
