// Blocks for the chunk store: anonymous mappings aligned to 2 MiB with the transparent-huge-page
// hint, so that the kernel can back each block with one large page and one fault. Where huge pages
// are off the hint is ignored and the blocks get ordinary pages.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <thread>

namespace os::detail {

namespace {

std::mutex storeLock;

// Made once, in static storage, and never destroyed: the helper thread may still wait on it while
// the process exits, and destroying a condition that a thread waits on would wait for that thread.
// Made without the heap, so that its first use, which may come on the helper thread, cannot fail.
std::condition_variable &StoreChanged() {
    alignas(std::condition_variable) static unsigned char storage[sizeof(std::condition_variable)];
    static std::condition_variable *const changed = new (storage) std::condition_variable;
    return *changed;
}

constexpr std::size_t kPageBytes = 4096; // the smallest page of the machines this runs on

} // namespace

// None: a block faulted in ahead and not used when the reading ends is 2 MiB beyond the tables,
// more than their peak memory leaves room for. With a large page a fresh block costs one fault, so
// the reader loses little by faulting it in itself.
const std::size_t kBlocksAhead = 0;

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

// One write per page; where the block has a large page, the first write brings all of it in.
void FaultIn(void *blocks, std::size_t bytes) {
    auto *at = static_cast<volatile char *>(blocks);
    for (std::size_t offset = 0; offset < bytes; offset += kPageBytes)
        at[offset] = 0;
}

void LockChunkStore() {
    storeLock.lock();
}

void UnlockChunkStore() {
    storeLock.unlock();
}

void WaitForChunkStoreChange() {
    std::unique_lock<std::mutex> held(storeLock, std::adopt_lock);
    StoreChanged().wait(held);
    held.release(); // the caller still holds the lock
}

void AnnounceChunkStoreChange() {
    StoreChanged().notify_all();
}

// The thread is a std::thread of its own on the heap, so that its handle fits the portable one.
// No library holds the thread's code here: the native build keeps no block ahead.
Thread StartThread(void (*run)(void *), void *argument) {
    auto *thread = new (std::nothrow) std::thread;
    if (!thread)
        return {};
    try {
        *thread = std::thread(run, argument);
    } catch (...) {
        delete thread;
        return {};
    }
    return {thread};
}

void JoinThread(Thread thread) noexcept {
    auto *running = static_cast<std::thread *>(thread.handle);
    try {
        running->join();
    } catch (...) {
        // Only a thread joining itself gets here, which the store never does; a thread left
        // joinable would end the process when its handle goes.
        if (running->joinable())
            running->detach();
    }
    delete running;
}

void DetachThread(Thread thread) noexcept {
    auto *running = static_cast<std::thread *>(thread.handle);
    if (running->joinable())
        running->detach();
    delete running;
}

} // namespace os::detail
