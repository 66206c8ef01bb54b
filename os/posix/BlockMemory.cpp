// Blocks for the chunk store: anonymous mappings aligned to 2 MiB with the transparent-huge-page
// hint, so that the kernel can back each block with one large page and one fault. Where huge pages
// are off (or only given to programs that ask, and this kernel does not know the hint) the hint is
// ignored and the blocks get ordinary pages.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <cstdint>
#include <mutex>
#include <sys/mman.h>

namespace os::detail {

namespace {

std::mutex storeLock;

} // namespace

void *AllocateBlocks(std::size_t bytes) {
    // Map one block more than asked for, then give back the unaligned ends.
    const std::size_t mapped = bytes + kChunkBlockBytes;
    void *p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kChunkBlockBytes - 1) & ~(kChunkBlockBytes - 1);
    if (aligned > start)
        munmap(p, aligned - start);
    if (start + mapped > aligned + bytes)
        munmap(reinterpret_cast<void *>(aligned + bytes), start + mapped - (aligned + bytes));
    auto *blocks = reinterpret_cast<void *>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(blocks, bytes, MADV_HUGEPAGE);
#endif
    return blocks;
}

void FreeBlocks(void *blocks, std::size_t bytes) {
    munmap(blocks, bytes);
}

void *TakeCarvingBlock() {
    return AllocateBlocks(kChunkBlockBytes);
}

void LockChunkStore() {
    storeLock.lock();
}

void UnlockChunkStore() {
    storeLock.unlock();
}

} // namespace os::detail
