// The chunk store: chunks carved from shared blocks, each block given back to the system with its
// last chunk. Once a reading has taken a few blocks, a helper thread faults the next ones in ahead
// of it, so that the reader does not wait for fresh memory. The blocks themselves come from the
// platform (os/posix, os/win32).

#include "os/ChunkMemory.h"

#include <algorithm>
#include <deque>
#include <map>
#include <new>
#include <vector>

#include "os/Platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZT47_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT47_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ZT47_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace os {

namespace {

#ifdef ZT47_ADDRESS_SANITIZER
// Under AddressSanitizer a poisoned gap follows every chunk, and what is not carved yet or was
// released stays poisoned, so that an access past a chunk's end or after its release is caught as
// it would be with memory from the heap.
constexpr std::size_t kGuardBytes = kChunkAlignment;
void Poison(char *p, std::size_t n) {
    ASAN_POISON_MEMORY_REGION(p, n);
}
void Unpoison(char *p, std::size_t n) {
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}
#else
constexpr std::size_t kGuardBytes = 0;
void Poison(char *, std::size_t) {}
void Unpoison(char *, std::size_t) {}
#endif

// Chunks are carved from the few most recent blocks, the oldest first, so that a small chunk fills
// the end of a block that a larger one did not fit in.
constexpr std::size_t kOpenBlocks = 4;

// Blocks a reading takes before the helper starts preparing the next: a small drawing needs
// neither the thread nor memory ahead of its tables.
constexpr int kBlocksBeforeHelper = 2;

constexpr std::size_t RoundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

struct Blocks {
    std::size_t bytes = 0;  // a whole number of blocks
    std::size_t carved = 0; // where the uncarved rest starts
    std::size_t chunks = 0; // carved and not yet released
};

class StoreLock {
public:
    StoreLock() { detail::LockChunkStore(); }
    ~StoreLock() { detail::UnlockChunkStore(); }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;
};

// Every member is used with the store's lock held (StoreLock), the helper's too.
class ChunkStore {
public:
    void *Allocate(std::size_t bytes);
    void Release(void *chunk, std::size_t bytes);
    ChunkMemoryUsage Usage() const;

private:
    char *AllocateLarge(std::size_t size);
    char *Carve(std::size_t size);
    char *OpenBlock();
    char *FreshBlock();
    void DropPreparedBlocks();
    static void RunHelper(void *store);
    void PrepareBlocks();

    std::map<char *, Blocks> blocks_; // by their start
    std::vector<char *> open_;        // the blocks chunks are carved from, oldest first

    int blocksTaken_ = 0;      // by the reading under way: since the store last held no chunk
    std::deque<char *> ready_; // faulted in by the helper, oldest first
    std::size_t wanted_ = 0;   // how many blocks the helper is to keep ready
    bool helperStarted_ = false;
    bool helperRunning_ = false;
    bool preparing_ = false; // the helper is faulting a block in
};

// A chunk of more than half a block gets blocks of its own.
char *ChunkStore::AllocateLarge(std::size_t size) {
    const std::size_t whole = RoundUp(size, kChunkBlockBytes);
    auto *start = static_cast<char *>(detail::AllocateBlocks(whole));
    if (start) {
        blocks_[start] = {whole, whole, 1};
        Poison(start, whole);
    }
    return start;
}

char *ChunkStore::Carve(std::size_t size) {
    for (char *start : open_) {
        Blocks &block = blocks_[start];
        if (block.bytes - block.carved >= size) {
            char *chunk = start + block.carved;
            block.carved += size;
            ++block.chunks;
            return chunk;
        }
    }
    char *start = OpenBlock();
    if (!start)
        return nullptr;
    Blocks &block = blocks_[start];
    block.carved = size;
    block.chunks = 1;
    return start;
}

// A block prepared ahead when there is one, or one on its way (the reader would only fault the
// same pages in itself); a block of its own otherwise.
char *ChunkStore::FreshBlock() {
    if (detail::kBlocksAhead > 0 && ++blocksTaken_ > kBlocksBeforeHelper) {
        if (!helperStarted_) {
            helperStarted_ = true;
            helperRunning_ = detail::StartThread(RunHelper, this);
        }
        wanted_ = detail::kBlocksAhead;
        while (helperRunning_ && preparing_ && ready_.empty())
            detail::WaitForChunkStoreChange();
        detail::AnnounceChunkStoreChange();
        if (!ready_.empty()) {
            char *block = ready_.front();
            ready_.pop_front();
            return block;
        }
    }
    return static_cast<char *>(detail::AllocateBlocks(kChunkBlockBytes));
}

void ChunkStore::RunHelper(void *store) {
    StoreLock lock;
    static_cast<ChunkStore *>(store)->PrepareBlocks();
}

// Runs on the helper thread until a block cannot be had; FreshBlock then allocates its blocks
// itself.
void ChunkStore::PrepareBlocks() {
    for (;;) {
        while (ready_.size() >= wanted_)
            detail::WaitForChunkStoreChange();
        preparing_ = true;
        detail::UnlockChunkStore();
        void *block = detail::AllocateBlocks(kChunkBlockBytes);
        if (block)
            detail::FaultIn(block, kChunkBlockBytes);
        detail::LockChunkStore();
        preparing_ = false;
        if (block && ready_.size() >= wanted_)
            detail::FreeBlocks(block, kChunkBlockBytes); // the reading ended meanwhile
        else if (block)
            ready_.push_back(static_cast<char *>(block));
        else
            helperRunning_ = false;
        detail::AnnounceChunkStoreChange();
        if (!block)
            return;
    }
}

// With the last chunk gone the reading is over: the blocks prepared for it go back too.
void ChunkStore::DropPreparedBlocks() {
    for (char *block : ready_)
        detail::FreeBlocks(block, kChunkBlockBytes);
    ready_.clear();
    wanted_ = 0;
    blocksTaken_ = 0;
}

char *ChunkStore::OpenBlock() {
    char *start = FreshBlock();
    if (!start)
        return nullptr;
    blocks_[start] = {kChunkBlockBytes, 0, 0};
    Poison(start, kChunkBlockBytes);
    open_.push_back(start);
    if (open_.size() > kOpenBlocks)
        open_.erase(open_.begin()); // what is left of it stays unused
    return start;
}

void *ChunkStore::Allocate(std::size_t bytes) {
    const std::size_t size =
        RoundUp(std::max<std::size_t>(bytes, 1), kChunkAlignment) + kGuardBytes;
    char *chunk = size > kChunkBlockBytes / 2 ? AllocateLarge(size) : Carve(size);
    if (!chunk)
        throw std::bad_alloc();
    Unpoison(chunk, bytes);
    return chunk;
}

void ChunkStore::Release(void *chunk, std::size_t bytes) {
    auto *at = static_cast<char *>(chunk);
    auto found = blocks_.upper_bound(at);
    if (found == blocks_.begin())
        return;
    --found;
    char *start = found->first;
    Blocks &block = found->second;
    if (at >= start + block.bytes)
        return;
    Poison(at, bytes);
    if (--block.chunks > 0)
        return;
    std::erase(open_, start);
    // The shadow of memory given back must not stay poisoned for whatever is mapped there next.
    Unpoison(start, block.bytes);
    detail::FreeBlocks(start, block.bytes);
    blocks_.erase(found);
    if (blocks_.empty())
        DropPreparedBlocks();
}

ChunkMemoryUsage ChunkStore::Usage() const {
    ChunkMemoryUsage usage;
    usage.prepared = ready_.size();
    for (const auto &[start, block] : blocks_) {
        usage.blocks += block.bytes / kChunkBlockBytes;
        usage.bytes += block.bytes;
    }
    return usage;
}

// Made once and never destroyed: tables in static objects may release chunks during exit.
ChunkStore &Store() {
    static ChunkStore &store = *new ChunkStore;
    return store;
}

} // namespace

void *AllocateChunk(std::size_t bytes) {
    StoreLock lock;
    return Store().Allocate(bytes);
}

void ReleaseChunk(void *chunk, std::size_t bytes) noexcept {
    if (!chunk)
        return;
    StoreLock lock;
    Store().Release(chunk, bytes);
}

ChunkMemoryUsage CurrentChunkMemoryUsage() {
    StoreLock lock;
    return Store().Usage();
}

} // namespace os
