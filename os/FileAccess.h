#pragma once
// Reading and listing files, as each platform does it (os/posix, os/win32). Private to os/.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "os/TextFile.h"

namespace os::detail {

// False for an empty name and for one holding U+0000, which no platform call could take whole.
bool IsUsablePath(std::u16string_view path);

// How many bytes a text file is read in at a time.
constexpr std::size_t kReadChunk = 256 * 1024;

// An existing regular file (Windows: a disk file) opened for reading from its start.
class FileReader {
public:
    explicit FileReader(const std::u16string &path);
    ~FileReader();
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    // False when the file could not be opened, or is no regular file: a folder, a FIFO or named
    // pipe, a device. Opening never waits for a writer.
    bool ok() const;
    // Why it was not opened: Missing, NotAFile or Unreadable; None once it was.
    ReadProblem OpenProblem() const;

    // Reads up to `size` bytes into `buffer`; 0 at the end of the file, and after an error.
    std::size_t Read(char *buffer, std::size_t size);
    // True once a read has failed (and not merely found the end of the file).
    bool failed() const;
    // The file's size in bytes as the system gives it now; 0 when it cannot tell.
    std::uint64_t Size() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The names of the entries directly in `folder` (ending in a path separator), files and folders
// alike; empty when the folder cannot be listed.
std::vector<std::u16string> FolderEntryNames(const std::u16string &folder);
// How long ago the regular file `path` was last written, by this system's clock (negative when
// its time lies ahead of the clock, as a file written by another machine may); nothing when that
// cannot be told: no such file, or a folder, FIFO or device.
std::optional<std::chrono::seconds> TimeSinceLastWrite(const std::u16string &path);

} // namespace os::detail
