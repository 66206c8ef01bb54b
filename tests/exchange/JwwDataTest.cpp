// The exchange object's data model: defaults, the index of entities and its chunked growth,
// attribute stamping, and the mappings of colour and line-type codes.

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/TestAccess.h"

using Access = TJGdataTestAccess;

namespace {

TEST(JwwDataTest, NewObjectHoldsTheDrawingDefaults) {
    TJGdata g;
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.Jikukaku, 0);
    EXPECT_TRUE(g.ZumenFile.empty());
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(g.LGrpScale[k], 1.0) << "layer group " << k;
    EXPECT_EQ(g.ZumenXsize, 1189.0);
    EXPECT_EQ(g.ZumenYsize, 841.0);
    // Mojisyu is read at indexes 1 to 10, so it needs at least eleven entries, and entry 0 is not
    // checked. The 3.0 of W and H is a separate default from the 2.0 that CurMjsW and CurMjsH
    // start with.
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(g.Mojisyu[k].W, 3.0) << "text type " << k;
        EXPECT_EQ(g.Mojisyu[k].H, 3.0) << "text type " << k;
        EXPECT_EQ(g.Mojisyu[k].D, 0.0) << "text type " << k;
        EXPECT_EQ(g.Mojisyu[k].C, 2) << "text type " << k;
    }
    EXPECT_FALSE(g.Zusun);
    // ASSERT stops at the first wrong entry, so a broken table reports one failure instead of one
    // for each entry.
    for (std::int32_t v : g.RGB)
        ASSERT_EQ(v, 0);
}

// The Cur values start with the same numbers as the w_ working values checked further down. The
// font is the exception: CurFont is empty while w_Font already names a typeface.
TEST(JwwDataTest, NewObjectHoldsTheCurrentAttributeDefaults) {
    TJGdata g;
    EXPECT_EQ(g.CurLGrp, 0);
    EXPECT_EQ(g.CurLay, 0);
    EXPECT_EQ(g.CurCol, 1);
    EXPECT_EQ(g.CurLtp, 1);
    EXPECT_EQ(g.CurWid, 0);
    EXPECT_EQ(g.CurMjs, 1);
    EXPECT_EQ(g.CurMjsW, 2.0);
    EXPECT_EQ(g.CurMjsH, 2.0);
    EXPECT_EQ(g.CurMjsD, 0.0);
    EXPECT_EQ(g.CurMjsC, 1);
    EXPECT_TRUE(g.CurFont.empty());
    EXPECT_FALSE(g.WidF);
}

TEST(JwwDataTest, NewObjectHasItsFixedSizeTablesEmpty) {
    TJGdata g;
    // The size must be asserted first, because the loop over an empty table would run no checks
    // and pass.
    ASSERT_EQ(g.IPoints.size(), 100u);
    for (const TJwwIndPoint &p : g.IPoints) {
        EXPECT_FALSE(p.flg);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.sta, 0);
    }
    EXPECT_EQ(g.IPointN, 0);
    // Comparing with a freshly built vector checks the length and every entry at once, so a table
    // of the right size with one stale value still fails.
    EXPECT_EQ(g.LGrpStat, std::vector<std::int32_t>(16, 0));
    EXPECT_EQ(g.LGrpName, std::vector<std::u16string>(16));
    EXPECT_EQ(g.LayStat, std::vector<std::int32_t>(256, 0));
    EXPECT_EQ(g.LayName, std::vector<std::u16string>(256));
}

TEST(JwwDataTest, NewObjectHasTheWorkingDefaults) {
    TJGdata g;
    // The accessors return references, so their addresses can go into one list and a single loop
    // covers all ten flags. A failure does not say which flag was false.
    for (bool *flag :
         {&Access::w_FlgLGrp(g), &Access::w_FlgLay(g), &Access::w_FlgCol(g), &Access::w_FlgLtp(g),
          &Access::w_FlgWid(g), &Access::w_FlgMjs(g), &Access::w_FlgMbs(g), &Access::w_FlgFont(g),
          &Access::w_FlgPCol(g), &Access::w_FlgSCol(g)})
        EXPECT_TRUE(*flag);
    EXPECT_EQ(Access::w_IPNo(g), 0);
    EXPECT_EQ(Access::w_LGrp(g), 0);
    EXPECT_EQ(Access::w_Lay(g), 0);
    EXPECT_EQ(Access::w_Col(g), 1);
    EXPECT_EQ(Access::w_Ltp(g), 1);
    EXPECT_EQ(Access::w_Wid(g), 0);
    EXPECT_EQ(Access::w_Mjs(g), 1);
    EXPECT_EQ(Access::w_MjsW(g), 2.0);
    EXPECT_EQ(Access::w_MjsH(g), 2.0);
    EXPECT_EQ(Access::w_MjsD(g), 0.0);
    EXPECT_EQ(Access::w_MjsC(g), 1);
    EXPECT_EQ(Access::w_Mbs(g), 0);
    EXPECT_EQ(Access::w_Font(g), u"<ＭＳ ゴシック>");
    EXPECT_EQ(Access::w_Attr(g), 0);
    EXPECT_EQ(Access::w_CrvNo(g), 0);
    EXPECT_FALSE(Access::w_CrvFl(g));
    EXPECT_FALSE(Access::w_DimFl(g));
    EXPECT_EQ(Access::w_PtCol(g), 1);
    EXPECT_EQ(Access::w_SlCol(g), 0);
    EXPECT_EQ(g.aCol, 0);
    EXPECT_EQ(g.aSCol, 0);
}

// The seven attribute numbers stand in the order point number, layer group, layer, colour, line
// type, width, attribute, as the stamping test below shows. Here colour and line type are 1 and
// the rest 0. The line runs from (0,0) to (1,0), so its two ends differ.
TEST(JwwDataTest, NewObjectHasTheDimensionLineDefault) {
    TJGdata g;
    EXPECT_EQ(g.EntSunLine.att, (TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));
    EXPECT_EQ(g.EntSunLine.CrvNo, 0);
    EXPECT_EQ(g.EntSunLine.x1, 0);
    EXPECT_EQ(g.EntSunLine.y1, 0);
    EXPECT_EQ(g.EntSunLine.x2, 1);
    EXPECT_EQ(g.EntSunLine.y2, 0);
}

// The test dirties one sample of each kind of state before the reset: the index, entity tables,
// the output buffer, the polyline collection, current and working attributes, and entries inside
// fixed-size tables.
TEST(JwwDataTest, DataInitEmptiesEveryTableAndRestoresTheDefaults) {
    TJGdata g;
    // SetEntNo fills only the index. The entity tables have counters of their own, which is why
    // AppendEntry takes the counter together with its table.
    g.SetEntNo(kJwwLine, 0);
    AppendEntry(g.EntLineN, g.EntLine);
    AppendEntry(g.EntSldGN, g.EntSldG);
    AppendEntry(g.t_MemN, g.t_Mem) = u"hq";
    // The polyline collection is a standard vector with a separate counter, so the test has to set
    // both by hand to make them agree.
    g.t_PLine.resize(3);
    g.t_PLineN = 3;
    g.CurCol = 7;
    g.IPoints[5].flg = true;
    g.LayName[200] = u"x";
    Access::w_Font(g) = u"x";
    Access::w_FlgCol(g) = false;
    g.RGB[3] = 9;

    g.DataInit();

    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(g.EntNo.Length(), 0);
    EXPECT_EQ(g.EntLineN, 0);
    EXPECT_EQ(g.EntLine.Length(), 0);
    EXPECT_EQ(g.EntSldGN, 0);
    EXPECT_EQ(g.EntSldG.Length(), 0);
    EXPECT_EQ(g.t_MemN, 0);
    EXPECT_EQ(g.t_Mem.Length(), 0);
    EXPECT_EQ(g.t_PLineN, 0);
    EXPECT_TRUE(g.t_PLine.empty());
    EXPECT_EQ(g.CurCol, 1);
    EXPECT_FALSE(g.IPoints[5].flg);
    EXPECT_TRUE(g.LayName[200].empty());
    EXPECT_EQ(Access::w_Font(g), u"<ＭＳ ゴシック>");
    EXPECT_TRUE(Access::w_FlgCol(g));
    EXPECT_EQ(g.RGB[3], 9) << "the colour record is not part of the defaults";
}

// Here the state is built mostly through the object's own commands: A_Text adds a text entity,
// SendMem an output line and S_PLineSet a polyline segment.
TEST(JwwDataTest, DataFreeLeavesTheObjectEmpty) {
    TJGdata g;
    g.SetEntNo(kJwwCircle, 0);
    AppendEntry(g.EntCircN, g.EntCirc);
    g.A_Text(1, 0, 0, 1, 0, u"text");
    g.IPoints[1] = {true, 10, 20, 2};
    g.IPointN = 1;
    g.LayName[17] = u"layer";
    g.SendMem(u"lg0");
    g.S_PLineSet(0, 0, 1, 1);
    g.DataFree();
    EXPECT_EQ(g.EntNo.Length(), 0);
    EXPECT_EQ(g.EntCirc.Length(), 0);
    EXPECT_EQ(g.EntText.Length(), 0);
    EXPECT_EQ(g.t_Mem.Length(), 0);
    EXPECT_TRUE(g.t_PLine.empty());
    // The counters must drop to zero together with their tables. One left at its old value would
    // let a later loop read entries that are gone.
    for (std::int32_t count : {g.EntN, g.EntCircN, g.EntTextN, g.IPointN, g.t_MemN, g.t_PLineN})
        EXPECT_EQ(count, 0);
    // The tables of a fixed size keep it, every entry at its default.
    ASSERT_EQ(g.IPoints.size(), 100u);
    EXPECT_EQ(g.IPoints[1], TJwwIndPoint{});
    ASSERT_EQ(g.LayName.size(), 256u);
    EXPECT_TRUE(g.LayName[17].empty());
}

// Length() is the allocated size and EntN the number of entries in use. The index grows only when
// an entry no longer fits: 1000 entries leave it at 1000, and the next one takes it to 2000.
TEST(JwwDataTest, SetEntNoGrowsTheIndexInChunksOfAThousand) {
    TJGdata g;
    g.SetEntNo(kJwwText, 0);
    EXPECT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo.Length(), 1000);
    // The loop starts at 1 because the text entry above already holds position 0. It ends with the
    // chunk exactly full and not yet extended.
    for (int i = 1; i < 1000; ++i)
        g.SetEntNo(kJwwLine, i);
    EXPECT_EQ(g.EntN, 1000);
    EXPECT_EQ(g.EntNo.Length(), 1000);

    g.SetEntNo(kJwwArc, 7);
    EXPECT_EQ(g.EntN, 1001);
    EXPECT_EQ(g.EntNo.Length(), 2000);
    EXPECT_EQ(g.EntNo[1000].yn, kJwwArc);
    EXPECT_EQ(g.EntNo[1000].no, 7);
    EXPECT_EQ(g.EntNo[0].yn, kJwwText) << "growing keeps the earlier entries";
    EXPECT_EQ(g.EntNo[999].no, 999);
}

// Each working value is different, from 2 to 8, so two fields stamped in the wrong order cannot go
// unnoticed.
TEST(JwwDataTest, SetEntAttrStampsTheWorkingAttributes) {
    TJGdata g;
    Access::w_IPNo(g) = 2;
    Access::w_LGrp(g) = 3;
    Access::w_Lay(g) = 4;
    Access::w_Col(g) = 5;
    Access::w_Ltp(g) = 6;
    Access::w_Wid(g) = 7;
    Access::w_Attr(g) = 8;
    TJwwEntAttr at;
    g.SetEntAttr(at);
    EXPECT_EQ(at, (TJwwEntAttr{2, 3, 4, 5, 6, 7, 8}));
}

TEST(JwwDataTest, CopyEntAttrCopiesAllSevenFields) {
    TJGdata g;
    TJwwEntAttr to;
    // The destination comes first and the source second.
    g.CopyEntAttr(to, TJwwEntAttr{11, 12, 13, 14, 15, 16, 17});
    EXPECT_EQ(to, (TJwwEntAttr{11, 12, 13, 14, 15, 16, 17}));
}

TEST(JwwDataTest, StopJwwGaibuDiscardsTheOutputBuffer) {
    TJGdata g;
    // The first call runs on an empty buffer and must leave it empty. The second follows two
    // appended lines and must release the storage as well as reset the count.
    g.StopJwwGaibu();
    EXPECT_EQ(g.t_MemN, 0);
    AppendEntry(g.t_MemN, g.t_Mem) = u"lc1";
    AppendEntry(g.t_MemN, g.t_Mem) = u"0 0 1 1";
    g.StopJwwGaibu();
    EXPECT_EQ(g.t_MemN, 0);
    EXPECT_EQ(g.t_Mem.Length(), 0);
}

struct CodeCase {
    std::int32_t in, out;
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Positions of zero or below give the current colour, 1 to 9 stand for themselves, and from 10 on
// 91 is added: 10 gives 101 and 25 gives 116. The largest integer must wrap around, since its sum
// with 91 lands 90 above the smallest one.
TEST(JwwDataTest, GetColorItemsMapsListPositionsToColourCodes) {
    TJGdata g;
    g.CurCol = 6;
    const CodeCase cases[] = {{0, 6},
                              {-5, 6},
                              {1, 1},
                              {9, 9},
                              {10, 101},
                              {25, 116},
                              {kMax, std::numeric_limits<std::int32_t>::min() + 90}};
    for (const CodeCase &c : cases)
        EXPECT_EQ(g.GetColorItems(c.in), c.out) << "list position " << c.in;
}

// Zero and negative positions give the current line type, and 1 and 9 are unchanged. Positions 10
// and 18 gain one, giving 11 and 19, while 19 and 20 gain twelve, giving 31 and 32.
TEST(JwwDataTest, GetLtypeItemsMapsListPositionsToLineTypeCodes) {
    TJGdata g;
    g.CurLtp = 4;
    const CodeCase cases[] = {{0, 4},   {-1, 4},  {1, 1},   {9, 9},
                              {10, 11}, {18, 19}, {19, 31}, {20, 32}};
    for (const CodeCase &c : cases)
        EXPECT_EQ(g.GetLtypeItems(c.in), c.out) << "list position " << c.in;
}

// A colour is packed as three bytes with weights 1, 256 and 65536, so code 3 is 256 * 192 = 49152.
// Zero is the result for codes outside 1 to 9 and 101 to 116, but also for some inside, such as 2
// and 108, so it does not tell whether a code is known.
TEST(JwwDataTest, GetColorDispGivesTheScreenColourOfACode) {
    TJGdata g;
    const CodeCase cases[] = {
        {1, 0 + 256 * 192 + 65536 * 192},
        {3, 256 * 192},
        {9, 255 + 256 * 128 + 65536 * 255},
        {102, 255},
        {106, 255 + 65536 * 255},
        {110, 192 + 256 * 128 + 65536 * 64},
        {116, 128 + 256 * 128 + 65536 * 128},
        {2, 0},
        {101, 0},
        {108, 0},
        {0, 0},
        {10, 0},
        {100, 0},
        {117, 0},
        {-1, 0},
    };
    for (const CodeCase &c : cases)
        EXPECT_EQ(g.GetColorDisp(c.in), c.out) << "colour code " << c.in;
}

} // namespace
