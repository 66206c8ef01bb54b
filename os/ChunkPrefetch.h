#pragma once
// The helper of a large reading: a thread that faults the next blocks of the reading's arena in
// ahead of it, where the arena's source keeps blocks ahead (BlockSource::BlocksAhead; the Windows
// build's system blocks), so that the reading does not wait for fresh memory. A prefetch lives for
// one reading, made on the reading's thread as it starts. Its thread starts only once the reading
// has taken a few fresh blocks: a small drawing needs neither the thread nor memory ahead of its
// tables; one that does not begin within a moment (during a DLL's start-up on Windows) is given
// up, and the reading goes on without it. The prefetch's end stops and joins the thread and gives
// back the blocks prepared that the reading did not take, so no thread and no block outlives the
// reading. While the thread runs it may raise a limit of the process that bringing a block in at
// once needs (Windows: the working set), and it puts the limit back as it ends.
//
// A block prepared and not taken by the reading's end is memory beyond its tables at their
// peak. A reading that tells how far it has got (Progress) has no more blocks prepared than the
// rate at which it has taken them so far says the rest of it will take.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "os/ChunkArena.h"
#include "os/Monitor.h"
#include "os/Thread.h"

namespace os {

class ChunkPrefetch {
public:
    // Serves `arena` until its end; an arena that a prefetch serves already keeps that one.
    explicit ChunkPrefetch(ChunkArena &arena) noexcept;
    ~ChunkPrefetch();
    ChunkPrefetch(const ChunkPrefetch &) = delete;
    ChunkPrefetch &operator=(const ChunkPrefetch &) = delete;

    // How many threads a large reading into blocks of `source` runs beside its own for this: 1
    // where the source keeps blocks ahead, else 0. A reader that runs threads of its own counts
    // this one too.
    static std::size_t HelperThreads(const BlockSource &source) noexcept;

    // The reading has got `done` bytes into its `total`. From any thread (the one that reads the
    // file, which may be another than the one that takes the blocks); takes no lock.
    void Progress(std::uint64_t done, std::uint64_t total) noexcept;

private:
    friend class ChunkArena;

    // The most blocks kept ready, whatever the source asks for.
    static constexpr std::size_t kMostBlocksAhead = 4;
    // Fresh blocks a reading takes before the thread starts.
    static constexpr std::size_t kBlocksBeforeHelper = 2;

    // On the reading's thread, for a fresh block: one prepared ahead, or one on its way (the
    // reader would only fault the same pages in itself); null when there is none, and the arena
    // then asks its source itself.
    void *TakeBlock() noexcept;
    bool StartHelper() noexcept;
    // The helper thread, until it is told to stop. A block that cannot be had is tried again once
    // the reading has taken its next block, which it then allocates itself.
    void Prepare() noexcept;
    // Whether the rest of the reading, at the rate of blocks per byte so far, is likely to take a
    // block beyond those taken and ready; always, as long as the reading has told nothing.
    bool AnotherBlockLikelyTaken() const ZT47_REQUIRES(monitor_);

    ChunkArena &arena_;
    BlockSource &source_;
    const std::size_t wanted_; // blocks to keep ready
    bool serving_ = false;     // the arena takes its blocks through this prefetch
    std::size_t blocksTaken_ = 0;
    bool noHelper_ = false; // the thread could not be started

    std::atomic<std::uint64_t> done_{0}, total_{0}; // the reading's progress, as last told

    Monitor monitor_;
    std::size_t taken_ ZT47_GUARDED_BY(monitor_) = 0; // blocksTaken_, for the helper
    void *ready_[kMostBlocksAhead] ZT47_GUARDED_BY(monitor_) = {};
    std::size_t readyCount_ ZT47_GUARDED_BY(monitor_) = 0;
    bool preparing_ ZT47_GUARDED_BY(monitor_) = false; // the helper is faulting a block in
    bool failed_ ZT47_GUARDED_BY(monitor_) = false;    // its last block could not be had
    bool stopping_ ZT47_GUARDED_BY(monitor_) = false;
    Thread helper_;
};

} // namespace os
