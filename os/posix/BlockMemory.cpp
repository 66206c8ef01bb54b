// Blocks for the chunk arenas: anonymous mappings aligned to 2 MiB with the transparent-huge-page
// hint, so that the kernel can back each block with one large page and one fault. Where huge pages
// are off the hint is ignored and the blocks get ordinary pages.

#include "os/BlockMemory.h"
#include "os/BlockSource.h"
#include "os/Thread.h"

#include <cstdint>
#include <sys/mman.h>

namespace os::detail {

// Two blocks ahead where the helper has a processor of its own beside the reading's two stages,
// else none: on two processors the second stage gains more than the helper. A large page comes
// in with one fault, but what that fault costs varies: in a virtual machine the host takes back
// memory that has been free for a moment and brings it in again at its next use, which can
// cost a first reading more than the helper's whole thread.
std::size_t BlocksAhead() noexcept {
    static const std::size_t ahead = ProcessorCount() >= 3 ? 2 : 0;
    return ahead;
}

void *AllocateBlocks(std::size_t bytes) {
    if (bytes > SIZE_MAX - kChunkBlockBytes)
        return nullptr;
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

// Nothing limits how much of a block may be faulted in at once.
void StartFaultingIn() {}
void StopFaultingIn() {}

} // namespace os::detail
