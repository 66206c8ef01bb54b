// Blocks for the chunk store: committed memory from VirtualAlloc. Windows gives large pages only to
// programs holding the privilege to lock memory, so each page of a block is faulted in by its first
// write; the helper thread of the chunk store faults the next blocks in ahead of the reader.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <new>

#include <windows.h>

namespace os::detail {

namespace {

SRWLOCK storeLock = SRWLOCK_INIT;
CONDITION_VARIABLE storeChanged = CONDITION_VARIABLE_INIT;

constexpr std::size_t kPageBytes = 4096; // the page size of x64 Windows

struct ThreadStart {
    void (*run)(void *);
    void *argument;
};

DWORD WINAPI RunThread(void *param) {
    const ThreadStart start = *static_cast<ThreadStart *>(param);
    delete static_cast<ThreadStart *>(param);
    start.run(start.argument);
    return 0;
}

} // namespace

// Two blocks ahead: faulting a block in takes about as long as the reader takes to fill one.
const std::size_t kBlocksAhead = 2;

void *AllocateBlocks(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeBlocks(void *blocks, std::size_t) {
    VirtualFree(blocks, 0, MEM_RELEASE);
}

// Locking the pages brings them all in with one call, which costs less than a fault per page; the
// writes then make them the process's own. Where the lock is refused (the working set is too small
// for it), the writes alone bring the pages in.
void FaultIn(void *blocks, std::size_t bytes) {
    const bool locked = VirtualLock(blocks, bytes);
    auto *at = static_cast<volatile char *>(blocks);
    for (std::size_t offset = 0; offset < bytes; offset += kPageBytes)
        at[offset] = 0;
    if (locked)
        VirtualUnlock(blocks, bytes);
}

void LockChunkStore() {
    AcquireSRWLockExclusive(&storeLock);
}

void UnlockChunkStore() {
    ReleaseSRWLockExclusive(&storeLock);
}

void WaitForChunkStoreChange() {
    SleepConditionVariableSRW(&storeChanged, &storeLock, INFINITE, 0);
}

void AnnounceChunkStoreChange() {
    WakeAllConditionVariable(&storeChanged);
}

bool StartThread(void (*run)(void *), void *argument) {
    auto *start = new (std::nothrow) ThreadStart{run, argument};
    if (!start)
        return false;
    HANDLE thread = CreateThread(nullptr, 0, RunThread, start, 0, nullptr);
    if (!thread) {
        delete start;
        return false;
    }
    CloseHandle(thread);
    return true;
}

} // namespace os::detail
