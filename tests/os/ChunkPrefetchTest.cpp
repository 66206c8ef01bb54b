// A reading's helper thread that faults the arena's next blocks in ahead: it starts only once a
// reading has taken a few fresh blocks, serves them while the reading lasts, goes on after a
// block the system refuses, and ends with the prefetch, giving back the blocks it prepared.

#include "os/ChunkPrefetch.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CountedBlocks.h"
#include "tests/support/Threads.h"
#include "tests/support/Watchdog.h"

namespace {

// Chunks of 700 kB, two to a block: each second chunk takes a fresh block.
constexpr std::size_t kTwoToABlock = 700000;

class ChunkPrefetchTest : public testing::Test {
protected:
    void Take(int chunks) {
        for (int i = 0; i < chunks; ++i) {
            void *chunk = arena_.Allocate(kTwoToABlock);
            std::memset(chunk, 1, kTwoToABlock);
            chunks_.push_back(chunk);
        }
    }
    void ReleaseAll() {
        for (void *chunk : chunks_)
            arena_.Release(chunk, kTwoToABlock);
        chunks_.clear();
    }
    // The blocks prepared ahead: those the source gave that the arena does not hold.
    std::size_t Prepared() const { return blocks_.Held() - arena_.CurrentUsage().blocks; }

    // Waits until `done` holds, which another thread is to bring about.
    template <class Done> static void WaitUntil(const std::string &what, Done done) {
        const os_test::Watchdog watchdog(what, 60);
        while (!done())
            os_test::PauseBriefly();
    }
    void WaitUntilPrepared(std::size_t blocks) {
        WaitUntil("the helper preparing blocks ahead", [&] { return Prepared() >= blocks; });
    }

    // Two blocks ahead, as the Windows build keeps, on every platform.
    test_support::CountedBlocks blocks_{2};
    os::ChunkArena arena_{blocks_};
    std::vector<void *> chunks_;
};

TEST_F(ChunkPrefetchTest, ASmallReadingRunsNoHelper) {
    const int threads = os_test::ThreadsOfThisProcess();
    {
        os::ChunkPrefetch prefetch(arena_);
        Take(4); // two fresh blocks
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
    }
    EXPECT_EQ(blocks_.Held(), 2u);
    ReleaseAll();
    EXPECT_EQ(blocks_.Held(), 0u);
}

TEST_F(ChunkPrefetchTest, TheHelperRunsOnlyWhileTheReadingLasts) {
    const int threads = os_test::ThreadsOfThisProcess();
    for (int reading = 1; reading <= 2; ++reading) {
        SCOPED_TRACE(reading);
        {
            os::ChunkPrefetch prefetch(arena_);
            Take(12); // the third fresh block starts the helper
            WaitUntilPrepared(2);
            EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads + 1);
        }
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads) << "the helper outlived the reading";
        EXPECT_EQ(Prepared(), 0u) << "blocks prepared ahead stay after the reading";
        // The reading's tables stay with the arena.
        EXPECT_EQ(arena_.CurrentUsage().chunks, 12u * static_cast<std::size_t>(reading));
    }
    ReleaseAll();
    EXPECT_EQ(blocks_.Held(), 0u);
}

TEST_F(ChunkPrefetchTest, NoHelperWhereTheSourceKeepsNoBlockAhead) {
    test_support::CountedBlocks none{0};
    os::ChunkArena arena(none);
    EXPECT_EQ(os::ChunkPrefetch::HelperThreads(none), 0u);
    EXPECT_EQ(os::ChunkPrefetch::HelperThreads(blocks_), 1u);
    const int threads = os_test::ThreadsOfThisProcess();
    std::vector<void *> chunks;
    {
        os::ChunkPrefetch prefetch(arena);
        for (int i = 0; i < 12; ++i)
            chunks.push_back(arena.Allocate(kTwoToABlock));
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads);
    }
    EXPECT_EQ(none.Held(), 6u);
    for (void *chunk : chunks)
        arena.Release(chunk, kTwoToABlock);
}

// A reading inside a reading of the same object keeps the helper of the first.
TEST_F(ChunkPrefetchTest, ASecondPrefetchOfOneArenaLeavesItToTheFirst) {
    const int threads = os_test::ThreadsOfThisProcess();
    os::ChunkPrefetch outer(arena_);
    {
        os::ChunkPrefetch inner(arena_);
        Take(12);
        WaitUntilPrepared(2);
    }
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads + 1) << "the inner one ended the helper";
    Take(2);
    EXPECT_GE(arena_.CurrentUsage().blocks, 7u);
    ReleaseAll();
}

TEST_F(ChunkPrefetchTest, ABlockTheSourceRefusesDoesNotEndPrefetching) {
    os::ChunkPrefetch prefetch(arena_);
    // Each odd chunk takes a fresh block: the third starts the helper.
    Take(8);
    WaitUntilPrepared(2);

    // The two blocks prepared ahead serve the next four chunks, while the helper, asked for more,
    // is refused; then the reading is refused too.
    blocks_.Refuse(true);
    Take(4);
    WaitUntil("the helper's refused block", [this] { return blocks_.Refused() > 0; });
    EXPECT_THROW(Take(1), std::bad_alloc);

    // With memory back the helper prepares blocks again within the same reading, once the
    // reading has taken a fresh block after the helper's last refusal: two fresh blocks, as a
    // try of the helper's that was under way while memory came back may be refused after the
    // reading has taken the first.
    blocks_.Refuse(false);
    Take(4);
    WaitUntilPrepared(2);
    ReleaseAll();
}

// A reading that tells how far it has got, taking one block for each twentieth of its bytes: the
// helper serves it ahead while the rest of it will take more blocks, and stops in time, so that
// no block is left prepared at its end (it would be memory beyond the tables at their peak).
TEST_F(ChunkPrefetchTest, AReadingThatTellsItsProgressEndsWithNoBlockPrepared) {
    constexpr std::uint64_t kTotal = 20000, kBlocks = 20;
    {
        os::ChunkPrefetch prefetch(arena_);
        for (std::uint64_t block = 1; block <= kBlocks; ++block) {
            prefetch.Progress(block * kTotal / kBlocks, kTotal);
            Take(2); // one fresh block
            if (block == 8)
                WaitUntilPrepared(2); // the helper runs ahead while the rest is long
        }
        EXPECT_EQ(arena_.CurrentUsage().blocks, kBlocks);
        EXPECT_EQ(Prepared(), 0u) << "blocks prepared that the reading did not take";
    }
    ReleaseAll();
    EXPECT_EQ(blocks_.Held(), 0u);
}

} // namespace
