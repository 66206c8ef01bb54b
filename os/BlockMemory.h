#pragma once
// What the system's block source (os/BlockSource.h) and a reading's helper (os/ChunkPrefetch.h)
// ask of each platform (os/posix, os/win32). Private to os/.

#include <cstddef>

namespace os::detail {

// `bytes` (a multiple of kChunkBlockBytes) of fresh memory from the system, aligned to
// kChunkBlockBytes where large pages need it, with the large-page hint where the system takes one;
// null when there is no memory.
void *AllocateBlocks(std::size_t bytes);
void FreeBlocks(void *blocks, std::size_t bytes);

// A helper thread that faults fresh blocks in ahead of a reading runs between StartFaultingIn and
// StopFaultingIn: where bringing a block's pages in at once needs a limit of the process raised
// (Windows: its working set, so that the block's pages may be locked as AllocateBlocks does), the
// first raises it within reason and the second puts it back. Both on the helper thread; helpers
// of several readings may run at once.
void StartFaultingIn();
void StopFaultingIn();

// How many blocks a helper thread keeps faulted in ahead of a reading of the system's blocks;
// none, and no helper, where that does not pay.
std::size_t BlocksAhead() noexcept;

} // namespace os::detail
