#pragma once
// File queries and deletion that never throw.

#include <string>
#include <vector>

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

// Deletes, in `folder` (ending in a path separator), the temporary files that saving one of
// `fileNames` there leaves behind when its process is ended before the save is done: files named
// "." NAME "." PROCESS "-" N ".tmp" whose process no longer runs and that were last written more
// than ten minutes ago (the folder may be shared by machines whose process numbers mean nothing
// here). Nothing else is touched: not the file of a process still running, not a recent file, not
// a folder, not a file of any other name.
void RemoveStaleTemporaries(const std::u16string &folder,
                            const std::vector<std::u16string> &fileNames);
} // namespace os
