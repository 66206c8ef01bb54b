// The exchange object's tables: growth in whole chunks, entries that never move while a table
// grows, and chunks given back to the chunk store when a table shrinks, is cleared or goes.

#include "exchange/JwwTable.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"

namespace {

TEST(JwwTableTest, AppendingGrowsTheLengthInWholeChunks) {
    struct Case {
        int count, length;
    };
    const Case cases[] = {{0, 0},       {1, 1000},    {999, 1000},
                          {1000, 1000}, {1001, 2000}, {25001, 26000}};
    for (const Case &c : cases) {
        JwwTable<TJwwEntLine> table;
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
    JwwTable<TJwwEntText> table;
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
    JwwTable<std::u16string> table;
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
    const os::ChunkMemoryUsage before = os::CurrentChunkMemoryUsage();
    {
        JwwTable<TJwwEntDim> kept;
        JwwTable<TJwwEntDim> table;
        table.SetLength(40000); // about 10 MB of dimensions
        kept.SetLength(40000);
        const std::size_t grown = os::CurrentChunkMemoryUsage().bytes;
        EXPECT_GT(grown, before.bytes + 2 * 40000 * sizeof(TJwwEntDim) - os::kChunkBlockBytes);

        table.SetLength(1000);
        EXPECT_EQ(table.Length(), 1000);
        kept.Clear();
        EXPECT_EQ(kept.Length(), 0);
        EXPECT_LT(os::CurrentChunkMemoryUsage().bytes, before.bytes + 3 * os::kChunkBlockBytes);
    }
    EXPECT_EQ(os::CurrentChunkMemoryUsage().bytes, before.bytes);
}

TEST(JwwTableTest, AMovedTableTakesTheEntriesAlong) {
    JwwTable<TJwwEntCircle> source;
    source.SetLength(2000);
    source[1500].cr = 7;
    const TJwwEntCircle *place = &source[1500];

    JwwTable<TJwwEntCircle> target(std::move(source));
    EXPECT_EQ(target.Length(), 2000);
    EXPECT_EQ(&target[1500], place);
    EXPECT_EQ(target[1500].cr, 7);
    EXPECT_EQ(source.Length(), 0); // NOLINT(bugprone-use-after-move): a moved table is empty

    JwwTable<TJwwEntCircle> other;
    other.SetLength(1000);
    other = std::move(target);
    EXPECT_EQ(other.Length(), 2000);
    EXPECT_EQ(&other[1500], place);
}

} // namespace
