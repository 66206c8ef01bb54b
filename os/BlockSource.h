#pragma once
// Where the memory of an exchange object's tables comes from: whole blocks of 2 MiB, which the
// system is asked to back with large pages where it has them. An object takes the system's blocks
// unless it is given another source, as a test gives one that counts the blocks or refuses them.

#include <cstddef>

namespace os {

inline constexpr std::size_t kChunkBlockBytes = std::size_t{2} << 20;

class BlockSource {
public:
    // `bytes` (a whole number of blocks) of fresh writable memory, aligned to kChunkBlockBytes;
    // null when there is none. During a large reading a helper thread may ask for blocks while
    // the reading's own thread asks for or frees others: a source takes calls from both at once.
    virtual void *Allocate(std::size_t bytes) noexcept = 0;
    // Gives back what Allocate returned for `bytes`.
    virtual void Free(void *blocks, std::size_t bytes) noexcept = 0;
    // How many fresh blocks a helper thread keeps faulted in ahead of a large reading; 0 where
    // that does not pay, and then no helper runs.
    virtual std::size_t BlocksAhead() const noexcept = 0;

protected:
    ~BlockSource() = default;
};

// The system's blocks. Linux backs them with transparent huge pages and keeps two ahead where it
// has three processors or more, else none (a large page comes in with one fault, but in a virtual
// machine that fault may cost the host's too); Windows commits them with VirtualAlloc and keeps
// two ahead, as faulting a block in there takes about as long as a reading takes to fill one. The
// source lives in static storage and holds nothing: it can be used at any time, from any thread.
BlockSource &SystemBlocks();

} // namespace os
