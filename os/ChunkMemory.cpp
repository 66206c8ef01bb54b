// The chunk store: chunks carved from shared blocks, each block given back to the system with its
// last chunk. Once a reading has taken a few blocks, a helper thread faults the next ones in ahead
// of it, so that the reader does not wait for fresh memory; when the last chunk goes, the helper
// ends and the blocks it prepared go back. The blocks themselves come from the platform
// (os/posix, os/win32).

#include "os/ChunkMemory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <new>
#include <utility>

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

// The most blocks the helper keeps ready, whatever its source asks for.
constexpr std::size_t kMostBlocksAhead = 4;

// A larger request could not be rounded up to whole blocks without wrapping around, and no system
// has that much memory to give.
constexpr std::size_t kLargestChunk = SIZE_MAX / 2;

constexpr std::size_t RoundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

struct Blocks {
    std::size_t bytes = 0;  // a whole number of blocks
    std::size_t carved = 0; // where the uncarved rest starts
    std::size_t chunks = 0; // carved and not yet released
};

// A few block starts, oldest first, in room of their own: keeping them never allocates, so that
// the bookkeeping cannot fail half way and the helper thread has nothing that could throw.
template <std::size_t N> class BlockList {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char *const *begin() const { return starts_.data(); }
    char *const *end() const { return starts_.data() + size_; }

    // In a full list the oldest start makes way.
    void push_back(char *start) {
        if (size_ == N)
            pop_front();
        starts_[size_++] = start;
    }
    char *pop_front() {
        char *oldest = starts_[0];
        std::copy(starts_.begin() + 1, starts_.begin() + size_, starts_.begin());
        --size_;
        return oldest;
    }
    void erase(char *start) {
        size_ = static_cast<std::size_t>(
            std::remove(starts_.begin(), starts_.begin() + size_, start) - starts_.begin());
    }
    void clear() { size_ = 0; }

private:
    std::array<char *, N> starts_{};
    std::size_t size_ = 0;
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
    // Returns the helper thread once the last chunk has gone, for the caller to wait for without
    // the lock and then to call HelperEnded; an empty thread otherwise.
    detail::Thread Release(void *chunk, std::size_t bytes);
    void HelperEnded();
    ChunkMemoryUsage Usage() const;
    detail::BlockSource ReplaceSource(const detail::BlockSource &source);

private:
    char *AllocateLarge(std::size_t size);
    char *Carve(std::size_t size);
    char *FreshBlock();
    void Record(char *start, const Blocks &block);
    detail::Thread EndReading();
    static void RunHelper(void *store);
    void PrepareBlocks();

    detail::BlockSource source_ = detail::SystemBlockSource();
    std::map<char *, Blocks> blocks_; // by their start
    BlockList<kOpenBlocks> open_;     // the blocks chunks are carved from

    // The reading under way: since the store last held no chunk.
    int blocksTaken_ = 0;
    BlockList<kMostBlocksAhead> ready_; // faulted in by the helper
    std::size_t wanted_ = 0;            // how many blocks the helper is to keep ready
    detail::Thread helper_;
    bool stopping_ = false;     // the helper was told to end and is being waited for
    bool preparing_ = false;    // the helper is faulting a block in
    bool helperFailed_ = false; // its last block could not be had
};

// Enters fresh blocks in the books. When even that fails for want of memory they go straight
// back, so that no block is held that no chunk could ever release.
void ChunkStore::Record(char *start, const Blocks &block) {
    try {
        blocks_.emplace(start, block);
    } catch (...) {
        source_.free(start, block.bytes);
        throw;
    }
    Poison(start, block.bytes);
}

// A chunk of more than half a block gets blocks of its own.
char *ChunkStore::AllocateLarge(std::size_t size) {
    const std::size_t whole = RoundUp(size, kChunkBlockBytes);
    auto *start = static_cast<char *>(source_.allocate(whole));
    if (start)
        Record(start, {whole, whole, 1});
    return start;
}

char *ChunkStore::Carve(std::size_t size) {
    for (char *start : open_) {
        Blocks &block = blocks_.find(start)->second;
        if (block.bytes - block.carved >= size) {
            char *chunk = start + block.carved;
            block.carved += size;
            ++block.chunks;
            return chunk;
        }
    }
    char *start = FreshBlock();
    if (!start)
        return nullptr;
    Record(start, {kChunkBlockBytes, size, 1});
    open_.push_back(start); // what is left of the oldest open block stays unused
    return start;
}

// A block prepared ahead when there is one, or one on its way (the reader would only fault the
// same pages in itself); a block of its own otherwise.
char *ChunkStore::FreshBlock() {
    if (source_.ahead > 0 && ++blocksTaken_ > kBlocksBeforeHelper) {
        if (!helper_ && !stopping_)
            helper_ = detail::StartThread(RunHelper, this);
        wanted_ = std::min(source_.ahead, kMostBlocksAhead);
        helperFailed_ = false; // a block may be had again
        while (helper_ && preparing_ && ready_.empty())
            detail::WaitForChunkStoreChange();
        detail::AnnounceChunkStoreChange();
        if (!ready_.empty())
            return ready_.pop_front();
    }
    return static_cast<char *>(source_.allocate(kChunkBlockBytes));
}

void ChunkStore::RunHelper(void *store) {
    detail::StartFaultingIn();
    {
        StoreLock lock;
        static_cast<ChunkStore *>(store)->PrepareBlocks();
    }
    detail::StopFaultingIn();
}

// Runs on the helper thread until it is told to end. A block that cannot be had is tried again
// once the reader has taken its next block, which it then allocates itself.
void ChunkStore::PrepareBlocks() {
    for (;;) {
        while (!stopping_ && (helperFailed_ || ready_.size() >= wanted_))
            detail::WaitForChunkStoreChange();
        if (stopping_)
            return;
        preparing_ = true;
        const detail::BlockSource source = source_;
        detail::UnlockChunkStore();
        void *block = source.allocate(kChunkBlockBytes);
        if (block)
            detail::FaultIn(block, kChunkBlockBytes);
        detail::LockChunkStore();
        preparing_ = false;
        if (!block)
            helperFailed_ = true;
        else if (stopping_ || ready_.size() >= wanted_)
            source.free(block, kChunkBlockBytes); // the reading ended meanwhile
        else
            ready_.push_back(static_cast<char *>(block));
        detail::AnnounceChunkStoreChange();
    }
}

// With the last chunk gone the reading is over: the blocks prepared for it go back and the helper
// is told to end.
detail::Thread ChunkStore::EndReading() {
    for (char *block : ready_)
        source_.free(block, kChunkBlockBytes);
    ready_.clear();
    wanted_ = 0;
    blocksTaken_ = 0;
    helperFailed_ = false;
    detail::Thread helper = std::exchange(helper_, {});
    if (helper) {
        stopping_ = true;
        detail::AnnounceChunkStoreChange();
    }
    return helper;
}

void ChunkStore::HelperEnded() {
    stopping_ = false;
}

void *ChunkStore::Allocate(std::size_t bytes) {
    if (bytes > kLargestChunk)
        throw std::bad_alloc();
    const std::size_t size =
        RoundUp(std::max<std::size_t>(bytes, 1), kChunkAlignment) + kGuardBytes;
    char *chunk = size > kChunkBlockBytes / 2 ? AllocateLarge(size) : Carve(size);
    if (!chunk)
        throw std::bad_alloc();
    Unpoison(chunk, bytes);
    return chunk;
}

detail::Thread ChunkStore::Release(void *chunk, std::size_t bytes) {
    auto *at = static_cast<char *>(chunk);
    auto found = blocks_.upper_bound(at);
    if (found == blocks_.begin())
        return {};
    --found;
    char *start = found->first;
    Blocks &block = found->second;
    if (at >= start + block.bytes)
        return {};
    Poison(at, bytes);
    if (--block.chunks > 0)
        return {};
    open_.erase(start);
    // The shadow of memory given back must not stay poisoned for whatever is mapped there next.
    Unpoison(start, block.bytes);
    source_.free(start, block.bytes);
    blocks_.erase(found);
    return blocks_.empty() ? EndReading() : detail::Thread{};
}

ChunkMemoryUsage ChunkStore::Usage() const {
    ChunkMemoryUsage usage;
    usage.prepared = ready_.size();
    usage.helper = helper_ || stopping_;
    for (const auto &[start, block] : blocks_) {
        usage.blocks += block.bytes / kChunkBlockBytes;
        usage.bytes += block.bytes;
    }
    return usage;
}

detail::BlockSource ChunkStore::ReplaceSource(const detail::BlockSource &source) {
    return std::exchange(source_, source);
}

// Made once and never destroyed: tables in static objects may release chunks during exit. It lives
// in static storage, so that a DLL linking the library leaves nothing behind when it is unloaded
// (an empty map holds no memory of its own).
ChunkStore &Store() {
    alignas(ChunkStore) static unsigned char storage[sizeof(ChunkStore)];
    static ChunkStore &store = *new (storage) ChunkStore;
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
    detail::Thread ended;
    {
        StoreLock lock;
        ended = Store().Release(chunk, bytes);
    }
    if (!ended)
        return;
    detail::JoinThread(ended);
    StoreLock lock;
    Store().HelperEnded();
}

ChunkMemoryUsage CurrentChunkMemoryUsage() {
    StoreLock lock;
    return Store().Usage();
}

std::size_t ChunkHelperThreads() {
    return detail::kBlocksAhead > 0 ? 1 : 0;
}

namespace detail {

BlockSource SystemBlockSource() {
    return {AllocateBlocks, FreeBlocks, kBlocksAhead};
}

BlockSource ReplaceBlockSource(const BlockSource &source) {
    StoreLock lock;
    return Store().ReplaceSource(source);
}

} // namespace detail

} // namespace os
