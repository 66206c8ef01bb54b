// A reading's helper thread and the blocks it hands its arena, under one monitor.

#include "os/ChunkPrefetch.h"

#include <algorithm>
#include <chrono>

#include "os/BlockMemory.h"

namespace os {

namespace {

constexpr std::size_t kPageBytes = 4096; // the smallest page of the machines this runs on

// One write per page brings a fresh block in, where AllocateBlocks could not already (Windows:
// a lock refused); where the block has a large page, the first write brings all of it in.
void FaultIn(void *block, std::size_t bytes) {
    auto *at = static_cast<volatile char *>(block);
    for (std::size_t offset = 0; offset < bytes; offset += kPageBytes)
        at[offset] = 0;
}

} // namespace

ChunkPrefetch::ChunkPrefetch(ChunkArena &arena) noexcept
    : arena_(arena), source_(arena.Source()),
      wanted_(std::min(arena.Source().BlocksAhead(), kMostBlocksAhead)) {
    if (wanted_ > 0 && !arena_.prefetch_) {
        arena_.prefetch_ = this;
        serving_ = true;
    }
}

ChunkPrefetch::~ChunkPrefetch() {
    if (helper_.Started()) {
        {
            MonitorLock held(monitor_);
            stopping_ = true;
            monitor_.Announce();
        }
        helper_.Join();
    }
    {
        MonitorLock held(monitor_);
        for (std::size_t i = 0; i < readyCount_; ++i)
            source_.Free(ready_[i], kChunkBlockBytes);
        readyCount_ = 0;
    }
    if (serving_)
        arena_.prefetch_ = nullptr;
}

std::size_t ChunkPrefetch::HelperThreads(const BlockSource &source) noexcept {
    return source.BlocksAhead() > 0 ? 1 : 0;
}

void ChunkPrefetch::Progress(std::uint64_t done, std::uint64_t total) noexcept {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
}

bool ChunkPrefetch::AnotherBlockLikelyTaken() const {
    const std::uint64_t total = total_.load(std::memory_order_relaxed);
    const std::uint64_t done = done_.load(std::memory_order_relaxed);
    if (total == 0 || done == 0)
        return true;
    if (done >= total)
        return false;
    // The blocks are taken at about an even rate, but not exactly: the last few are filled in
    // turn by chunks of different sizes. So the one more is prepared only while the projection
    // leaves room for a block beyond it, and the reading takes its last block or two itself.
    const double projected = static_cast<double>(taken_) * static_cast<double>(total) /
                             static_cast<double>(done);
    return static_cast<double>(taken_ + readyCount_ + 2) <= projected;
}

// A helper that does not begin within this is given up, and the reading goes on without it: a
// reading during a DLL's start-up, where Windows lets no thread begin, would otherwise wait for
// it at its end for ever.
constexpr std::chrono::milliseconds kHelperStartBound{200};

bool ChunkPrefetch::StartHelper() noexcept {
    if (!noHelper_)
        noHelper_ =
            !helper_.StartWithin([](void *self) { static_cast<ChunkPrefetch *>(self)->Prepare(); },
                                 this, kHelperStartBound);
    return !noHelper_;
}

void *ChunkPrefetch::TakeBlock() noexcept {
    if (++blocksTaken_ <= kBlocksBeforeHelper)
        return nullptr;
    if (!helper_.Started() && !StartHelper())
        return nullptr;
    MonitorLock held(monitor_);
    taken_ = blocksTaken_;
    failed_ = false; // a block may be had again
    while (preparing_ && readyCount_ == 0)
        monitor_.Wait();
    monitor_.Announce();
    if (readyCount_ == 0)
        return nullptr;
    void *block = ready_[0];
    std::copy(ready_ + 1, ready_ + readyCount_, ready_);
    --readyCount_;
    return block;
}

void ChunkPrefetch::Prepare() noexcept {
    detail::StartFaultingIn();
    monitor_.Lock();
    for (;;) {
        // Woken by the reading as it takes each block, when the projection is looked at again.
        while (!stopping_ && (failed_ || readyCount_ >= wanted_ || !AnotherBlockLikelyTaken()))
            monitor_.Wait();
        if (stopping_)
            break;
        preparing_ = true;
        monitor_.Unlock();
        void *block = source_.Allocate(kChunkBlockBytes);
        if (block)
            FaultIn(block, kChunkBlockBytes);
        monitor_.Lock();
        preparing_ = false;
        if (!block)
            failed_ = true;
        else if (stopping_)
            source_.Free(block, kChunkBlockBytes); // the reading ended meanwhile
        else
            ready_[readyCount_++] = block;
        monitor_.Announce();
    }
    monitor_.Unlock();
    detail::StopFaultingIn();
}

} // namespace os
