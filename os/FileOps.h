#pragma once
// File queries and deletion that never throw.

#include <string>

// False for an empty name; otherwise true when a regular file of that name exists, a symbolic link
// counting by its target. A folder, a FIFO (a named pipe) or a device is no file here: the file
// readers refuse them, so for the tool they are as good as missing.
bool FileExistsSafe(const std::u16string &path);

// False for an empty name, a missing file or folder, a denied or failed deletion; true when the
// file was deleted.
bool DeleteFileSafe(const std::u16string &path);

namespace os {
// The folder of the running executable, ending in a path separator.
std::u16string ExecutableFolder();
} // namespace os
