#pragma once
// The reading of a large host's file on two threads. One reads, decodes and splits the lines into
// fields, and when it is ahead converts their numbers and recognises their records, work that
// needs no drawing state; the calling thread recognises the other lines' records and applies them
// all in file order, with the state that carries from line to line. The two hand over batches of
// lines through a bounded queue. Every value read is the one the reading on one thread gives.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

class TJGdata;

namespace os {
class TextLineSink;
}

namespace jww {

// Texts of at least this many bytes are read on two threads; smaller ones gain nothing from it.
// By default 256 KiB where the machine has a processor for each thread of the reading (the two
// stages and `helperThreads` more: the helper that faults the tables' blocks in ahead,
// os::ChunkPrefetch::HelperThreads), and no size at all (UINT64_MAX) where it has fewer: there
// the threads would take turns on the same processors, and one thread reads faster. Tests lower
// it, so that small files take the two-stage path too; a setting holds for every reading.
std::uint64_t TwoStageThreshold(std::size_t helperThreads);
// The threshold of a reading into tables of the system's blocks.
std::uint64_t TwoStageThreshold();
void SetTwoStageThreshold(std::uint64_t bytes);

// Whether two stages pay on `processors` processors beside `helperThreads` other threads of the
// reading: each thread needs a processor of its own.
bool TwoStagesPay(unsigned processors, std::size_t helperThreads);

// The splitting thread hands a batch over once it holds this many lines, or this many characters;
// four batches go round between the two threads.
inline constexpr std::size_t kBatchLines = 1024;
inline constexpr std::size_t kBatchChars = 32 * 1024;

// Gives every line of a text to `sink`, first to last; true when the whole text was read.
using LineSource = std::function<bool(os::TextLineSink &sink)>;

enum class TwoStageResult { Whole, ReadFailed, OutOfMemory, NoThread };

// How long the reading waits for the splitting thread to begin. One that has not begun by then is
// given up and the text is read on one thread: under a DLL's start-up Windows lets no thread begin
// until the DLL's DllMain and static constructors have returned.
inline constexpr std::chrono::milliseconds kSplitterStartBound{200};

// Reads the lines of `source` into `g` on two threads. ReadFailed when the source could not be
// read whole, OutOfMemory when memory ran out on the splitting thread: what came before is
// applied. NoThread when no second thread could be started, or none began within
// kSplitterStartBound; nothing was read then. An exception of applying (bad_alloc) ends the
// reading as well and is passed on, once the other thread has ended: no thread is left running in
// any case (a thread given up ends as soon as it begins, touching nothing of the reading).
TwoStageResult ReadInTwoStages(TJGdata &g, const LineSource &source);

} // namespace jww
