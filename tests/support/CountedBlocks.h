#pragma once
// A block source for tests (os/BlockSource.h): the system's blocks, counted, and refused while a
// test says so or as an AllocationFailure refuses memory (tests/support/FailingAllocator.h). It
// keeps as many blocks ahead of a large reading as it is told, on every platform, so that the
// helper thread of a reading runs in the native build too.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "os/BlockSource.h"

namespace test_support {

class CountedBlocks final : public os::BlockSource {
public:
    // As many blocks ahead as the system's source keeps.
    CountedBlocks();
    explicit CountedBlocks(std::size_t ahead) : ahead_(ahead) {}

    void *Allocate(std::size_t bytes) noexcept override;
    void Free(void *blocks, std::size_t bytes) noexcept override;
    std::size_t BlocksAhead() const noexcept override { return ahead_; }

    // The blocks given and not yet freed.
    std::size_t Held() const { return held_; }
    // Every block is refused while this is set.
    void Refuse(bool refuse) { refuse_ = refuse; }
    // The block requested `after` requests from now (0: the next) and every one after it are
    // refused, on any thread.
    void RefuseFrom(std::size_t after) { allowed_ = after; }
    // How many requests were refused so far.
    int Refused() const { return refused_; }

private:
    bool MayTake();

    const std::size_t ahead_;
    std::atomic<std::size_t> held_{0};
    std::atomic<bool> refuse_{false};
    std::atomic<std::size_t> allowed_{SIZE_MAX};
    std::atomic<int> refused_{0};
};

} // namespace test_support
