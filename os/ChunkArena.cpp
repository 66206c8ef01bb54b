// The chunk arena: chunks carved from blocks that the arena lists in the blocks themselves, so that
// keeping the books never allocates and cannot fail half way; released chunks kept by size in
// lists threaded through them.

#include "os/ChunkArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "os/ChunkPrefetch.h"
#include "os/SanitizerBuild.h"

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
void Poison(void *p, std::size_t n) {
    ASAN_POISON_MEMORY_REGION(p, n);
}
void Unpoison(void *p, std::size_t n) {
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}
#else
constexpr std::size_t kGuardBytes = 0;
void Poison(void *, std::size_t) {}
void Unpoison(void *, std::size_t) {}
#endif

// A larger request could not be rounded up to whole blocks without wrapping around, and no system
// has that much memory to give.
constexpr std::size_t kLargestChunk = SIZE_MAX / 2;

constexpr std::size_t RoundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

// The size a chunk of `bytes` takes in its block.
constexpr std::size_t SizeInBlock(std::size_t bytes) {
    return RoundUp(std::max<std::size_t>(bytes, 1), kChunkAlignment) + kGuardBytes;
}

constexpr bool IsLarge(std::size_t size) {
    return size > kChunkBlockBytes / 2;
}

} // namespace

struct ChunkArena::Block {
    Block *previous;
    Block *next;
    std::size_t bytes;
};

// The room at the start of each block that its entry in the list takes.
constexpr std::size_t kBlockHeader = kChunkAlignment;

ChunkArena::~ChunkArena() {
    GiveBackAll();
}

// Fresh blocks, entered in the list: one prepared ahead by a reading's helper where there is one,
// else the source's. Returns where the room after the block's entry starts.
char *ChunkArena::NewBlocks(std::size_t bytes) {
    static_assert(sizeof(Block) <= kBlockHeader);
    void *memory = bytes == kChunkBlockBytes && prefetch_ ? prefetch_->TakeBlock() : nullptr;
    if (!memory)
        memory = source_->Allocate(bytes);
    if (!memory)
        return nullptr;
    Block *block = new (memory) Block{nullptr, blocks_, bytes};
    if (blocks_)
        blocks_->previous = block;
    blocks_ = block;
    blockBytes_ += bytes;
    char *room = static_cast<char *>(memory) + kBlockHeader;
    Poison(room, bytes - kBlockHeader);
    return room;
}

void ChunkArena::GiveBack(Block *block) noexcept {
    (block->previous ? block->previous->next : blocks_) = block->next;
    if (block->next)
        block->next->previous = block->previous;
    const std::size_t bytes = block->bytes;
    blockBytes_ -= bytes;
    // The shadow of memory given back must not stay poisoned for whatever is mapped there next.
    Unpoison(block, bytes);
    source_->Free(block, bytes);
}

void ChunkArena::GiveBackAll() noexcept {
    while (blocks_)
        GiveBack(blocks_);
    open_ = {};
    classes_ = {};
}

char *ChunkArena::AllocateLarge(std::size_t size) {
    return NewBlocks(RoundUp(kBlockHeader + size, kChunkBlockBytes));
}

char *ChunkArena::Carve(std::size_t size) {
    for (OpenBlock &block : open_) {
        if (block.next && static_cast<std::size_t>(block.end - block.next) >= size) {
            char *chunk = block.next;
            block.next += size;
            return chunk;
        }
    }
    char *chunk = NewBlocks(kChunkBlockBytes);
    if (!chunk)
        return nullptr;
    // The newest block goes last; in a full list what is left of the oldest stays unused.
    auto slot =
        std::find_if(open_.begin(), open_.end(), [](const OpenBlock &b) { return !b.next; });
    if (slot == open_.end()) {
        std::rotate(open_.begin(), open_.begin() + 1, open_.end());
        slot = open_.end() - 1;
    }
    *slot = {chunk + size, chunk - kBlockHeader + kChunkBlockBytes};
    return chunk;
}

// A released chunk of `size`, taken from its list; null when there is none.
char *ChunkArena::TakeReleased(std::size_t size) noexcept {
    for (SizeClass &c : classes_) {
        if (c.size == size && c.released) {
            auto *chunk = static_cast<char *>(c.released);
            Unpoison(chunk, sizeof(void *));
            std::memcpy(&c.released, chunk, sizeof(void *));
            Poison(chunk, sizeof(void *));
            return chunk;
        }
        if (c.size == 0)
            break;
    }
    return nullptr;
}

void ChunkArena::KeepReleased(char *chunk, std::size_t size) noexcept {
    for (SizeClass &c : classes_) {
        if (c.size == 0)
            c.size = size;
        if (c.size == size) {
            Unpoison(chunk, sizeof(void *));
            std::memcpy(chunk, &c.released, sizeof(void *));
            Poison(chunk, sizeof(void *));
            c.released = chunk;
            return;
        }
    }
}

void *ChunkArena::Allocate(std::size_t bytes) {
    if (bytes > kLargestChunk)
        throw std::bad_alloc();
    const std::size_t size = SizeInBlock(bytes);
    char *chunk = nullptr;
    if (IsLarge(size))
        chunk = AllocateLarge(size);
    else if (!(chunk = TakeReleased(size)))
        chunk = Carve(size);
    if (!chunk)
        throw std::bad_alloc();
    Unpoison(chunk, bytes);
    ++chunks_;
    return chunk;
}

void ChunkArena::Release(void *chunk, std::size_t bytes) noexcept {
    if (!chunk)
        return;
    auto *at = static_cast<char *>(chunk);
    const std::size_t size = SizeInBlock(bytes);
    Poison(at, bytes);
    if (IsLarge(size))
        GiveBack(reinterpret_cast<Block *>(at - kBlockHeader));
    else
        KeepReleased(at, size);
    if (--chunks_ == 0)
        GiveBackAll();
}

ChunkArena::Usage ChunkArena::CurrentUsage() const noexcept {
    return {chunks_, blockBytes_ / kChunkBlockBytes, blockBytes_};
}

} // namespace os
