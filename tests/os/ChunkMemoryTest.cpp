// The chunk store behind the exchange tables: chunks that never overlap, blocks shared by many
// chunks, and every block given back with its last chunk.

#include "os/ChunkMemory.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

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

} // namespace
