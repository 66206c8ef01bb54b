#pragma once
// What tells one writing of a file from another: its size, the time it was last written and a
// hash of its bytes. A program that writes a file anew, even with the same bytes, gives it a new
// last-write time; a file left as it was keeps all three.

#include <cstdint>
#include <optional>
#include <string>

namespace os {

struct FileStamp {
    std::uint64_t size = 0;
    // The last write, in the system's own units (POSIX: nanoseconds, Windows: 100 ns since 1601).
    // Only for comparing two stamps taken on the same system.
    std::int64_t lastWrite = 0;
    std::uint64_t hash = 0; // 64-bit FNV-1a of the bytes

    bool operator==(const FileStamp &) const = default;
};

// The stamp of a regular file (Windows: a disk file) that can be read whole; nothing for anything
// else: missing, a folder, a FIFO, a device, unreadable, or a read that fails part way.
std::optional<FileStamp> StampFile(const std::u16string &path);

// The time a regular file was last written, in FileStamp's units; nothing when it cannot be told.
std::optional<std::int64_t> LastWriteTime(const std::u16string &path);

} // namespace os
