#pragma once
// Memory for tables that grow in fixed chunks which never move (exchange/JwwTable.h). Chunks of
// every size and every table are carved one after another from blocks of 2 MiB that the system is
// asked to back with large pages where it has them (Linux: transparent huge pages, asked for per
// block): a block on one large page comes in with one fault, where 4 KiB pages take 512. Sharing
// the blocks keeps what is held beyond the chunks themselves to about one block. A block goes back
// to the system once its last chunk is released. Where it pays (the Windows build), once a reading
// has taken a few blocks, a helper thread faults the next ones in ahead of it. When the last chunk
// is released, the helper ends (ReleaseChunk waits for it) and the blocks it prepared go back: a
// program holding no table holds no thread and no block, and a DLL linking the library can be
// unloaded once its tables are gone (while the helper runs, it keeps the DLL loaded).

#include <cstddef>

namespace os {

inline constexpr std::size_t kChunkBlockBytes = std::size_t{2} << 20;
// Every chunk starts at a multiple of this.
inline constexpr std::size_t kChunkAlignment = 64;

// `bytes` of writable memory, aligned to kChunkAlignment, with unspecified contents. Throws
// std::bad_alloc when the system has no more, and for a size no system could give (over half the
// address space). Safe to call from any thread.
void *AllocateChunk(std::size_t bytes);

// Gives back a chunk that AllocateChunk returned for `bytes`. Safe to call from any thread. The
// last chunk's release waits for the helper thread to end, which Windows cannot do under its
// loader lock: a DLL's tables must not be released from its DllMain while a reading is under way.
void ReleaseChunk(void *chunk, std::size_t bytes) noexcept;

// What the chunks hold of the system's memory now: the blocks with a chunk in use (a chunk larger
// than half a block has blocks of its own) and their bytes; and the blocks faulted in ahead of a
// reading and not used yet, which go back with the last chunk; and whether the helper thread runs.
struct ChunkMemoryUsage {
    std::size_t blocks = 0;
    std::size_t bytes = 0;
    std::size_t prepared = 0;
    bool helper = false;
};
ChunkMemoryUsage CurrentChunkMemoryUsage();

// How many threads the store runs beside a large reading: 1 where it faults blocks in ahead (the
// Windows build), else 0. A reader that runs threads of its own counts this one too.
std::size_t ChunkHelperThreads();

} // namespace os
