// The chunk arena behind an exchange object's tables: chunks that never overlap, blocks shared by
// many chunks, released chunks used again, and every block given back with the arena's last chunk
// or with the arena; memory that is never shared between arenas; and the arena at its limits:
// sizes no system can give and a source that runs out of blocks part way.

#include "os/ChunkArena.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CountedBlocks.h"
#include "tests/support/FailingAllocator.h"

namespace {

struct Chunk {
    unsigned char *at;
    std::size_t bytes;
};

std::vector<Chunk> AllocateEach(os::ChunkArena &arena, const std::vector<std::size_t> &sizes) {
    std::vector<Chunk> chunks;
    for (std::size_t bytes : sizes)
        chunks.push_back({static_cast<unsigned char *>(arena.Allocate(bytes)), bytes});
    return chunks;
}

void ReleaseEach(os::ChunkArena &arena, const std::vector<Chunk> &chunks) {
    for (const Chunk &chunk : chunks)
        arena.Release(chunk.at, chunk.bytes);
}

class ChunkArenaTest : public testing::Test {
protected:
    // Every block the arena took is back with the source.
    void ExpectNothingHeld(const std::string &when) {
        EXPECT_EQ(arena_.CurrentUsage().blocks, 0u) << when;
        EXPECT_EQ(arena_.CurrentUsage().chunks, 0u) << when;
        EXPECT_EQ(blocks_.Held(), 0u) << when << ": blocks the arena can no longer give back";
    }

    test_support::CountedBlocks blocks_{0};
    os::ChunkArena arena_{blocks_};
};

TEST_F(ChunkArenaTest, ChunksAreAlignedAndHoldTheirBytesApart) {
    const std::vector<std::size_t> sizes = {1,     63,     64,      65,       8000,   248000,
                                            72000, 500000, 1100000, 5u << 20, 152000, 1};
    const std::vector<Chunk> chunks = AllocateEach(arena_, sizes);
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
    ReleaseEach(arena_, chunks);
    ExpectNothingHeld("after the last chunk");
}

TEST_F(ChunkArenaTest, SmallChunksShareBlocks) {
    // Two hundred chunks of 64 kB are 12.8 MB: seven blocks.
    const std::vector<Chunk> chunks = AllocateEach(arena_, std::vector<std::size_t>(200, 64000));
    const os::ChunkArena::Usage during = arena_.CurrentUsage();
    EXPECT_EQ(during.chunks, 200u);
    EXPECT_LE(during.blocks, 7u);
    EXPECT_EQ(during.bytes, during.blocks * os::kChunkBlockBytes);
    EXPECT_EQ(blocks_.Held(), during.blocks);
    ReleaseEach(arena_, chunks);
}

TEST_F(ChunkArenaTest, AReleasedChunkIsUsedAgainAndTheLastGivesEveryBlockBack) {
    std::vector<Chunk> chunks = AllocateEach(arena_, std::vector<std::size_t>(300, 40000));
    const std::vector<Chunk> large = AllocateEach(arena_, {3u << 20});
    const std::size_t withLarge = arena_.CurrentUsage().blocks;
    ReleaseEach(arena_, large);
    EXPECT_EQ(arena_.CurrentUsage().blocks, withLarge - 2) << "a large chunk's own blocks stay";

    // Every other chunk given back and taken again: the blocks held do not grow.
    std::vector<Chunk> odd, even;
    for (std::size_t i = 0; i < chunks.size(); ++i)
        (i % 2 ? odd : even).push_back(chunks[i]);
    const std::size_t held = arena_.CurrentUsage().blocks;
    for (int round = 0; round < 5; ++round) {
        ReleaseEach(arena_, odd);
        EXPECT_EQ(arena_.CurrentUsage().blocks, held);
        odd = AllocateEach(arena_, std::vector<std::size_t>(odd.size(), 40000));
        EXPECT_EQ(arena_.CurrentUsage().blocks, held) << "round " << round;
    }
    ReleaseEach(arena_, odd);
    ReleaseEach(arena_, even);
    ExpectNothingHeld("with the last chunk gone");
}

TEST_F(ChunkArenaTest, AChunkOfMoreThanHalfABlockHasBlocksOfItsOwn) {
    struct Case {
        std::size_t bytes, blocks;
    };
    const std::size_t half = os::kChunkBlockBytes / 2;
    // The blocks' entry in the arena's list takes the start of the first.
    const Case cases[] = {
        {half + 1, 1}, {os::kChunkBlockBytes - 4096, 1}, {os::kChunkBlockBytes, 2}, {5 * half, 3}};
    const std::vector<Chunk> small = AllocateEach(arena_, {100});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::size_t before = arena_.CurrentUsage().blocks;
        const std::vector<Chunk> chunk = AllocateEach(arena_, {c.bytes});
        EXPECT_EQ(arena_.CurrentUsage().blocks - before, c.blocks);
        std::memset(chunk[0].at, 1, c.bytes);
        ReleaseEach(arena_, chunk);
        EXPECT_EQ(arena_.CurrentUsage().blocks, before);
    }
    ReleaseEach(arena_, small);
}

// What one arena releases goes back to the system, whatever another still holds.
TEST_F(ChunkArenaTest, ArenasShareNoBlock) {
    test_support::CountedBlocks otherBlocks{0};
    os::ChunkArena other(otherBlocks);
    std::vector<Chunk> kept, gone;
    for (int i = 0; i < 100; ++i) {
        kept.push_back(AllocateEach(arena_, {30000})[0]);
        gone.push_back(AllocateEach(other, {30000})[0]);
    }
    ReleaseEach(other, gone);
    EXPECT_EQ(otherBlocks.Held(), 0u);
    EXPECT_EQ(other.CurrentUsage().bytes, 0u);
    EXPECT_EQ(arena_.CurrentUsage().blocks, 2u) << "100 chunks of 30 kB";
    ReleaseEach(arena_, kept);
}

TEST_F(ChunkArenaTest, TheArenaGivesItsBlocksBackWhenItGoes) {
    {
        os::ChunkArena arena(blocks_);
        AllocateEach(arena, {100, 700000, 700000, 700000, 3u << 20});
        EXPECT_GE(blocks_.Held(), 3u);
    }
    ExpectNothingHeld("once the arena is gone");
}

// ---- The arena at its limits ----

TEST_F(ChunkArenaTest, ASizeNoSystemCanGiveIsRefusedWithBadAlloc) {
    const std::size_t mib = std::size_t{1} << 20;
    // The first ones wrapped around when rounded up to whole blocks.
    const std::size_t sizes[] = {
        SIZE_MAX,      SIZE_MAX - 10,    SIZE_MAX - mib, SIZE_MAX - 2 * mib + 1,
        SIZE_MAX - 64, SIZE_MAX / 2 + 1, SIZE_MAX / 2};
    for (std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(arena_.Allocate(bytes), std::bad_alloc);
        ExpectNothingHeld("after the refusal");
    }
    std::vector<Chunk> after = AllocateEach(arena_, {100, 700000, 3u << 20});
    for (const Chunk &chunk : after)
        std::memset(chunk.at, 1, chunk.bytes);
    ReleaseEach(arena_, after);
    ExpectNothingHeld("after the chunks that followed");
}

// Every block refused in turn: the chunks had before it stay whole, and every block goes back.
TEST_F(ChunkArenaTest, ABlockRefusedPartWayLosesNothing) {
    std::vector<std::size_t> sizes(10, 700000);
    sizes.push_back(3u << 20);
    sizes.insert(sizes.end(), 5, 40000);
    std::vector<Chunk> chunks;
    chunks.reserve(sizes.size());
    const std::size_t refused = test_support::ForEachFailingAllocation(
        [&] {
            for (std::size_t bytes : sizes) {
                auto *at = static_cast<unsigned char *>(arena_.Allocate(bytes));
                std::memset(at, 7, bytes);
                chunks.push_back({at, bytes});
            }
        },
        [&](std::size_t after) {
            for (const Chunk &chunk : chunks)
                ASSERT_EQ(chunk.at[chunk.bytes - 1], 7) << "refused from block " << after;
            EXPECT_EQ(arena_.CurrentUsage().chunks, chunks.size());
            ReleaseEach(arena_, chunks);
            chunks.clear();
            ExpectNothingHeld("blocks refused from " + std::to_string(after) + " on");
        });
    EXPECT_EQ(refused, 6u) << "five shared blocks and one of its own";
    ReleaseEach(arena_, chunks);
    ExpectNothingHeld("after the run without refusal");
}

} // namespace
