// Blocks for the chunk store: committed memory from VirtualAlloc. Windows gives large pages only
// to programs holding the privilege to lock memory, so the blocks have ordinary pages.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <windows.h>

namespace os::detail {

namespace {

SRWLOCK storeLock = SRWLOCK_INIT;

} // namespace

void *AllocateBlocks(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeBlocks(void *blocks, std::size_t) {
    VirtualFree(blocks, 0, MEM_RELEASE);
}

void *TakeCarvingBlock() {
    return AllocateBlocks(kChunkBlockBytes);
}

void LockChunkStore() {
    AcquireSRWLockExclusive(&storeLock);
}

void UnlockChunkStore() {
    ReleaseSRWLockExclusive(&storeLock);
}

} // namespace os::detail
