#pragma once
// Replacing and removing files while other programs may hold them, as each platform does it
// (os/posix, os/win32). Private to os/.

#include <functional>
#include <string>
#include <string_view>

namespace os::detail {

// How one try at changing a file ended: done; refused because another program has the file open
// (a sharing violation, a lock; on Windows also access denied where the file is not read-only,
// as a replace of a file that another program holds open is refused that way), which may pass in
// a moment; or failed for any other reason, a read-only or immutable file among them.
enum class FileAttempt { Done, InUse, Failed };

// Runs `attempt`; with `retryWhileInUse`, runs it again while it reports InUse, waiting a little
// longer before each try, about two seconds in all. True when it was done.
bool AttemptOnFile(const std::function<FileAttempt()> &attempt, bool retryWhileInUse);

// Writes `bytes` into a new file in the folder of `path`, flushes it to disk and renames it over
// `path`; the rename is tried again for a while when the target is in use and
// `retryWhileInUse`. On failure the temporary file is removed (RemoveTemporaryFile) and `path`
// keeps what it had.
bool ReplaceFileAtomically(const std::u16string &path, std::string_view bytes,
                           bool retryWhileInUse);

// How a refused replace of a file ends, by the system's error: InUse where it may pass in a
// moment, Failed where it stays so, as far as the system tells the two apart.
#ifdef _WIN32
// MoveFileExW's error and the target's attributes (INVALID_FILE_ATTRIBUTES when unknown).
FileAttempt MoveOutcome(unsigned long error, unsigned long targetAttributes);
#else
// rename's errno.
FileAttempt RenameOutcome(int error);
#endif

// Deletes this process's temporary file `path`. Another program that holds it open (a scanner
// reading the fresh file) lets go within a moment, so the deletion is tried again while it is in
// use, as AttemptOnFile does. True when the file is gone.
bool RemoveTemporaryFile(const std::u16string &path);

} // namespace os::detail
