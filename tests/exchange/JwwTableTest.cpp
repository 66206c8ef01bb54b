// The exchange object's tables: growth in whole chunks, entries that never move while a table
// grows, chunks given back to the arena when a table shrinks, is cleared or goes; memory that each
// object holds for itself alone, so that an object kept alive holds no more than its own tables;
// and counts that name only what the tables hold when memory runs out part way.

#include "exchange/JwwTable.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/SanitizerBuild.h"
#include "tests/exchange/ReadingChecks.h"
#include "tests/exchange/TestAccess.h"
#include "tests/support/CountedBlocks.h"
#include "tests/support/FailingAllocator.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

TEST(JwwTableTest, AppendingGrowsTheLengthInWholeChunks) {
    struct Case {
        int count, length;
    };
    const Case cases[] = {{0, 0},       {1, 1000},    {999, 1000},
                          {1000, 1000}, {1001, 2000}, {25001, 26000}};
    for (const Case &c : cases) {
        os::ChunkArena arena;
        JwwTable<TJwwEntLine> table(arena);
        int count = 0;
        for (int i = 0; i < c.count; ++i)
            AppendEntry(count, table).x1 = i;
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(table.Length(), c.length) << c.count << " entries";
        if (c.count > 0) {
            EXPECT_EQ(table[c.count - 1].x1, c.count - 1);
            EXPECT_EQ(table[0].x1, 0);
        }
    }
}

TEST(JwwTableTest, NewEntriesAreDefaultAndOldOnesKeepTheirContents) {
    os::ChunkArena arena;
    JwwTable<TJwwEntText> table(arena);
    table.SetLength(1000);
    table[999].st = u"寸法値 that does not fit in a short string";
    table[999].mw = 2.5;
    table.SetLength(3000);
    EXPECT_EQ(table[999].st, u"寸法値 that does not fit in a short string");
    EXPECT_EQ(table[999].mw, 2.5);
    for (int i : {0, 1000, 2999}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(table[i].st.empty());
        EXPECT_TRUE(table[i].fo.empty());
        EXPECT_EQ(table[i].mw, 0);
        EXPECT_EQ(table[i].att, TJwwEntAttr{});
    }
}

TEST(JwwTableTest, EntriesStayInPlaceWhileTheTableGrows) {
    os::ChunkArena arena;
    JwwTable<std::u16string> table(arena);
    int count = 0;
    std::vector<const std::u16string *> places;
    for (int i = 0; i < 60000; ++i) {
        std::u16string &entry = AppendEntry(count, table);
        entry = u"entry " + std::u16string(static_cast<std::size_t>(i % 40), u'x');
        if (i % 997 == 0)
            places.push_back(&entry);
    }
    for (std::size_t k = 0; k < places.size(); ++k) {
        const int i = static_cast<int>(k) * 997;
        EXPECT_EQ(places[k], &table[i]) << "entry " << i << " moved";
        EXPECT_EQ(*places[k], u"entry " + std::u16string(static_cast<std::size_t>(i % 40), u'x'));
    }
}

TEST(JwwTableTest, ShrinkingClearingAndDestroyingGiveTheChunksBack) {
    test_support::CountedBlocks blocks;
    os::ChunkArena arena(blocks);
    {
        JwwTable<TJwwEntDim> kept(arena);
        JwwTable<TJwwEntDim> table(arena);
        table.SetLength(40000); // about 10 MB of dimensions
        kept.SetLength(40000);
        EXPECT_EQ(arena.CurrentUsage().chunks, 80u);
        EXPECT_GT(blocks.Held() * os::kChunkBlockBytes, 2 * 40000 * sizeof(TJwwEntDim));

        table.SetLength(1000);
        EXPECT_EQ(table.Length(), 1000);
        kept.Clear();
        EXPECT_EQ(kept.Length(), 0);
        EXPECT_EQ(arena.CurrentUsage().chunks, 1u);
    }
    EXPECT_EQ(arena.CurrentUsage().chunks, 0u);
    EXPECT_EQ(blocks.Held(), 0u) << "the last chunk gives every block back";
}

// Under a sanitizer its own books of freed memory are resident too.
#if defined(ZT47_ADDRESS_SANITIZER) || defined(ZT47_THREAD_SANITIZER)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

// The resident memory of this process, as the system counts it; 0 where it is not known.
std::size_t ResidentBytes() {
#ifdef __linux__
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#else
    return 0;
#endif
}

// A host's file of `lines` plain lines.
std::string PlainLines(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + " 0 1 1\r\n";
    return text;
}

// One object kept alive, appending a thousand lines between the readings of twenty others: once
// they are gone, what the process holds is the kept object's tables within a block or two.
TEST(JwwTableTest, AnObjectKeptAliveHoldsOnlyWhatItsTablesNeed) {
    const std::string other = PlainLines(60000); // about 4.3 MB of tables, three blocks
    test_support::CountedBlocks blocks;
    TJGdata kept(blocks);
    { // the heap's own first growth is not the objects'
        TJGdata warmUp(blocks);
        ASSERT_TRUE(warmUp.ReadTempText(other));
    }
    const std::size_t residentBefore = ResidentBytes();
    for (int reading = 0; reading < 20; ++reading) {
        for (int i = 0; i < 1000; ++i)
            kept.A_Line(i, reading, i + 1, reading);
        TJGdata g(blocks);
        ASSERT_TRUE(g.ReadTempText(other));
    }
    ASSERT_EQ(kept.EntLineN, 20000);
    const std::size_t needed = 20000 * (sizeof(TJwwEntLine) + sizeof(TJwwEntNo));
    const std::size_t heldBytes = blocks.Held() * os::kChunkBlockBytes;
    EXPECT_EQ(TJGdataTestAccess::TableMemory(kept).bytes, heldBytes)
        << "blocks held that no object owns";
    EXPECT_LE(heldBytes, needed + 2 * os::kChunkBlockBytes);
    if (kResidentMemoryTells && residentBefore > 0) {
        const std::size_t residentAfter = ResidentBytes();
        const std::size_t grown = residentAfter - std::min(residentAfter, residentBefore);
        EXPECT_LE(grown, heldBytes + 2 * os::kChunkBlockBytes)
            << "resident memory grew by " << grown << " bytes; the kept object holds " << heldBytes;
    }
}

// ---- Running out of memory ----

TEST(JwwTableTest, AGrowthThatRunsOutOfMemoryLeavesTheCountAtWhatTheTableHolds) {
    test_support::CountedBlocks blocks;
    os::ChunkArena arena(blocks);
    JwwTable<TJwwEntLine> table(arena);
    int count = 0;
    const std::size_t refused = test_support::ForEachFailingAllocation(
        [&] {
            for (int i = 0; i < 5000; ++i) {
                TJwwEntLine &entry = AppendEntry(count, table);
                entry.x1 = count - 1;
            }
        },
        [&](std::size_t after) {
            SCOPED_TRACE(after);
            EXPECT_LE(count, table.Length());
            if (count > 0 && count <= table.Length()) {
                EXPECT_EQ(table[count - 1].x1, count - 1);
            }
            table.Clear();
            count = 0;
        });
    EXPECT_GT(refused, 1u) << "the table's places and its block";
    EXPECT_EQ(count, 5000);
    EXPECT_EQ(table.Length(), 5000);
}

// Every count of the object against its table, and every index entry against the entities of its
// kind: the index names the entities of each kind in order, exactly as many as its count says,
// and no count is beyond its table's length.
void ExpectCountsNameOnlyStoredEntries(const TJGdata &g) {
    EXPECT_EQ(reading_test::TablesDisagree(g), "");
    ASSERT_LE(g.t_MemN, g.t_Mem.Length()) << "the output's count is past its table";
    for (int i = 0; i < g.t_MemN; ++i)
        ASSERT_FALSE(g.t_Mem[i].empty()) << "output line " << i << " lost its text";
}

// Lines and circles, two to one, each kind and the index past several chunks.
constexpr int kEntities = 3300;

std::string HostLines() {
    std::string text;
    for (int i = 0; i < kEntities; ++i)
        text += i % 3 == 2 ? "ci 0 0 5\r\n" : "0 0 1 1\r\n";
    return text;
}

TEST(JwwTableTest, TheCountsNameOnlyWhatTheTablesHoldWhenMemoryRunsOut) {
    struct Case {
        const char *name;
        std::function<void(TJGdata &g)> run;
        int entities, lines;
    };
    const std::string text = HostLines();
    const Case cases[] = {
        {"the reader", [&text](TJGdata &g) { (void)g.ReadTempText(text); }, kEntities, 0},
        {"the appenders",
         [](TJGdata &g) {
             for (int i = 0; i < kEntities; ++i) {
                 if (i % 3 == 2)
                     g.A_Circle(0, 0, 5);
                 else
                     g.A_Line(0, 0, 1, 1);
             }
         },
         kEntities, 0},
        // Short lines, kept inside the string itself, up to the end of the first chunk; lines
        // copied to memory of their own around it.
        {"the output buffer",
         [](TJGdata &g) {
             for (int i = 0; i < 1010; ++i)
                 g.SendMem(i < 990 ? u"h#" : u"h# a line too long to be kept inside the string");
         },
         0, 1010},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*std::make_unique<TJGdata>()); // what the code makes once, on first use
        auto g = std::make_unique<TJGdata>();
        const std::size_t refused =
            test_support::ForEachFailingAllocation([&] { c.run(*g); },
                                                   [&](std::size_t after) {
                                                       SCOPED_TRACE(after);
                                                       ExpectCountsNameOnlyStoredEntries(*g);
                                                       g = std::make_unique<TJGdata>();
                                                   });
        EXPECT_GE(refused, 4u) << "each table's growth allocates";
        ExpectCountsNameOnlyStoredEntries(*g);
        EXPECT_EQ(g->EntN, c.entities);
        EXPECT_EQ(g->t_MemN, c.lines);
    }
}

} // namespace
