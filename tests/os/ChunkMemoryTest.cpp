// The chunk store behind the exchange tables: chunks that never overlap, blocks shared by many
// chunks, and every block given back with its last chunk; and the store at its limits: sizes no
// system can give, memory running out part way through the bookkeeping or for the helper thread,
// and the helper's end with the last chunk.

#include "os/ChunkMemory.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "Watchdog.h"
#include "os/Platform.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Threads.h"

namespace {

struct Chunk {
    unsigned char *at;
    std::size_t bytes;
};

std::vector<Chunk> AllocateEach(const std::vector<std::size_t> &sizes) {
    std::vector<Chunk> chunks;
    for (std::size_t bytes : sizes)
        chunks.push_back({static_cast<unsigned char *>(os::AllocateChunk(bytes)), bytes});
    return chunks;
}

void ReleaseEach(const std::vector<Chunk> &chunks) {
    for (const Chunk &chunk : chunks)
        os::ReleaseChunk(chunk.at, chunk.bytes);
}

TEST(ChunkMemoryTest, ChunksAreAlignedAndHoldTheirBytesApart) {
    const std::vector<std::size_t> sizes = {1,     63,     64,      65,       8000,   248000,
                                            72000, 500000, 1100000, 5u << 20, 152000, 1};
    const std::vector<Chunk> chunks = AllocateEach(sizes);
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        SCOPED_TRACE(chunks[i].bytes);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunks[i].at) % os::kChunkAlignment, 0u);
        std::memset(chunks[i].at, static_cast<int>(i + 1), chunks[i].bytes);
    }
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk &c = chunks[i];
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(c.at[0], i + 1);
        EXPECT_EQ(c.at[c.bytes - 1], i + 1) << "a later chunk overwrote the end of this one";
    }
    ReleaseEach(chunks);
}

TEST(ChunkMemoryTest, SmallChunksShareBlocks) {
    const os::ChunkMemoryUsage before = os::CurrentChunkMemoryUsage();
    // Two hundred chunks of 64 kB are 12.8 MB: seven blocks, and one more for what earlier
    // allocations left open.
    const std::vector<Chunk> chunks = AllocateEach(std::vector<std::size_t>(200, 64000));
    const os::ChunkMemoryUsage during = os::CurrentChunkMemoryUsage();
    EXPECT_LE(during.blocks - before.blocks, 8u);
    EXPECT_EQ(during.bytes - before.bytes, (during.blocks - before.blocks) * os::kChunkBlockBytes);
    ReleaseEach(chunks);
}

TEST(ChunkMemoryTest, EveryBlockGoesBackWithItsLastChunk) {
    const os::ChunkMemoryUsage before = os::CurrentChunkMemoryUsage();
    std::vector<Chunk> chunks = AllocateEach(std::vector<std::size_t>(300, 40000));
    const std::vector<Chunk> large = AllocateEach({3u << 20});
    EXPECT_GT(os::CurrentChunkMemoryUsage().blocks, before.blocks + 2);

    ReleaseEach(large);
    // Every other chunk first: the blocks stay, as each still holds chunks.
    std::vector<Chunk> odd, even;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        (i % 2 ? odd : even).push_back(chunks[i]);
    ReleaseEach(odd);
    EXPECT_GT(os::CurrentChunkMemoryUsage().blocks, before.blocks);
    ReleaseEach(even);

    const os::ChunkMemoryUsage after = os::CurrentChunkMemoryUsage();
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.bytes, before.bytes);
    EXPECT_EQ(after.prepared, 0u) << "blocks prepared ahead stay after the reading";
}

TEST(ChunkMemoryTest, AChunkOfMoreThanHalfABlockHasBlocksOfItsOwn) {
    struct Case {
        std::size_t bytes, blocks;
    };
    const std::size_t half = os::kChunkBlockBytes / 2;
    const Case cases[] = {{half + 1, 1}, {os::kChunkBlockBytes + 1, 2}, {5 * half, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        const os::ChunkMemoryUsage before = os::CurrentChunkMemoryUsage();
        const std::vector<Chunk> chunk = AllocateEach({c.bytes});
        EXPECT_EQ(os::CurrentChunkMemoryUsage().blocks - before.blocks, c.blocks);
        ReleaseEach(chunk);
        EXPECT_EQ(os::CurrentChunkMemoryUsage().blocks, before.blocks);
    }
}

// ---- The store at its limits ----

// The system's blocks, counted, and refused while `refuseBlocks` is set. The helper keeps two
// blocks ahead, as in the Windows build, on every platform.
std::atomic<std::size_t> heldBlocks{0};
std::atomic<bool> refuseBlocks{false};
std::atomic<int> refusedBlocks{0};

void *CountedAllocate(std::size_t bytes) {
    if (refuseBlocks) {
        ++refusedBlocks;
        return nullptr;
    }
    void *blocks = os::detail::AllocateBlocks(bytes);
    if (blocks)
        heldBlocks += bytes / os::kChunkBlockBytes;
    return blocks;
}

void CountedFree(void *blocks, std::size_t bytes) {
    heldBlocks -= bytes / os::kChunkBlockBytes;
    os::detail::FreeBlocks(blocks, bytes);
}

class ChunkStoreLimitsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(os::CurrentChunkMemoryUsage().blocks, 0u) << "an earlier test kept a chunk";
        heldBlocks = 0;
        refuseBlocks = false;
        refusedBlocks = 0;
        system_ = os::detail::ReplaceBlockSource({CountedAllocate, CountedFree, 2});
    }
    void TearDown() override { os::detail::ReplaceBlockSource(system_); }

    // Everything given back: no chunk, no block prepared ahead, no helper, and not one block of
    // the system's still held.
    static void ExpectNothingHeld(const std::string &when) {
        const os::ChunkMemoryUsage usage = os::CurrentChunkMemoryUsage();
        EXPECT_EQ(usage.blocks, 0u) << when;
        EXPECT_EQ(usage.prepared, 0u) << when;
        EXPECT_FALSE(usage.helper) << when << ": the helper still runs";
        EXPECT_EQ(heldBlocks, 0u) << when << ": blocks the store can no longer give back";
    }

    // Waits until `done` holds, which another thread is to bring about.
    template <class Done> static void WaitUntil(const std::string &what, Done done) {
        const os_test::Watchdog watchdog(what, 60);
        while (!done())
            os_test::PauseBriefly();
    }
    static void WaitUntilPrepared(std::size_t blocks) {
        WaitUntil("the helper preparing blocks ahead",
                  [blocks] { return os::CurrentChunkMemoryUsage().prepared >= blocks; });
    }

private:
    os::detail::BlockSource system_{};
};

// Chunks of 700 kB, two to a block: each second chunk takes a fresh block.
constexpr std::size_t kTwoToABlock = 700000;

TEST_F(ChunkStoreLimitsTest, ASizeNoSystemCanGiveIsRefusedWithBadAlloc) {
    const std::size_t mib = std::size_t{1} << 20;
    // The first ones wrapped around when rounded up to whole blocks.
    const std::size_t sizes[] = {
        SIZE_MAX,      SIZE_MAX - 10,    SIZE_MAX - mib, SIZE_MAX - 2 * mib + 1,
        SIZE_MAX - 64, SIZE_MAX / 2 + 1, SIZE_MAX / 2};
    for (std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(os::AllocateChunk(bytes), std::bad_alloc);
        ExpectNothingHeld("after the refusal");
    }
    std::vector<Chunk> after = AllocateEach({100, kTwoToABlock, 3u << 20});
    for (const Chunk &chunk : after)
        std::memset(chunk.at, 1, chunk.bytes);
    ReleaseEach(after);
    ExpectNothingHeld("after the chunks that followed");
}

TEST_F(ChunkStoreLimitsTest, NoBlockIsLostWhenTheBookkeepingRunsOutOfMemory) {
    // Small chunks that open fresh blocks (the helper starts on the third), a chunk with blocks
    // of its own, and small ones again.
    std::vector<std::size_t> sizes(10, kTwoToABlock);
    sizes.push_back(3u << 20);
    sizes.insert(sizes.end(), 5, 40000);
    std::vector<Chunk> chunks;
    chunks.reserve(sizes.size());
    const std::size_t refused = test_support::ForEachFailingAllocation(
        [&] {
            for (std::size_t bytes : sizes)
                chunks.push_back({static_cast<unsigned char *>(os::AllocateChunk(bytes)), bytes});
        },
        [&](std::size_t after) {
            ReleaseEach(chunks);
            chunks.clear();
            ExpectNothingHeld("allocation " + std::to_string(after) + " on refused");
        });
    EXPECT_GE(refused, 7u) << "the bookkeeping of every block allocates";
    ReleaseEach(chunks);
    ExpectNothingHeld("after the run without refusal");
}

TEST_F(ChunkStoreLimitsTest, TheHelperEndsWithTheLastChunkAndStartsAgainForTheNextReading) {
    const os_test::Watchdog watchdog("the helper's end", 60);
    const int threads = os_test::ThreadsOfThisProcess();
    for (int reading = 1; reading <= 2; ++reading) {
        SCOPED_TRACE(reading);
        const std::vector<Chunk> chunks = AllocateEach(std::vector<std::size_t>(12, kTwoToABlock));
        EXPECT_TRUE(os::CurrentChunkMemoryUsage().helper);
        WaitUntilPrepared(2);
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads + 1);
        ReleaseEach(chunks);
        ExpectNothingHeld("with the last chunk gone");
        EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads) << "the helper thread has not ended";
    }
}

TEST_F(ChunkStoreLimitsTest, ABlockTheSystemRefusesDoesNotEndPrefetching) {
    // Each odd chunk takes a fresh block: the third starts the helper.
    std::vector<Chunk> chunks = AllocateEach(std::vector<std::size_t>(8, kTwoToABlock));
    chunks.reserve(32);
    WaitUntilPrepared(2);
    auto take = [&chunks] {
        chunks.push_back(
            {static_cast<unsigned char *>(os::AllocateChunk(kTwoToABlock)), kTwoToABlock});
    };

    // The two blocks prepared ahead serve the next four chunks, while the helper, asked for more,
    // is refused; then the reader is refused too.
    refuseBlocks = true;
    for (int i = 0; i < 4; ++i)
        take();
    WaitUntil("the helper's refused block", [] { return refusedBlocks > 0; });
    EXPECT_THROW(take(), std::bad_alloc);

    // With memory back the helper prepares blocks again within the same reading.
    refuseBlocks = false;
    take();
    take();
    WaitUntilPrepared(2);
    EXPECT_TRUE(os::CurrentChunkMemoryUsage().helper);

    ReleaseEach(chunks);
    ExpectNothingHeld("with the last chunk gone");
}

} // namespace
