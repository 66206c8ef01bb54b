#pragma once
// Memory for the tables of one exchange object, which grow in fixed chunks that never move
// (exchange/JwwTable.h). Each object owns an arena, and what the arena holds goes with the
// object: nothing is shared between objects and nothing is kept for the process, so no memory
// outlives the object that used it.
//
// Chunks are carved one after another from blocks of 2 MiB (os/BlockSource.h); the system's are
// backed by large pages where it has them, and a block on one large page comes in with one fault
// where 4 KiB pages take 512. A chunk of more than half a block gets blocks of its own, which go
// back when it is released. A smaller chunk, released, is kept for the next chunk of its size;
// and once the arena holds no chunk at all (the object's DataInit, DataFree, its end), every block
// goes back. So an arena holds at most what its tables held at their largest, and the unused
// ends of a few blocks.
//
// One thread at a time uses an arena. During a large reading a helper thread may fault the next
// blocks in ahead of it (os/ChunkPrefetch.h).

#include <array>
#include <cstddef>

#include "os/BlockSource.h"

namespace os {

class ChunkPrefetch;

// Every chunk starts at a multiple of this.
inline constexpr std::size_t kChunkAlignment = 64;

class ChunkArena {
public:
    explicit ChunkArena(BlockSource &source = SystemBlocks()) noexcept : source_(&source) {}
    // Gives every block back.
    ~ChunkArena();
    ChunkArena(const ChunkArena &) = delete;
    ChunkArena &operator=(const ChunkArena &) = delete;

    // `bytes` of writable memory, aligned to kChunkAlignment, with unspecified contents. Throws
    // std::bad_alloc when the source has no block to give, and for a size no system could give
    // (over half the address space).
    void *Allocate(std::size_t bytes);
    // Gives back a chunk that Allocate returned for `bytes`.
    void Release(void *chunk, std::size_t bytes) noexcept;

    struct Usage {
        std::size_t chunks = 0; // in use
        std::size_t blocks = 0; // held from the source, in whole blocks
        std::size_t bytes = 0;  // the bytes of those blocks
    };
    Usage CurrentUsage() const noexcept;

    BlockSource &Source() const noexcept { return *source_; }

private:
    friend class ChunkPrefetch; // hands the arena the blocks it prepared ahead

    struct Block; // at the start of each block held: the list of them
    struct OpenBlock {
        char *next = nullptr; // where the uncarved rest starts
        char *end = nullptr;
    };
    struct SizeClass {
        std::size_t size = 0;     // 0: unused
        void *released = nullptr; // the released chunks of this size, each holding the next
    };

    // Chunks are carved from the few most recent blocks, the oldest first, so that a small chunk
    // fills the end of a block that a larger one did not fit in.
    static constexpr std::size_t kOpenBlocks = 4;
    // A table's chunks all have one size, and an object has seventeen tables: sizes beyond these
    // are not kept for reuse, and their chunks go back with the arena's last chunk.
    static constexpr std::size_t kSizeClasses = 32;

    char *AllocateLarge(std::size_t size);
    char *Carve(std::size_t size);
    char *TakeReleased(std::size_t size) noexcept;
    void KeepReleased(char *chunk, std::size_t size) noexcept;
    char *NewBlocks(std::size_t bytes);
    void GiveBack(Block *block) noexcept;
    void GiveBackAll() noexcept;

    BlockSource *source_;
    ChunkPrefetch *prefetch_ = nullptr;
    Block *blocks_ = nullptr;
    std::array<OpenBlock, kOpenBlocks> open_{};
    std::array<SizeClass, kSizeClasses> classes_{};
    std::size_t chunks_ = 0, blockBytes_ = 0;
};

} // namespace os
