#pragma once
// What the portable text-file code asks of each platform (os/posix, os/win32). Private to os/.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// The characters that end a folder in a path: Windows takes both slashes, POSIX only "/" (a "\"
// is part of a name there).
#ifdef _WIN32
inline constexpr std::u16string_view kPathSeparators = u"\\/";
#else
inline constexpr std::u16string_view kPathSeparators = u"/";
#endif

// The temporary file of an atomic save of `fileName` (a name without its folder) made by process
// `process`: "." fileName "." process "-" counter ".tmp". A leftover is easy to recognise by it.
std::u16string TemporaryName(std::u16string_view fileName, std::uint32_t process,
                             std::uint32_t counter);
// The process that made `name`, when `name` is such a temporary name of `fileName`.
std::optional<std::uint32_t> TemporaryNameProcess(std::u16string_view name,
                                                  std::u16string_view fileName);
// A temporary name of this process for saving `target`, in the target's folder: the next one of
// a counter that the process's saves share, so that each call gives another name.
std::u16string NextTemporaryBeside(std::u16string_view target);

// This process's identifier, as the system gives it to other processes too.
std::uint32_t CurrentProcessId();
// True while the process `process` runs; a process that cannot be asked counts as running.
bool ProcessRunning(std::uint32_t process);
// The names of the entries directly in `folder` (ending in a path separator), files and folders
// alike; empty when the folder cannot be listed.
std::vector<std::u16string> FolderEntryNames(const std::u16string &folder);
// How long ago the regular file `path` was last written, by this system's clock (negative when
// its time lies ahead of the clock, as a file written by another machine may); nothing when that
// cannot be told: no such file, or a folder, FIFO or device.
std::optional<std::chrono::seconds> TimeSinceLastWrite(const std::u16string &path);

// ---- Long Windows paths (os/LongPath.cpp; used by os/win32, tested by both builds) ----

// True for a path in a device form ("\\?\..." or "\\.\...", with either slash), which the
// system takes as it stands.
bool IsDevicePath(std::u16string_view path);

// The form of a full path (as GetFullPathNameW gives it: absolute, "." and ".." resolved, "\"
// only) that the wide-character file functions take beyond MAX_PATH: "\\?\C:\..." or
// "\\?\UNC\server\share\...". Any other path comes back unchanged.
std::u16string LongPathForm(std::u16string_view fullPath);

// What to hand the system for `path`, given `fullPath`, the system's full form of it (empty when
// it had none): the long form of the full path when that reaches MAX_PATH (260 units with the
// terminating U+0000), as the plain form stops there; else `path` as it is, or the full form
// where only that fits.
std::u16string PathForSystem(std::u16string_view path, std::u16string_view fullPath);

// ANSI code page to UTF-16, as the platform reads it: Windows' own conversion of its ANSI code
// page, code page 932 as Windows reads it elsewhere (AppendCp932AsUtf16). Set up once and used for
// many lines.
class AnsiDecoder {
public:
    AnsiDecoder();
    ~AnsiDecoder();
    AnsiDecoder(const AnsiDecoder &) = delete;
    AnsiDecoder &operator=(const AnsiDecoder &) = delete;

    // Appends the decoded `bytes` to `out`.
    void Append(std::string_view bytes, std::u16string &out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// UTF-16 to the ANSI code page, as the platform writes it: a character the code page lacks becomes
// its look-alike of best fit (U+00A3 POUND SIGN the full-width pound of code page 932), or "?";
// each unit of a surrogate pair outside the code page becomes one "?".
class AnsiEncoder {
public:
    AnsiEncoder();
    ~AnsiEncoder();
    AnsiEncoder(const AnsiEncoder &) = delete;
    AnsiEncoder &operator=(const AnsiEncoder &) = delete;

    // Appends the encoded `text` to `out`.
    void Append(std::u16string_view text, std::string &out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Code page 932 as Windows converts it, from a table made from Windows' own conversions
// (os/Cp932.cpp): the POSIX build's ANSI code page. A lead byte takes the byte after it unless that
// is 00; what the code page leaves undefined reads as Windows reads it (the bytes 80, A0 and FD to
// FF as U+0080 and U+F8F0 to U+F8F3, an undefined code or a lone lead byte as U+30FB). Writing
// takes each unit by itself, with Windows' best fit.
void AppendCp932AsUtf16(std::string_view bytes, std::u16string &out);
void AppendUtf16AsCp932(std::u16string_view text, std::string &out);

inline bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// 2 when a surrogate pair starts at `i`, else 1.
inline std::size_t CharacterLength(std::u16string_view text, std::size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
}

// Appends UTF-8 `bytes` decoded to UTF-16; each maximal subpart of an invalid sequence becomes
// one U+FFFD.
void AppendUtf8AsUtf16(std::string_view bytes, std::u16string &out);

// Appends `text` as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf16AsUtf8(std::u16string_view text, std::string &out);

// ---- Blocks for the chunk store (os/ChunkMemory.cpp) ----

// `bytes` (a multiple of kChunkBlockBytes) of fresh memory from the system, aligned to
// kChunkBlockBytes where large pages need it, with the large-page hint where the system takes one;
// null when there is no memory.
void *AllocateBlocks(std::size_t bytes);
void FreeBlocks(void *blocks, std::size_t bytes);

// Brings every page of fresh blocks in at once, so that the reader's first writes to them cost
// no more than any other write. Meant for a helper thread, ahead of the reader, between
// StartFaultingIn and StopFaultingIn: where bringing the pages in at once needs a limit of the
// process raised (Windows: its working set, for locking the pages), the first raises it within
// reason and the second puts it back. Both on the helper thread.
void FaultIn(void *blocks, std::size_t bytes);
void StartFaultingIn();
void StopFaultingIn();

// How many blocks a helper thread keeps faulted in ahead of the reading; none, and no helper,
// where that does not pay.
extern const std::size_t kBlocksAhead;

// Where the chunk store takes its blocks from and how many it keeps ready ahead: the functions
// and the count above. A test puts its own in place to count the blocks, to have the system refuse
// one at a chosen moment, or to run the helper where the platform keeps no block ahead.
struct BlockSource {
    void *(*allocate)(std::size_t bytes);
    void (*free)(void *blocks, std::size_t bytes);
    std::size_t ahead;
};
BlockSource SystemBlockSource();
// Makes `source` the store's and returns the one it had. Only while the store holds no chunk.
BlockSource ReplaceBlockSource(const BlockSource &source);

// The chunk store's one lock, and a change of the store that one thread waits for and another
// announces. WaitForChunkStoreChange is called with the lock held and returns with it held.
void LockChunkStore();
void UnlockChunkStore();
void WaitForChunkStoreChange();
void AnnounceChunkStoreChange();

// A thread of the platform's, started by StartThread; empty when none could be started.
struct Thread {
    void *handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
};
// Runs `run(argument)` on a new thread. Where the code may live in a library that is unloaded
// (a DLL), the thread keeps that library loaded until it has ended.
Thread StartThread(void (*run)(void *), void *argument);
// Waits until `thread` has ended and frees what it held. Not from the thread itself.
void JoinThread(Thread thread) noexcept;
// Lets `thread` run on to its end without anyone waiting for it, and frees what its handle held.
void DetachThread(Thread thread) noexcept;

} // namespace os::detail
