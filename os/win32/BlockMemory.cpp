// Blocks for the chunk store: committed memory from VirtualAlloc. Windows gives large pages only to
// programs holding the privilege to lock memory, so each page of a block is faulted in by its first
// write, and the tables of a large drawing take tens of thousands of such faults. Once a reading
// has used a few blocks, a helper thread prepares the next ones ahead of it, writing to every page
// once, so that the reader finds their pages present. A small drawing never starts the helper.

#include "os/ChunkMemory.h"
#include "os/Platform.h"

#include <deque>

#include <windows.h>

namespace os::detail {

namespace {

SRWLOCK storeLock = SRWLOCK_INIT;

constexpr int kBlocksBeforeHelper = 2;   // taken directly before the helper starts
constexpr std::size_t kBlocksAhead = 2;  // prepared and waiting to be taken
constexpr std::size_t kPageBytes = 4096; // the page size of x64 Windows

class Locked {
public:
    explicit Locked(SRWLOCK &lock) : lock_(lock) { AcquireSRWLockExclusive(&lock_); }
    ~Locked() { ReleaseSRWLockExclusive(&lock_); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    SRWLOCK &lock_;
};

void FaultIn(void *block) {
    const bool locked = VirtualLock(block, kChunkBlockBytes);
    auto *bytes = static_cast<volatile char *>(block);
    for (std::size_t at = 0; at < kChunkBlockBytes; at += kPageBytes)
        bytes[at] = 0;
    if (locked)
        VirtualUnlock(block, kChunkBlockBytes);
}

class BlockPreparer {
public:
    void *Take();

private:
    static DWORD WINAPI Run(void *self);
    void PrepareWhileWanted();

    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE changed_ = CONDITION_VARIABLE_INIT;
    std::deque<void *> ready_;
    int taken_ = 0;
    bool running_ = false;   // the helper runs
    bool preparing_ = false; // and is preparing a block now
};

void *BlockPreparer::Take() {
    void *block = nullptr;
    {
        Locked locked(lock_);
        if (taken_ <= kBlocksBeforeHelper && ++taken_ > kBlocksBeforeHelper) {
            HANDLE thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
            running_ = thread != nullptr;
            if (thread)
                CloseHandle(thread);
        }
        // A block part way through its preparation is worth the wait: the reader would fault in
        // the same pages itself.
        while (running_ && preparing_ && ready_.empty())
            SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
        if (!ready_.empty()) {
            block = ready_.front();
            ready_.pop_front();
            WakeAllConditionVariable(&changed_);
        }
    }
    return block ? block : AllocateBlocks(kChunkBlockBytes);
}

DWORD WINAPI BlockPreparer::Run(void *self) {
    static_cast<BlockPreparer *>(self)->PrepareWhileWanted();
    return 0;
}

// Runs until a block cannot be had; Take then allocates its blocks itself.
void BlockPreparer::PrepareWhileWanted() {
    Locked locked(lock_);
    for (;;) {
        while (ready_.size() >= kBlocksAhead)
            SleepConditionVariableSRW(&changed_, &lock_, INFINITE, 0);
        preparing_ = true;
        ReleaseSRWLockExclusive(&lock_);
        void *block = AllocateBlocks(kChunkBlockBytes);
        if (block)
            FaultIn(block);
        AcquireSRWLockExclusive(&lock_);
        preparing_ = false;
        if (!block) {
            running_ = false;
            WakeAllConditionVariable(&changed_);
            return;
        }
        ready_.push_back(block);
        WakeAllConditionVariable(&changed_);
    }
}

} // namespace

void *AllocateBlocks(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void FreeBlocks(void *blocks, std::size_t) {
    VirtualFree(blocks, 0, MEM_RELEASE);
}

void *TakeCarvingBlock() {
    // Made once and never destroyed, as its thread may still wait at exit.
    static BlockPreparer &preparer = *new BlockPreparer;
    return preparer.Take();
}

void LockChunkStore() {
    AcquireSRWLockExclusive(&storeLock);
}

void UnlockChunkStore() {
    ReleaseSRWLockExclusive(&storeLock);
}

} // namespace os::detail
