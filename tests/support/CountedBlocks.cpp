/*
 * Passes requests on to the system's block source unless a refusal applies, and counts the blocks
 * handed out until they are freed.
 */
#include "tests/support/CountedBlocks.h"

#include "tests/support/FailingAllocator.h"

namespace test_support {

CountedBlocks::CountedBlocks() : ahead_(os::SystemBlocks().BlocksAhead()) {}

bool CountedBlocks::MayTake() {
    std::size_t left = allowed_.load();
    // SIZE_MAX means no limit and is not counted down. A failed exchange reloads `left`, so two
    // threads cannot both take the last permit.
    while (left > 0 && left != SIZE_MAX && !allowed_.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0 && !refuse_ && MayAllocate();
}

void *CountedBlocks::Allocate(std::size_t bytes) noexcept {
    if (!MayTake()) {
        ++refused_;
        return nullptr;
    }
    void *blocks = os::SystemBlocks().Allocate(bytes);
    if (blocks)
        held_ += bytes / os::kChunkBlockBytes;
    return blocks;
}

void CountedBlocks::Free(void *blocks, std::size_t bytes) noexcept {
    held_ -= bytes / os::kChunkBlockBytes;
    os::SystemBlocks().Free(blocks, bytes);
}

} // namespace test_support
