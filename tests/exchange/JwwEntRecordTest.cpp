// The entity records of the host's file: which lines become which entities, the fields each
// record fills, solids reshaped by coinciding corners, dimensions assembled after "msg", polyline
// numbers, and the working values that apply to the next entity only.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/exchange/JwwReadHelpers.h"

namespace {

// The kinds of the index entries, in file order.
std::vector<int> Kinds(const TJGdata &g) {
    // The loop stops at EntN and not at the table's length, since a table may have more slots than
    // entries: EntLine holds 2000 slots for 1001 lines.
    std::vector<int> kinds;
    for (int i = 0; i < g.EntN; ++i)
        kinds.push_back(g.EntNo[i].yn);
    return kinds;
}

// One input and the kinds expected in the index, in file order; an empty list means that the lines
// produce no entity.
struct KindCase {
    std::vector<std::u16string> lines;
    std::vector<int> kinds;
};

// The count of fields decides together with the keyword. A record whose count fits no form of its
// keyword falls through to the plain line if it has exactly four fields, and the first field need
// not be a number: "pt 1 2 3" and "hs 1 2 3" become lines, while "pt 1 2 3 4" becomes nothing.
TEST(JwwEntRecordTest, EachRecordBecomesItsKindOfEntity) {
    // In the msg cases a following plain line is held as the dimension line and not indexed, so
    // when a ch text comes next only the text remains. A circle or # ends the waiting state, which
    // makes the later cs an ordinary text. One msg serves one dimension: the second of two cs
    // records is a text again.
    const KindCase cases[] = {
        {{u"1 2 3 4"}, {kJwwLine}},
        {{u"1 2 3"}, {}},
        {{u"1 2 3 4 5"}, {}},
        {{u"ci 1 2 3"}, {kJwwCircle}},
        {{u"ci 1 2 3 4"}, {}},
        {{u"ci 1 2 3 4 5"}, {}},
        {{u"ci 1 2 3 4 5 6"}, {}},
        {{u"ci 1 2 3 4 5 6 7"}, {kJwwArc}},
        {{u"ch 1 2 3 4 x"}, {kJwwText}},
        {{u"c2 1 2 3 4 x"}, {kJwwText}},
        {{u"ch 1 2 3 4"}, {}},
        {{u"ch 1 2 3"}, {kJwwLine}},
        {{u"pt 1 2"}, {kJwwPoint}},
        {{u"pt 1 2 3"}, {kJwwLine}},
        {{u"pt 1 2 3 4"}, {}},
        {{u"pt 1 2 3 4 5"}, {kJwwMark}},
        {{u"BL 1 2"}, {}},
        {{u"BL 1 2 name"}, {kJwwBlock}},
        {{u"sl 1 2 3 4"}, {kJwwSolid2}},
        {{u"sl 1 2 3 4 5"}, {}},
        {{u"sl 1 2 3 4 5 6"}, {kJwwSolid3}},
        {{u"sl 1 2 3 4 5 6 7"}, {}},
        {{u"sl 1 2 3 4 5 6 7 8"}, {kJwwSolid4}},
        {{u"sc 1 2 3 4 5 6 7 8"}, {kJwwSolidC}},
        {{u"se 1 2 3 4 5 6 7 8"}, {kJwwSolidE}},
        {{u"so 1 2 3 4 5 6 7 8"}, {kJwwSolidO}},
        {{u"sg 1 2 3 4 5 6 7 8"}, {kJwwSolidG}},
        {{u"sc 1 2 3 4 5 6 7"}, {}},
        {{u"sg 1 2 3"}, {kJwwLine}},
        {{u"hs 1 2 3"}, {kJwwLine}},
        {{u"hp1 2 3"}, {}},
        {{u"msg", u"1 2 3 4", u"cs 1 2 1 0 100"}, {kJwwDim}},
        {{u"msg", u"1 2 3 4", u"ch 1 2 1 0 100"}, {kJwwText}},
        {{u"msg", u"ci 1 2 3", u"cs 1 2 1 0 100"}, {kJwwCircle, kJwwText}},
        {{u"msg", u"#", u"cs 1 2 1 0 100"}, {kJwwText}},
        {{u"msg", u"cs 1 2 1 0 9", u"cs 1 2 1 0 9"}, {kJwwDim, kJwwText}},
        {{u"pt 1 2", u"ci 1 2 3", u"1 2 3 4", u"pt 1 2"},
         {kJwwPoint, kJwwCircle, kJwwLine, kJwwPoint}},
    };
    for (const KindCase &c : cases) {
        auto g = ParseLines(c.lines);
        EXPECT_EQ(Kinds(*g), c.kinds) << Shown(c.lines);
    }
}

TEST(JwwEntRecordTest, TheIndexNumbersEachKindFromZero) {
    auto g = ParseLines({u"1 2 3 4", u"ci 1 2 3", u"5 6 7 8", u"ci 4 5 6", u"9 9 9 9"});
    ASSERT_EQ(g->EntN, 5);
    // An index entry names a table by yn and a slot in it by no. Line, circle, line, circle, line
    // therefore give 0, 0, 1, 1, 2; only the index keeps the order across kinds.
    const int nos[] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(g->EntNo[i].no, nos[i]) << "entry " << i;
    EXPECT_EQ(g->EntLineN, 3);
    EXPECT_EQ(g->EntCircN, 2);
    EXPECT_EQ(g->EntLine[2].x1, 9);
    EXPECT_EQ(g->EntCirc[1].cr, 6);
}

TEST(JwwEntRecordTest, EntitiesCarryTheWorkingAttributes) {
    auto g = ParseLines(
        {u"lg2", u"ly3", u"lc5", u"lt4", u"lw7", u"z2", u"hhp6", u"ci 1 2 3", u"ci 4 5 6"});
    // The braces hold picking point, layer group, layer, colour, line type, width and attribute
    // bits, from hhp6, lg2, ly3, lc5, lt4, lw7 and z2. A z record sets a bit: z2 gives 2, and z4
    // gives 8.
    EXPECT_EQ(g->EntCirc[0].att, (TJwwEntAttr{6, 2, 3, 5, 4, 7, 2}));
    EXPECT_EQ(g->EntCirc[1].att, (TJwwEntAttr{0, 2, 3, 5, 4, 7, 0}))
        << "picking point and attribute bits are for one entity";
}

TEST(JwwEntRecordTest, CirclesAndArcsKeepTheHostsOrder) {
    // The arc has its angles before flatness and tilt, the order in which S_Arc writes them. The
    // arc solids put flatness and tilt first, so the two layouts must not be mixed up.
    auto g = ParseLines({u"ci 10 20 5", u"ci 1 2 3 45 90 0.5 30"});
    const TJwwEntCircle &c = g->EntCirc[0];
    EXPECT_EQ(c.cx, 10);
    EXPECT_EQ(c.cy, 20);
    EXPECT_EQ(c.cr, 5);
    const TJwwEntArc &a = g->EntArc[0];
    EXPECT_EQ(a.cx, 1);
    EXPECT_EQ(a.cy, 2);
    EXPECT_EQ(a.cr, 3);
    EXPECT_EQ(a.sa, 45);
    EXPECT_EQ(a.ea, 90);
    EXPECT_EQ(a.he, 0.5);
    EXPECT_EQ(a.ka, 30);
}

TEST(JwwEntRecordTest, ATextOfANumberedTypeTakesThatTypesSizeAndColour) {
    // The four h records carry ten values each, one for each text type, and cn3 picks the third:
    // 3.5, 4.5, 0.25 and colour 6. The lc9 is there to show that it has no influence. In the font
    // record the quote keeps the space in the name, and the leading $ is not part of the stored
    // font.
    std::vector<std::u16string> lines = {u"hcw 1 2 3.5 4 5 6 7 8 9 10",
                                         u"hch 1 2 4.5 4 5 6 7 8 9 10",
                                         u"hcd 1 2 0.25 4 5 6 7 8 9 10",
                                         u"hcc 1 2 6 4 5 6 7 8 9 10",
                                         u"lc9",
                                         u"cn3",
                                         u"cc5",
                                         u"cn\"$ＭＳ 明朝",
                                         u"cv 10 20 0 1 \"寸法 値"};
    auto g = ParseLines(lines);
    ASSERT_EQ(g->EntTextN, 1);
    const TJwwEntText &t = g->EntText[0];
    // The keyword is stored as the code that S_Text would take for it: cv is 1, as cs is 2.
    EXPECT_EQ(t.no, 1);
    EXPECT_EQ(t.cc, 5);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 3.5);
    EXPECT_EQ(t.mh, 4.5);
    EXPECT_EQ(t.md, 0.25);
    EXPECT_EQ(t.att.Col, 6) << "the text type's colour, not the last colour record";
    EXPECT_EQ(t.x1, 10);
    EXPECT_EQ(t.y1, 20);
    EXPECT_EQ(t.x2, 0);
    EXPECT_EQ(t.y2, 1);
    EXPECT_EQ(t.fo, u"ＭＳ 明朝");
    EXPECT_EQ(t.st, u"寸法 値");
}

TEST(JwwEntRecordTest, ATextOfFreeTypeTakesTheFreeSizeAndItsColour) {
    // A cn0 record brings its own width, height, spacing and colour, so the text ignores lc9 here
    // too.
    auto g = ParseLines({u"lc9", u"cn0 2.5 3.5 0.5 4", u"ch 1 2 1 0 abc"});
    const TJwwEntText &t = g->EntText[0];
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ(t.mw, 2.5);
    EXPECT_EQ(t.mh, 3.5);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.att.Col, 4);
}

TEST(JwwEntRecordTest, ATextTypeOutsideOneToTenUsesTheFreeSize) {
    // Type 11 has no column in the ten-value records, so size and colour still come from the
    // earlier cn0. The number itself is stored unchanged, so code that uses cn as an index has to
    // check its range first.
    auto g = ParseLines({u"cn0 2.5 3.5 0.5 4", u"cn11", u"ch 1 2 1 0 abc"});
    EXPECT_EQ(g->EntText[0].cn, 11);
    EXPECT_EQ(g->EntText[0].mw, 2.5);
    EXPECT_EQ(g->EntText[0].att.Col, 4);
}

TEST(JwwEntRecordTest, TheTextIsFieldFiveWholeOnlyAfterAQuote) {
    // Without a quote the text ends at the next space, so only the first word survives. With it,
    // leading, inner and trailing spaces stay and the quote is removed. The surrogate pair checks
    // that a character of two code units is not split. The last case reads the font that applies
    // when no font record came before.
    const TextCase cases[] = {
        {{u"ch 1 2 1 0 寸法 値 です"}, TEXT_PROBE(g.EntText[0].st), u"寸法"},
        {{u"ch 1 2 1 0 \"寸法 値 です"}, TEXT_PROBE(g.EntText[0].st), u"寸法 値 です"},
        {{u"ch 1 2 1 0 \"  a  "}, TEXT_PROBE(g.EntText[0].st), u"  a  "},
        {{u"ch 1 2 1 0 \"\xD842\xDFB7野家"}, TEXT_PROBE(g.EntText[0].st), u"\xD842\xDFB7野家"},
        {{u"ch 1 2 1 0 x"}, TEXT_PROBE(g.EntText[0].fo), u"<ＭＳ ゴシック>"},
    };
    ExpectTexts(cases);
}

TEST(JwwEntRecordTest, PointsAndMarkersTakeThePointColour) {
    // Both colours are set to different values so that the result shows which is used: pt records
    // take pn6 and ignore lc3.
    auto g = ParseLines({u"lc3", u"pn6", u"pt 1 2", u"pt 3 4 2.5 45 7"});
    const TJwwEntPnt &p = g->EntPnt[0];
    EXPECT_EQ(p.att.Col, 6);
    EXPECT_EQ(p.px, 1);
    EXPECT_EQ(p.py, 2);
    const TJwwEntMark &m = g->EntMark[0];
    EXPECT_EQ(m.att.Col, 6);
    EXPECT_EQ(m.px, 3);
    EXPECT_EQ(m.py, 4);
    EXPECT_EQ(m.bai, 2.5);
    EXPECT_EQ(m.ang, 45);
    EXPECT_EQ(m.cod, 7);
}

TEST(JwwEntRecordTest, ABlockKeepsItsNameUnconverted) {
    // The name ends at the next space, and the surplus field does not make the record invalid,
    // unlike the extra numbers after a circle or point.
    auto g = ParseLines({u"BL 5 6 部品-1 extra"});
    EXPECT_EQ(g->EntBlk[0].px, 5);
    EXPECT_EQ(g->EntBlk[0].py, 6);
    EXPECT_EQ(g->EntBlk[0].nam, u"部品-1");
}

// The expected kind and corners are those after the reduction, so they can have fewer points than
// the record has.
struct SolidCase {
    std::u16string line;
    int kind;
    std::vector<double> corners; // x1 y1 x2 y2 ...
};

// Flattens the last solid in the index so that the three corner layouts can be compared as one
// vector. EntN must be at least 1, or the index would be -1; the caller asserts this first. Other
// kinds give an empty vector, which matches no expected case.
std::vector<double> Corners(const TJGdata &g) {
    const TJwwEntNo &e = g.EntNo[g.EntN - 1];
    switch (e.yn) {
    case kJwwSolid2: {
        const TJwwEntSld2 &s = g.EntSld2[e.no];
        return {s.x1, s.y1, s.x2, s.y2};
    }
    case kJwwSolid3: {
        const TJwwEntSld3 &s = g.EntSld3[e.no];
        return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    case kJwwSolid4: {
        const TJwwEntSld4 &s = g.EntSld4[e.no];
        return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
    default:
        return {};
    }
}

// The distinct corners are kept in the order of their first appearance: 0,0 5,0 0,0 0,5 becomes
// the triangle 0,0 5,0 0,5. This is more lenient than S_Solid4, which writes nothing when diagonal
// corners coincide. The tolerance is also much finer than that of the commands: 1e-13 merges two
// corners and 2e-12 does not. Numbers after the eighth are ignored, while five or seven numbers
// are refused.
TEST(JwwEntRecordTest, SolidsWithCoincidingCornersAreStoredSimpler) {
    const SolidCase cases[] = {
        {u"sl 1 2 3 4", kJwwSolid2, {1, 2, 3, 4}},
        {u"sl 0 0 1e-13 0 5 5", kJwwSolid2, {0, 0, 5, 5}},
        {u"sl 0 0 2e-12 0 5 5", kJwwSolid3, {0, 0, 2e-12, 0, 5, 5}},
        {u"sl 0 0 5 5 5 5", kJwwSolid2, {0, 0, 5, 5}},
        {u"sl 0 0 5 0 5 5", kJwwSolid3, {0, 0, 5, 0, 5, 5}},
        {u"sl 0 0 5 0 5 5 0 5", kJwwSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
        {u"sl 0 0 0 0 0 0 7 8", kJwwSolid2, {0, 0, 7, 8}},
        {u"sl 0 0 7 8 7 8 7 8", kJwwSolid2, {0, 0, 7, 8}},
        {u"sl 0 0 0 0 7 8 7 8", kJwwSolid2, {0, 0, 7, 8}},
        {u"sl 0 0 5 0 5 5 0 0", kJwwSolid3, {0, 0, 5, 0, 5, 5}},
        {u"sl 0 0 5 0 5 5 5 0", kJwwSolid3, {0, 0, 5, 0, 5, 5}},
        {u"sl 0 0 5 0 5 5 5 5", kJwwSolid3, {0, 0, 5, 0, 5, 5}},
        {u"sl 0 0 5 0 0 0 0 5", kJwwSolid3, {0, 0, 5, 0, 0, 5}},
        {u"sl 0 0 5 0 5 0 0 5", kJwwSolid3, {0, 0, 5, 0, 0, 5}},
        {u"sl 0 0 0 0 5 0 5 5", kJwwSolid3, {0, 0, 5, 0, 5, 5}},
        {u"sl 0 0 5 0 5 5 0 5 9 9", kJwwSolid4, {0, 0, 5, 0, 5, 5, 0, 5}},
    };
    for (const SolidCase &c : cases) {
        // The colour record in front creates no entity, so the count of 1 asserted next belongs to
        // the solid alone.
        auto g = ParseLines({u"lc10 16711680", c.line});
        ASSERT_EQ(g->EntN, 1) << Shown({c.line});
        EXPECT_EQ(g->EntNo[0].yn, c.kind) << Shown({c.line});
        EXPECT_EQ(Corners(*g), c.corners) << Shown({c.line});
    }
}

TEST(JwwEntRecordTest, SolidsTakeTheSolidColour) {
    // The second number of lc10 is the solid's own colour and lands in Color, while 10 stays the
    // ordinary colour number in att. The value holds for the solids that follow, not just the next
    // one.
    auto g = ParseLines({u"lc10 255", u"sl 1 2 3 4", u"sl 0 0 5 0 5 5", u"sl 0 0 5 0 5 5 0 5",
                         u"sc 1 2 3 4 5 6 7 8", u"so 1 2 3 4 5 6 7 8"});
    EXPECT_EQ(g->EntSld2[0].Color, 255);
    EXPECT_EQ(g->EntSld3[0].Color, 255);
    EXPECT_EQ(g->EntSld4[0].Color, 255);
    EXPECT_EQ(g->EntSldC[0].Color, 255);
    EXPECT_EQ(g->EntSldO[0].Color, 255);
    EXPECT_EQ(g->EntSld2[0].att.Col, 10);
}

TEST(JwwEntRecordTest, ArcSolidsKeepTheHostsOrder) {
    // The fields run centre, radius, flatness, tilt, start and sweep, and then the code for se or
    // the inner radius for sg.
    auto g = ParseLines({u"se 1 2 3 0.5 15 30 60 1", u"sg 1 2 3 0.5 15 30 60 1.5"});
    const TJwwEntSldC &c = g->EntSldE[0];
    EXPECT_EQ(std::vector<double>({c.cx, c.cy, c.cr, c.he, c.ka, c.sa, c.da}),
              std::vector<double>({1, 2, 3, 0.5, 15, 30, 60}));
    EXPECT_EQ(c.fl, 1);
    const TJwwEntSldD &d = g->EntSldG[0];
    EXPECT_EQ(std::vector<double>({d.cx, d.cy, d.cr, d.he, d.ka, d.sa, d.da, d.ri}),
              std::vector<double>({1, 2, 3, 0.5, 15, 30, 60, 1.5}));
    // The se solids share a struct type with sc, and sg with so, but each has its own table. A
    // record filed in its sibling's table would raise one of these counts.
    EXPECT_EQ(g->EntSldCN + g->EntSldON, 0);
}

TEST(JwwEntRecordTest, ADimensionIsTheLineAndTheCsTextAfterMsg) {
    auto g = ParseLines(
        {u"pl", u"lc3", u"msg", u"z1", u"hhp4", u"0 0 100 0", u"lc5", u"cs 50 5 1 0 \"100 mm"});
    ASSERT_EQ(g->EntDimN, 1);
    EXPECT_EQ(g->EntLineN, 0);
    EXPECT_EQ(g->EntTextN, 0);
    const TJwwEntDim &d = g->EntDim[0];
    // The line takes its attributes when it is read: picking point 4, colour 3 and bit 1 from z1,
    // before lc5 arrives.
    EXPECT_EQ(d.lin.att, (TJwwEntAttr{4, 0, 0, 3, 1, 0, 1})) << "the line's own attributes";
    // The msg after pl ended the polyline, so the dimension line carries no number.
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(d.lin.x2, 100);
    // The dimension's own attributes are those at the cs record: colour 5, with picking point and
    // bits already used up by the line.
    EXPECT_EQ(d.att, (TJwwEntAttr{0, 0, 0, 5, 1, 0, 0}));
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.att.Col, 2) << "text type 1's colour";
    EXPECT_EQ(d.txt.x1, 50);
    EXPECT_EQ(d.txt.st, u"100 mm");
    // The flag falls once the dimension is complete, so a further cs without another msg is a
    // plain text.
    EXPECT_FALSE(Access::w_DimFl(*g));
}

TEST(JwwEntRecordTest, ASecondLineBeforeTheTextReplacesTheDimensionLine) {
    // The line waits in EntSunLine until the cs arrives, so a second line overwrites the first,
    // which is then lost from the drawing.
    auto g = ParseLines({u"msg", u"0 0 1 1", u"2 2 3 3", u"cs 0 0 1 0 x"});
    EXPECT_EQ(g->EntDim[0].lin.x1, 2);
    EXPECT_EQ(g->EntSunLine.x1, 2);
}

TEST(JwwEntRecordTest, ACsTextWithoutALineUsesTheLastDimensionLine) {
    // With no line read so far, the initial EntSunLine is used; its x2 is 1 and its attributes are
    // the defaults.
    auto fresh = ParseLines({u"msg", u"cs 0 0 1 0 x"});
    EXPECT_EQ(fresh->EntDim[0].lin.x2, 1);
    EXPECT_EQ(fresh->EntDim[0].lin.att, (TJwwEntAttr{0, 0, 0, 1, 1, 0, 0}));

    // EntSunLine is not cleared by a finished dimension or by the next msg, so the second
    // dimension repeats the line that starts at 5,6.
    auto kept = ParseLines({u"msg", u"5 6 7 8", u"cs 0 0 1 0 x", u"msg", u"cs 0 0 1 0 y"});
    ASSERT_EQ(kept->EntDimN, 2);
    EXPECT_EQ(kept->EntDim[1].lin.x1, 5);
}

TEST(JwwEntRecordTest, PlainLinesAfterPlCarryThePolylineNumber) {
    // Each pl takes the next number, and 0 marks a line outside a polyline. The z1 record leaves
    // the polyline open, so 2 2 3 3 still has number 1. The #, lc2 and ci records close it, so the
    // line after each of them has 0.
    auto g =
        ParseLines({u"0 0 1 1", u"pl", u"1 1 2 2", u"z1", u"2 2 3 3", u"#", u"3 3 4 4", u"pl",
                    u"4 4 5 5", u"lc2", u"5 5 6 6", u"pl", u"6 6 7 7", u"ci 1 1 1", u"7 7 8 8"});
    std::vector<int> crv;
    for (int i = 0; i < g->EntLineN; ++i)
        crv.push_back(g->EntLine[i].CrvNo);
    EXPECT_EQ(crv, (std::vector<int>{0, 1, 1, 0, 2, 0, 3, 0}));
}

TEST(JwwEntRecordTest, APlainLineKeepsTheContextOpen) {
    // Picking point and bits may be set between two segments without closing the polyline. The
    // line then uses them up, which resets both to zero although the polyline stays open.
    auto g = ParseLines({u"pl", u"0 0 1 1", u"hhp3", u"z4", u"1 1 2 2"});
    EXPECT_TRUE(Access::w_CrvFl(*g));
    EXPECT_EQ(g->EntLine[1].att.IPNo, 3);
    EXPECT_EQ(g->EntLine[1].att.Attr, 8);
    EXPECT_EQ(Access::w_IPNo(*g), 0);
    EXPECT_EQ(Access::w_Attr(*g), 0);
}

TEST(JwwEntRecordTest, ThePickingPointAppliesToTheNextEntityOnly) {
    auto g = ParseLines({u"hhp2", u"0 0 1 1", u"ci 0 0 1"});
    EXPECT_EQ(g->EntLine[0].att.IPNo, 2);
    EXPECT_EQ(g->EntCirc[0].att.IPNo, 0);
}

TEST(JwwEntRecordTest, EveryOtherEntityEndsTheContext) {
    const std::u16string entities[] = {
        u"ci 1 2 3",           u"ci 1 2 3 4 5 6 7",   u"ch 1 2 3 4 x",       u"pt 1 2",
        u"pt 1 2 3 4 5",       u"BL 1 2 x",           u"sl 1 2 3 4",         u"sl 1 2 3 4 5 6",
        u"sl 1 2 3 4 5 6 7 8", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 8", u"so 1 2 3 4 5 6 7 8",
        u"sg 1 2 3 4 5 6 7 8"};
    for (const std::u16string &entity : entities) {
        // Polyline, bits and picking point are set just before the entity, so that their reset can
        // only come from the entity itself.
        auto g = ParseLines({u"pl", u"msg", u"pl", u"z5", u"hhp9", entity});
        EXPECT_FALSE(Access::w_CrvFl(*g)) << Shown({entity});
        EXPECT_EQ(Access::w_IPNo(*g), 0) << Shown({entity});
        EXPECT_EQ(Access::w_Attr(*g), 0) << Shown({entity});
        // The dimension flag gets a parse of its own with nothing between msg and the entity, so
        // no other record can be what cleared it.
        auto d = ParseLines({u"msg", entity});
        EXPECT_FALSE(Access::w_DimFl(*d)) << Shown({entity});
    }
}

TEST(JwwEntRecordTest, TablesGrowInChunksOfAThousand) {
    TJGdata g;
    // The thousand and first line is the first that does not fit into one chunk, so the table
    // grows to 2000 slots while the counters stay at 1001. The last index entry must still point
    // to slot 1000.
    for (int i = 0; i < 1001; ++i)
        Access::ParseTempLine(g, u"0 0 1 1");
    EXPECT_EQ(g.EntLineN, 1001);
    EXPECT_EQ(g.EntLine.Length(), 2000);
    EXPECT_EQ(g.EntN, 1001);
    EXPECT_EQ(g.EntNo[1000].no, 1000);
}

} // namespace
