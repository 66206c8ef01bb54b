// Appending entities in memory: the attribute setters, the appenders with their checks and
// adjustments, the index and growth of the tables, and the explicit-attribute overloads.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/EntityFixture.h"
#include "tests/exchange/TestAccess.h"

namespace {

using Access = TJGdataTestAccess;

// ---- Attribute setters ----

struct SetterCase {
    const char *name;
    // Runs on a new object after PrepareHost, so a case may first change the host state itself and
    // then call the setter.
    std::function<void(TJGdata &)> apply;
    // Returns double so that integer and floating-point members fit one table. The largest value
    // compared, 0xFFFFFF, is exact in a double, so comparing with == loses nothing.
    std::function<double(TJGdata &)> read;
    double expected;
};

// Host state the setters fall back on.
void PrepareHost(TJGdata &g) {
    // The values differ from the arguments passed in the fallback cases, so a result such as 12
    // for the width or 4.5 for the text width can come only from the host state.
    g.CurCol = 7;
    g.CurLtp = 8;
    g.CurWid = 12;
    // Type 0 is the free text type. With it as the host's type, A_Mjs(11, ...) and A_Mjs(-1, ...)
    // end up on the free type and take the four sizes and colour below in place of their own
    // arguments.
    g.CurMjs = 0;
    g.CurMjsW = 4.5;
    g.CurMjsH = 5.5;
    g.CurMjsD = 0.5;
    g.CurMjsC = 6;
    g.CurFont = u"<Host>";
}

// Covers three sorts of adjustment. List positions map to codes in mode 1: colour positions 10 and
// 11 give 101 and 102, line type positions 10 and 19 give 11 and 31. Out-of-range values become 0,
// as width 30001 does, while 30000 is kept. Attribute bits are masked: 24 is 16 + 8 and keeps 16,
// 31 loses its 8 and gives 23, 98 loses 64 and 32 and gives 2, but 8 alone stays 8.
TEST(AppendSetters, SetWorkingValuesWithTheirAdjustments) {
    // The explicit double return type lets these readers of integer and floating-point members
    // share the signature that SetterCase::read needs.
    auto lgrp = [](TJGdata &g) -> double { return Access::w_LGrp(g); };
    auto lay = [](TJGdata &g) -> double { return Access::w_Lay(g); };
    auto col = [](TJGdata &g) -> double { return Access::w_Col(g); };
    auto ltp = [](TJGdata &g) -> double { return Access::w_Ltp(g); };
    auto wid = [](TJGdata &g) -> double { return Access::w_Wid(g); };
    auto mjs = [](TJGdata &g) -> double { return Access::w_Mjs(g); };
    auto mjsW = [](TJGdata &g) -> double { return Access::w_MjsW(g); };
    auto mjsH = [](TJGdata &g) -> double { return Access::w_MjsH(g); };
    auto mjsD = [](TJGdata &g) -> double { return Access::w_MjsD(g); };
    auto mjsC = [](TJGdata &g) -> double { return Access::w_MjsC(g); };
    auto mbs = [](TJGdata &g) -> double { return Access::w_Mbs(g); };
    auto ptCol = [](TJGdata &g) -> double { return Access::w_PtCol(g); };
    auto slCol = [](TJGdata &g) -> double { return Access::w_SlCol(g); };
    auto attr = [](TJGdata &g) -> double { return Access::w_Attr(g); };
    // The two screen colours are read straight from the object, unlike the working values above.
    // They hold red in the low byte, then green, then blue: A_SColRGB(1, 2, 3) gives 1 + 512 +
    // 196608 = 197121. A component outside 0 to 255 counts as 0, so (0, 256, 1) gives 65536.
    auto aCol = [](TJGdata &g) -> double { return g.aCol; };
    auto aSCol = [](TJGdata &g) -> double { return g.aSCol; };
    const std::vector<SetterCase> cases = {
        {"A_LGrp has no range check", [](TJGdata &g) { g.A_LGrp(20); }, lgrp, 20},
        {"A_Lay has no range check", [](TJGdata &g) { g.A_Lay(-3); }, lay, -3},
        {"A_Col mode 0", [](TJGdata &g) { g.A_Col(5, 0); }, col, 5},
        {"A_Col mode 1 maps the list position", [](TJGdata &g) { g.A_Col(11, 1); }, col, 102},
        {"A_Col mode 1 position 0 is the host's", [](TJGdata &g) { g.A_Col(0, 1); }, col, 7},
        {"A_Col screen colour", [](TJGdata &g) { g.A_Col(11, 1); }, aCol, 255},
        {"A_Col screen colour of an unknown code", [](TJGdata &g) { g.A_Col(50, 0); }, aCol, 0},
        {"A_Ltp mode 0", [](TJGdata &g) { g.A_Ltp(-2, 0); }, ltp, -2},
        {"A_Ltp mode 1 position 10", [](TJGdata &g) { g.A_Ltp(10, 1); }, ltp, 11},
        {"A_Ltp mode 1 position 19", [](TJGdata &g) { g.A_Ltp(19, 1); }, ltp, 31},
        {"A_Wid -1 is the host's", [](TJGdata &g) { g.A_Wid(-1); }, wid, 12},
        {"A_Wid above 30000", [](TJGdata &g) { g.A_Wid(30001); }, wid, 0},
        {"A_Wid 30000 kept", [](TJGdata &g) { g.A_Wid(30000); }, wid, 30000},
        {"A_Wid negative", [](TJGdata &g) { g.A_Wid(-2); }, wid, 0},
        {"A_Mjs free type", [](TJGdata &g) { g.A_Mjs(0, 5, 4, 1, 3, 0); }, mjsW, 5},
        {"A_Mjs free height", [](TJGdata &g) { g.A_Mjs(0, 5, 4, 1, 3, 0); }, mjsH, 4},
        {"A_Mjs free spacing", [](TJGdata &g) { g.A_Mjs(0, 5, 4, 1, 3, 0); }, mjsD, 1},
        {"A_Mjs free colour", [](TJGdata &g) { g.A_Mjs(0, 5, 4, 1, 3, 0); }, mjsC, 3},
        {"A_Mjs screen colour", [](TJGdata &g) { g.A_Mjs(0, 5, 4, 1, 3, 0); }, aCol, 192 * 256},
        {"A_Mjs stores the size for types 1 to 10 too",
         [](TJGdata &g) { g.A_Mjs(3, 9, 8, 7, 4, 0); }, mjsW, 9},
        {"A_Mjs type 3", [](TJGdata &g) { g.A_Mjs(3, 9, 8, 7, 4, 0); }, mjs, 3},
        {"A_Mjs mode 1 maps the colour", [](TJGdata &g) { g.A_Mjs(3, 9, 8, 7, 10, 1); }, mjsC, 101},
        {"A_Mjs type 11 is the host's", [](TJGdata &g) { g.A_Mjs(11, 9, 8, 7, 4, 0); }, mjs, 0},
        {"A_Mjs type 11 takes the host's free width",
         [](TJGdata &g) { g.A_Mjs(11, 9, 8, 7, 4, 0); }, mjsW, 4.5},
        {"A_Mjs type -1 takes the host's free colour",
         [](TJGdata &g) { g.A_Mjs(-1, 9, 8, 7, 4, 0); }, mjsC, 6},
        {"A_Mjs type 11 with a host type 2 keeps the given size",
         [](TJGdata &g) {
             // Replaces the 0 from PrepareHost. With a numbered host type the host's free sizes
             // are not taken over, so the width stays the given 9 and does not become 4.5.
             g.CurMjs = 2;
             g.A_Mjs(11, 9, 8, 7, 4, 0);
         },
         mjsW, 9},
        {"A_Mbs 4", [](TJGdata &g) { g.A_Mbs(4); }, mbs, 4},
        {"A_Mbs 9 is 0", [](TJGdata &g) { g.A_Mbs(9); }, mbs, 0},
        {"A_Mbs -1 is 0", [](TJGdata &g) { g.A_Mbs(-1); }, mbs, 0},
        {"A_PCol mode 1", [](TJGdata &g) { g.A_PCol(10, 1); }, ptCol, 101},
        {"A_PCol screen colour", [](TJGdata &g) { g.A_PCol(6, 0); }, aCol, 65536 * 255},
        {"A_SCol kept", [](TJGdata &g) { g.A_SCol(0xFFFFFF); }, slCol, 0xFFFFFF},
        {"A_SCol above FFFFFF", [](TJGdata &g) { g.A_SCol(0x1000000); }, slCol, 0},
        {"A_SCol negative", [](TJGdata &g) { g.A_SCol(-1); }, aSCol, 0},
        {"A_SCol screen colour is the value", [](TJGdata &g) { g.A_SCol(0x123456); }, aSCol,
         0x123456},
        {"A_SColRGB red", [](TJGdata &g) { g.A_SColRGB(255, 0, 0); }, slCol, 255},
        {"A_SColRGB out-of-range green", [](TJGdata &g) { g.A_SColRGB(0, 256, 1); }, slCol, 65536},
        {"A_SColRGB screen colour", [](TJGdata &g) { g.A_SColRGB(1, 2, 3); }, aSCol,
         1 + 2 * 256 + 3 * 65536},
        {"A_Attr 24 keeps z5 only", [](TJGdata &g) { g.A_Attr(24); }, attr, 16},
        {"A_Attr 31", [](TJGdata &g) { g.A_Attr(31); }, attr, 23},
        {"A_Attr 8", [](TJGdata &g) { g.A_Attr(8); }, attr, 8},
        {"A_Attr drops higher bits", [](TJGdata &g) { g.A_Attr(32 + 64 + 2); }, attr, 2},
    };
    for (const SetterCase &c : cases) {
        // A new object for each case, since a setter leaves its value behind and a later case that
        // does nothing could otherwise pass on it.
        TJGdata g;
        // Must come before apply: the fallbacks read the host state at the time of the setter
        // call, and one case overrides CurMjs on top of these values.
        PrepareHost(g);
        c.apply(g);
        EXPECT_EQ(c.read(g), c.expected) << "case: " << c.name;
    }
}

// Both the empty string and "<>" stand for the host's font, and neither is stored as it is.
TEST(AppendSetters, FontFallsBackOnTheHostsFont) {
    TJGdata g;
    PrepareHost(g);
    g.A_Font(u"<Other>");
    EXPECT_EQ(Access::w_Font(g), u"<Other>");
    g.A_Font(u"");
    EXPECT_EQ(Access::w_Font(g), u"<Host>");
    // Moves the working font away from "<Host>" again. Without this the last check would hold even
    // if "<>" were simply ignored.
    g.A_Font(u"<Other>");
    g.A_Font(u"<>");
    EXPECT_EQ(Access::w_Font(g), u"<Host>");
}

// The A_ setters change working values in memory only. The flags belong to the S_ setters, which
// use them to decide whether a command line has to be written, so a flag changed here would add or
// drop lines in a later answer.
TEST(AppendSetters, NeverWriteALineNorTouchTheFlags) {
    TJGdata g;
    g.S_Init();
    // S_Init leaves the flags set. Clearing five and leaving the other five set checks both
    // directions: a setter that raised its flag shows up in the first group, one that cleared it
    // in the second.
    for (bool *flag : {&Access::w_FlgLGrp(g), &Access::w_FlgCol(g), &Access::w_FlgWid(g),
                       &Access::w_FlgFont(g), &Access::w_FlgSCol(g)})
        *flag = false;
    g.A_LGrp(3);
    g.A_Lay(4);
    g.A_Col(5, 0);
    g.A_Ltp(6, 0);
    g.A_Wid(7);
    g.A_Mjs(0, 1, 1, 1, 1, 0);
    g.A_Mbs(2);
    g.A_Font(u"<F>");
    g.A_PCol(3, 0);
    g.A_SCol(9);
    g.A_SColRGB(1, 1, 1);
    g.A_Attr(1);
    // S_Init starts with an empty buffer, so a count of 0 shows that none of the calls above sent
    // a line.
    EXPECT_EQ(g.t_MemN, 0);
    EXPECT_FALSE(Access::w_FlgLGrp(g));
    EXPECT_FALSE(Access::w_FlgCol(g));
    EXPECT_FALSE(Access::w_FlgWid(g));
    EXPECT_FALSE(Access::w_FlgFont(g));
    EXPECT_FALSE(Access::w_FlgSCol(g));
    EXPECT_TRUE(Access::w_FlgLay(g));
    EXPECT_TRUE(Access::w_FlgLtp(g));
    EXPECT_TRUE(Access::w_FlgMjs(g));
    EXPECT_TRUE(Access::w_FlgMbs(g));
    EXPECT_TRUE(Access::w_FlgPCol(g));
}

// S_Col skips its line when the flag is clear and the value equals the working one. The first
// S_Col(5) matches the working 5 but is written because the flag is set; S_Col(3) differs and is
// written; A_Col(5) then changes the working value silently, so the last S_Col(5) finds it equal
// and sends nothing. The last colour sent is therefore 3 although the working colour is 5.
TEST(AppendSetters, ValueSetInMemoryCountsAsWrittenOnceItsFlagIsClear) {
    TJGdata g;
    g.S_Init();
    g.A_Col(5, 0);
    g.S_Col(5, 0); // the flag is still set after S_Init: written
    g.S_Col(3, 0);
    g.A_Col(5, 0);
    g.S_Col(5, 0); // taken as already written
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"lc5", "lc3"}));
}

// ---- Appenders: what they append and what they refuse ----

struct AppendCase {
    const char *name;
    // Called on a new object without S_Init, so the appenders have to work from the constructor's
    // defaults alone.
    std::function<void(TJGdata &)> append;
    std::int32_t kind; // 0: nothing may be appended
};

// Gives the entry count of the table that belongs to an index kind. A new kind needs its own case
// here, or AllCounts silently takes it as 0.
std::int32_t CountOf(const TJGdata &g, std::int32_t kind) {
    switch (kind) {
    case kJwwLine:
        return g.EntLineN;
    case kJwwCircle:
        return g.EntCircN;
    case kJwwArc:
        return g.EntArcN;
    case kJwwText:
        return g.EntTextN;
    case kJwwPoint:
        return g.EntPntN;
    case kJwwMark:
        return g.EntMarkN;
    case kJwwDim:
        return g.EntDimN;
    case kJwwSolid2:
        return g.EntSld2N;
    case kJwwSolid3:
        return g.EntSld3N;
    case kJwwSolid4:
        return g.EntSld4N;
    case kJwwSolidC:
        return g.EntSldCN;
    case kJwwSolidE:
        return g.EntSldEN;
    case kJwwSolidO:
        return g.EntSldON;
    case kJwwSolidG:
        return g.EntSldGN;
    default:
        // Also reached for a number within the range of kinds that has no table, so that AllCounts
        // can walk the range without gaps to avoid.
        return 0;
    }
}

// Sums over the tables, which catches an entity put into a table that the tested kind would not
// lead one to look at.
std::int32_t AllCounts(const TJGdata &g) {
    std::int32_t sum = 0;
    for (std::int32_t kind = kJwwLine; kind <= kJwwSolidG; ++kind)
        sum += CountOf(g, kind);
    return sum;
}

// Pins which shapes are refused. Lengths and radii count as zero below about 1e-10: an offset of
// 0.5e-10 in both coordinates is no line, while 1e-9 is one. A ring needs an inner radius above 0
// and below the outer one by more than the tolerance. A quadrilateral with one pair of
// neighbouring points in common becomes a triangle, but with opposite points in common, or with
// two such pairs and so just two distinct points, it appends nothing.
TEST(Append, EachCaseAppendsOneEntityOfItsKindOrNothing) {
    const std::vector<AppendCase> cases = {
        {"line with equal end points", [](TJGdata &g) { g.A_Line(1, 2, 1, 2); }, 0},
        {"line shorter than the tolerance in both coordinates",
         [](TJGdata &g) { g.A_Line(0, 0, 0.5e-10, -0.5e-10); }, 0},
        {"line 1e-9 long", [](TJGdata &g) { g.A_Line(0, 0, 0, 1e-9); }, kJwwLine},
        {"point", [](TJGdata &g) { g.A_Ten(0, 0); }, kJwwPoint},
        {"marker with any code", [](TJGdata &g) { g.A_Mark(0, 0, 0, 0, 99); }, kJwwMark},
        {"circle of radius 0", [](TJGdata &g) { g.A_Circle(0, 0, 0); }, 0},
        {"circle of negative radius", [](TJGdata &g) { g.A_Circle(0, 0, -1); }, 0},
        {"circle of radius 0.99e-10", [](TJGdata &g) { g.A_Circle(0, 0, 0.99e-10); }, 0},
        // The tolerance is the extended 1e-10, which the double nearest 1e-10 lies above.
        {"circle of radius 1e-10 (double)", [](TJGdata &g) { g.A_Circle(0, 0, 1e-10); },
         kJwwCircle},
        {"arc of radius 1e-11", [](TJGdata &g) { g.A_Arc(0, 0, 1e-11, 0, 90, 1, 0); }, 0},
        {"arc of flatness 0", [](TJGdata &g) { g.A_Arc(0, 0, 1, 0, 90, 0, 0); }, kJwwArc},
        {"text of zero direction", [](TJGdata &g) { g.A_Text(0, 0, 0, 0, 0, u"a"); }, 0},
        {"text of direction below the tolerance",
         [](TJGdata &g) { g.A_Text(0, 0, 0, 1e-11, -1e-11, u"a"); }, 0},
        {"text of spaces, ideographic spaces and tabs",
         [](TJGdata &g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000\t "); }, 0},
        {"empty text", [](TJGdata &g) { g.A_Text(0, 0, 0, 1, 0, u""); }, 0},
        {"text with a letter", [](TJGdata &g) { g.A_Text(0, 0, 0, 1, 0, u" a "); }, kJwwText},
        {"dimension with coinciding line ends",
         [](TJGdata &g) { g.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x"); }, 0},
        {"dimension with zero text direction",
         [](TJGdata &g) { g.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x"); }, 0},
        {"dimension", [](TJGdata &g) { g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u""); }, kJwwDim},
        {"two-point solid with equal points", [](TJGdata &g) { g.A_Solid2(3, 3, 3, 3); }, 0},
        {"two-point solid", [](TJGdata &g) { g.A_Solid2(3, 3, 4, 3); }, kJwwSolid2},
        {"triangle with point 2 on point 1", [](TJGdata &g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
        {"triangle with point 3 on point 2", [](TJGdata &g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, 0},
        {"triangle with point 3 on point 1", [](TJGdata &g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, 0},
        {"triangle", [](TJGdata &g) { g.A_Solid3(0, 0, 1, 0, 0, 1); }, kJwwSolid3},
        {"quadrilateral", [](TJGdata &g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, kJwwSolid4},
        {"quadrilateral with point 4 on point 3",
         [](TJGdata &g) { g.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, kJwwSolid3},
        {"quadrilateral with point 3 on point 1",
         [](TJGdata &g) { g.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0},
        {"quadrilateral with point 4 on point 2",
         [](TJGdata &g) { g.A_Solid4(0, 0, 1, 0, 0, 1, 1, 0); }, 0},
        {"quadrilateral with points 1, 2 and 3, 4 paired",
         [](TJGdata &g) { g.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, 0},
        {"arc solid code 3", [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 3); }, 0},
        {"arc solid code -1", [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, -1); }, kJwwSolidC},
        {"arc solid code 5", [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 5); }, kJwwSolidC},
        {"arc solid code 100", [](TJGdata &g) { g.A_SolidC(0, 0, 1, 1, 0, 0, 90, 100); },
         kJwwSolidC},
        {"arc solid of flatness 0", [](TJGdata &g) { g.A_SolidC(0, 0, 1, 0, 0, 0, 90, 0); }, 0},
        {"arc solid of radius 0", [](TJGdata &g) { g.A_SolidC(0, 0, 0, 1, 0, 0, 90, 0); }, 0},
        {"\"se\" solid code 5", [](TJGdata &g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, 5); }, 0},
        {"\"se\" solid code -1", [](TJGdata &g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, -1); }, 0},
        {"\"se\" solid code 100", [](TJGdata &g) { g.A_SolidD(0, 0, 1, 1, 0, 0, 90, 100); },
         kJwwSolidE},
        {"\"se\" solid of flatness 1e-11",
         [](TJGdata &g) { g.A_SolidD(0, 0, 1, 1e-11, 0, 0, 90, 0); }, 0},
        {"ring with inner radius equal to the radius",
         [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 2); }, 0},
        {"ring with inner radius 0", [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 0); }, 0},
        {"ring with inner radius above the radius",
         [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 3); }, 0},
        {"ring of flatness 0", [](TJGdata &g) { g.A_SolidO(0, 0, 2, 0, 0, 0, 90, 1); }, 0},
        {"ring", [](TJGdata &g) { g.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1); }, kJwwSolidO},
        {"\"sg\" ring within the tolerance of the radius",
         [](TJGdata &g) { g.A_SolidG(0, 0, 2, 1, 0, 0, 90, 2 - 0.5e-10); }, 0},
        {"\"sg\" ring", [](TJGdata &g) { g.A_SolidG(0, 0, 2, 1, 0, 0, 90, 1.9); }, kJwwSolidG},
    };
    for (const AppendCase &c : cases) {
        TJGdata g;
        c.append(g);
        if (c.kind == 0) {
            // The index and the tables are checked separately, because a refusal has to come
            // before either is touched: an entry in one without the other would break the pairing
            // of EntNo with the tables.
            EXPECT_EQ(g.EntN, 0) << "case: " << c.name;
            EXPECT_EQ(AllCounts(g), 0) << "case: " << c.name;
            continue;
        }
        // ASSERT and not EXPECT, since EntNo[0] is read next and holds no valid entry when nothing
        // was appended. A failure here ends the whole test, so the later cases do not run.
        ASSERT_EQ(g.EntN, 1) << "case: " << c.name;
        EXPECT_EQ(g.EntNo[0].yn, c.kind) << "case: " << c.name;
        // Numbers in the index are zero-based positions within the table of the kind, so the first
        // entity of a kind has 0.
        EXPECT_EQ(g.EntNo[0].no, 0) << "case: " << c.name;
        EXPECT_EQ(CountOf(g, c.kind), 1) << "case: " << c.name;
        // Together with the check above, this shows that no second table got an entry, such as a
        // quadrilateral left beside the triangle it was reduced to.
        EXPECT_EQ(AllCounts(g), 1) << "case: " << c.name;
    }
}

// A working state that differs in every attribute from the defaults.
void SetWorkingState(TJGdata &g) {
    // Set through the test accessor; the six calls to A_LGrp ... A_Attr below fill the other
    // fields. The values must stay in step with kWorking, which lists them in the field order
    // IPNo, LGrp, Lay, Col, Ltp, Wid, Attr.
    Access::w_IPNo(g) = 9;
    g.A_LGrp(3);
    g.A_Lay(4);
    g.A_Col(5, 0);
    g.A_Ltp(6, 0);
    g.A_Wid(7);
    g.A_Attr(2);
    // Point colour 8, solid colour 0x123456 and drawing colour 5 all differ, so a test can tell
    // which of them an appender took.
    g.A_PCol(8, 0);
    g.A_SCol(0x123456);
    g.A_Mbs(4);
    g.A_Font(u"<F>");
}

const TJwwEntAttr kWorking{9, 3, 4, 5, 6, 7, 2};

TEST(Append, LineCarriesTheWorkingAttributesAndNoCurve) {
    TJGdata g;
    SetWorkingState(g);
    // A curve number and flag are set on purpose, so that the CrvNo of 0 expected below cannot
    // come from an untouched default: A_Line appends a separate line even while a curve is in
    // progress.
    Access::w_CrvNo(g) = 4;
    Access::w_CrvFl(g) = true;
    g.A_Line(1, 2, 3, 4);
    ASSERT_EQ(g.EntLineN, 1);
    const TJwwEntLine &l = g.EntLine[0];
    EXPECT_EQ(l.att, kWorking);
    EXPECT_EQ(l.CrvNo, 0);
    EXPECT_EQ(l.x1, 1);
    EXPECT_EQ(l.y1, 2);
    EXPECT_EQ(l.x2, 3);
    EXPECT_EQ(l.y2, 4);
}

// Points and markers replace the Col of the record, 5, with the point colour, 8. The other six
// fields are the working attributes unchanged.
TEST(Append, PointsAndMarkersTakeThePointColour) {
    TJGdata g;
    SetWorkingState(g);
    g.A_Ten(1, 2);
    g.A_Mark(3, 4, 2.5, 30, -7);
    TJwwEntAttr expected = kWorking;
    // Only this field may differ from kWorking; comparing whole records also catches an appender
    // that changes another one.
    expected.Col = 8;
    EXPECT_EQ(g.EntPnt[0].att, expected);
    EXPECT_EQ(g.EntPnt[0].px, 1);
    EXPECT_EQ(g.EntPnt[0].py, 2);
    const TJwwEntMark &m = g.EntMark[0];
    EXPECT_EQ(m.att, expected);
    EXPECT_EQ(m.px, 3);
    EXPECT_EQ(m.py, 4);
    EXPECT_EQ(m.bai, 2.5);
    EXPECT_EQ(m.ang, 30);
    EXPECT_EQ(m.cod, -7);
}

// A marker is never refused for its size or code, it is adjusted. A size whose magnitude is below
// the tolerance becomes 1, while -2 is kept, so the sign plays no part. Codes -7, 0 and 11 are
// kept, and their outer neighbours -8 and 12 become -3.
TEST(Append, MarkerCodeAndSizeAreAdjusted) {
    struct Case {
        double bai;
        std::int32_t cod;
        double expectedBai;
        std::int32_t expectedCod;
    };
    const Case cases[] = {
        {0, 12, 1.0, -3},     {1e-11, -8, 1.0, -3},  {-2, 11, -2, 11},
        {1e-9, -7, 1e-9, -7}, {-0.5e-10, 0, 1.0, 0},
    };
    for (const Case &c : cases) {
        TJGdata g;
        g.A_Mark(0, 0, c.bai, 0, c.cod);
        ASSERT_EQ(g.EntMarkN, 1);
        EXPECT_EQ(g.EntMark[0].bai, c.expectedBai) << "size " << c.bai << ", code " << c.cod;
        EXPECT_EQ(g.EntMark[0].cod, c.expectedCod) << "size " << c.bai << ", code " << c.cod;
    }
}

// The arguments of A_Arc run centre, radius, start angle, end angle, flatness, tilt. The distinct
// numbers make any swap of two fields visible.
TEST(Append, CircleAndArcKeepTheirFieldsInTheHostsOrder) {
    TJGdata g;
    SetWorkingState(g);
    g.A_Circle(1, 2, 3);
    g.A_Arc(4, 5, 6, 10, 200, -0.5, 15);
    // A flatness near zero is replaced by 1 for an arc, and a negative one such as -0.5 above is
    // kept. The arc solids and rings differ here: they refuse a flatness of 0.
    g.A_Arc(4, 5, 6, 10, 200, 1e-11, 15);
    EXPECT_EQ(g.EntCirc[0].att, kWorking);
    EXPECT_EQ(g.EntCirc[0].cr, 3);
    const TJwwEntArc &a = g.EntArc[0];
    EXPECT_EQ(a.att, kWorking);
    EXPECT_EQ(a.cx, 4);
    EXPECT_EQ(a.cy, 5);
    EXPECT_EQ(a.cr, 6);
    EXPECT_EQ(a.sa, 10);
    EXPECT_EQ(a.ea, 200);
    EXPECT_EQ(a.he, -0.5);
    EXPECT_EQ(a.ka, 15);
    EXPECT_EQ(g.EntArc[1].he, 1.0);
}

TEST(Append, TextOfFreeTypeTakesTheWorkingSizeAndColour) {
    TJGdata g;
    SetWorkingState(g);
    // Type 0 makes these arguments count: width 5, height 4, spacing 1 and colour 3. The colour
    // goes into the record in place of the drawing colour 5.
    g.A_Mjs(0, 5, 4, 1, 3, 0);
    // Record code 10 is out of range and is stored as 0. The spaces around the letter matter only
    // for the test for blank text; the string itself is stored untrimmed.
    g.A_Text(10, 1, 2, 0, 1, u" a ");
    ASSERT_EQ(g.EntTextN, 1);
    const TJwwEntText &t = g.EntText[0];
    TJwwEntAttr expected = kWorking;
    expected.Col = 3;
    EXPECT_EQ(t.att, expected);
    EXPECT_EQ(t.no, 0);
    // Comes from A_Mbs(4) in SetWorkingState.
    EXPECT_EQ(t.cc, 4);
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ(t.mw, 5);
    EXPECT_EQ(t.mh, 4);
    EXPECT_EQ(t.md, 1);
    EXPECT_EQ(t.x1, 1);
    EXPECT_EQ(t.y1, 2);
    EXPECT_EQ(t.x2, 0);
    EXPECT_EQ(t.y2, 1);
    EXPECT_EQ(t.fo, u"<F>");
    EXPECT_EQ(t.st, u" a ");
}

TEST(Append, TextOfANumberedTypeTakesItsSizeAndColourFromTheTable) {
    TJGdata g;
    // Width, height, spacing and colour of type 3. They win over the ones passed to A_Mjs below
    // and over the drawing colour 5, though A_Mjs still stores its arguments as working values.
    g.Mojisyu[3] = TJwwMojisyu{6, 7, 0.5, 9};
    g.A_Col(5, 0);
    g.A_Mjs(3, 1, 1, 1, 1, 0);
    g.A_Text(9, 0, 0, 1, 0, u"x");
    const TJwwEntText &t = g.EntText[0];
    // The record code is the first argument of A_Text and has nothing to do with the text type,
    // which is stored in cn.
    EXPECT_EQ(t.no, 9);
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 6);
    EXPECT_EQ(t.mh, 7);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.att.Col, 9);
}

TEST(Append, TextRecordCodeOutOfRangeBecomesZero) {
    TJGdata g;
    // Takes both limits and their outer neighbours: 0 and 9 are kept, -1 and 10 become 0.
    for (std::int32_t no : {-1, 10, 0, 9, 5})
        g.A_Text(no, 0, 0, 1, 0, u"x");
    ASSERT_EQ(g.EntTextN, 5);
    const std::int32_t expected[] = {0, 0, 0, 9, 5};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g.EntText[k].no, expected[k]) << "text " << k;
}

// Blank text, which includes ideographic spaces, is replaced by the measured length of the
// dimension line: from (0, 0) to (3, 4) that is the root of 9 + 16, written "5" with no decimals.
// A fraction keeps its digits, as 12.3456789 does. Text with a visible character is stored as
// given, spaces included.
TEST(Append, DimensionOfBlankTextStoresTheLengthOfItsLine) {
    struct Case {
        double lx2, ly2;
        std::u16string m;
        std::u16string expected;
    };
    const Case cases[] = {
        {3, 4, u"", u"5"},
        {1000, 0, u" \u3000", u"1000"},
        {12.3456789, 0, u"", u"12.3456789"},
        {3, 4, u" 7 ", u" 7 "},
    };
    for (const Case &c : cases) {
        TJGdata g;
        // The text direction (1, 0) is needed even when the text is blank, since a dimension with
        // a zero direction is refused.
        g.A_Dim(0, 0, c.lx2, c.ly2, 0, 0, 1, 0, c.m);
        ASSERT_EQ(g.EntDimN, 1);
        EXPECT_EQ(g.EntDim[0].txt.st, c.expected) << "line to (" << c.lx2 << ", " << c.ly2 << ")";
    }
}

// A dimension holds a line and a text inside its own entry, each with an attribute record, so
// three records have to be filled. Just the text's one departs from the working attributes, with
// the colour of its text type.
TEST(Append, DimensionStampsItselfItsLineAndItsText) {
    TJGdata g;
    SetWorkingState(g);
    g.Mojisyu[2] = TJwwMojisyu{6, 7, 0.5, 9};
    // The zeros are the free sizes and colour, which type 2 does not use; its values come from the
    // table entry above.
    g.A_Mjs(2, 0, 0, 0, 0, 0);
    // The arguments are the two line ends, (1, 2) and (3, 4), then the text position (5, 6) and
    // the text direction (7, 8).
    g.A_Dim(1, 2, 3, 4, 5, 6, 7, 8, u"v");
    const TJwwEntDim &d = g.EntDim[0];
    EXPECT_EQ(d.att, kWorking);
    EXPECT_EQ(d.lin.att, kWorking);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ(d.lin.x1, 1);
    EXPECT_EQ(d.lin.y2, 4);
    TJwwEntAttr textAtt = kWorking;
    textAtt.Col = 9;
    EXPECT_EQ(d.txt.att, textAtt);
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.cn, 2);
    EXPECT_EQ(d.txt.cc, 4);
    EXPECT_EQ(d.txt.mw, 6);
    EXPECT_EQ(d.txt.x1, 5);
    EXPECT_EQ(d.txt.y2, 8);
    EXPECT_EQ(d.txt.fo, u"<F>");
    EXPECT_EQ(d.txt.st, u"v");
}

// The solid colour goes into the separate Color field, and the record keeps the drawing colour 5
// in att.Col.
TEST(Append, SolidsTakeTheWorkingSolidColour) {
    TJGdata g;
    SetWorkingState(g);
    g.A_Solid2(1, 2, 3, 4);
    g.A_Solid3(0, 0, 1, 0, 0, 1);
    g.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    // The order after the radius is flatness, tilt, start angle, arc angle, then the code. It
    // differs from A_Arc, where the two angles come before flatness and tilt, so arguments cannot
    // be copied from one call to the other.
    g.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 5);
    // Despite its name, A_SolidD fills the table EntSldE with kind kJwwSolidE.
    g.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 100);
    g.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 2);
    g.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2.5);
    EXPECT_EQ(g.EntSld2[0].Color, 0x123456);
    EXPECT_EQ(g.EntSld3[0].Color, 0x123456);
    EXPECT_EQ(g.EntSld4[0].Color, 0x123456);
    EXPECT_EQ(g.EntSld4[0].att, kWorking);
    EXPECT_EQ(g.EntSld4[0].x3, 1);
    EXPECT_EQ(g.EntSld4[0].y4, 1);
    const TJwwEntSldC &c = g.EntSldC[0];
    EXPECT_EQ(c.Color, 0x123456);
    EXPECT_EQ(c.att, kWorking);
    EXPECT_EQ(c.cx, 1);
    EXPECT_EQ(c.cy, 2);
    EXPECT_EQ(c.cr, 3);
    EXPECT_EQ(c.he, 0.5);
    EXPECT_EQ(c.ka, 10);
    EXPECT_EQ(c.sa, 20);
    EXPECT_EQ(c.da, 30);
    EXPECT_EQ(c.fl, 5);
    EXPECT_EQ(g.EntSldE[0].fl, 100);
    EXPECT_EQ(g.EntSldO[0].ri, 2);
    EXPECT_EQ(g.EntSldO[0].Color, 0x123456);
    EXPECT_EQ(g.EntSldG[0].ri, 2.5);
    EXPECT_EQ(g.EntSldG[0].da, 30);
}

// The duplicate point is dropped and the others keep their order, which keeps the direction of the
// outline. In the last case P3 repeats P2 at (1, 0), so the triangle is (5, 5), (1, 0), (7, 8).
TEST(Append, QuadrilateralReducesToTheTriangleOfItsDistinctPoints) {
    struct Case {
        const char *name;
        double p[8];
        double expected[6];
    };
    const Case cases[] = {
        {"P2 on P1", {0, 0, 0, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 1, 1}},
        {"P4 on P1", {0, 0, 1, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 1, 1}},
        {"P3 on P2", {0, 0, 1, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 1, 1}},
        {"P4 on P3", {0, 0, 2, 0, 1, 1, 1, 1}, {0, 0, 2, 0, 1, 1}},
        {"P3 on P2, in the order P1 P2 P4", {5, 5, 1, 0, 1, 0, 7, 8}, {5, 5, 1, 0, 7, 8}},
    };
    for (const Case &c : cases) {
        TJGdata g;
        const double *p = c.p;
        g.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        EXPECT_EQ(g.EntSld4N, 0) << c.name;
        ASSERT_EQ(g.EntSld3N, 1) << c.name;
        // One index entry for the triangle; the attempt to append a quadrilateral must leave none
        // of its own.
        ASSERT_EQ(g.EntN, 1) << c.name;
        EXPECT_EQ(g.EntNo[0].yn, kJwwSolid3) << c.name;
        const TJwwEntSld3 &t = g.EntSld3[0];
        const double got[6] = {t.x1, t.y1, t.x2, t.y2, t.x3, t.y3};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], c.expected[k]) << c.name << ", coordinate " << k;
    }
}

// EntNo keeps one common order over the kinds, while each table counts for itself. The circle put
// in first takes number 0 of its table, so the appended circle becomes number 1 and the lines
// between them start at 0.
TEST(Append, IndexFollowsTheReadEntitiesInAppendOrder) {
    TJGdata g;
    PutCircle(g, Att(0, 0, 1, 1, 0), 0, 0, 1); // as if read from the host's file
    g.A_Line(0, 0, 1, 0);
    g.A_Circle(0, 0, 2);
    g.A_Line(0, 0, 2, 0);
    ASSERT_EQ(g.EntN, 4);
    const TJwwEntNo expected[] = {{kJwwCircle, 0}, {kJwwLine, 0}, {kJwwCircle, 1}, {kJwwLine, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g.EntNo[k].yn, expected[k].yn) << "position " << k;
        EXPECT_EQ(g.EntNo[k].no, expected[k].no) << "position " << k;
    }
    EXPECT_EQ(g.EntCirc[1].cr, 2);
    EXPECT_EQ(g.EntLine[1].x2, 2);
}

TEST(Append, TablesGrowInChunksOfAThousand) {
    TJGdata g;
    // Each line ends at its own number, so that the entries can be recognised after the table has
    // grown.
    for (int k = 0; k < 999; ++k)
        g.A_Line(0, 0, k + 1, 0);
    EXPECT_EQ(g.EntLine.Length(), 1000);
    // The thousandth entry fills the first chunk exactly and must not yet cause growth.
    g.A_Line(0, 0, 1000, 0);
    EXPECT_EQ(g.EntLineN, 1000);
    EXPECT_EQ(g.EntLine.Length(), 1000);
    EXPECT_EQ(g.EntNo.Length(), 1000);
    // The 1001st, through the overload given an attribute record that lies in the table.
    g.EntLine[0].att = TJwwEntAttr{1, 2, 3, 4, 5, 6, 7};
    // This call makes the table grow while its argument refers to an entry of that same table.
    // Growing may move the storage, so the values have to be taken before that; otherwise the new
    // entry would get whatever the old place then holds.
    g.A_Line(g.EntLine[0].att, 0, 0, 1001, 0);
    EXPECT_EQ(g.EntLineN, 1001);
    EXPECT_EQ(g.EntLine.Length(), 2000);
    EXPECT_EQ(g.EntNo.Length(), 2000);
    // An entry from before the growth: index 998 is the line that ends at 999, so the old contents
    // were carried over.
    EXPECT_EQ(g.EntLine[998].x2, 999);
    EXPECT_EQ(g.EntLine[1000].x2, 1001);
    EXPECT_EQ(g.EntLine[1000].att, (TJwwEntAttr{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.EntNo[1000].no, 1000);
}

TEST(Append, AnEntryLeftFromAnEarlierUseStartsAfresh) {
    TJGdata g;
    PutLine(g, Att(1, 1, 1, 1, 1), 5, 0, 0, 1, 1);
    // Resets the counts alone, as a reuse of the object would leave it. The slot still holds curve
    // number 5, so A_Line has to set CrvNo to 0 itself; otherwise the new line would join an old
    // curve.
    g.EntLineN = 0; // the table keeps the old entry beyond its count
    g.EntN = 0;
    g.A_Line(0, 0, 2, 2);
    EXPECT_EQ(g.EntLine[0].CrvNo, 0);
}

// ---- Overloads with an explicit attribute record ----

const TJwwEntAttr kGiven{1, 11, 12, 13, 14, 15, 16};

// One overload that takes a record. The readers are separate for each case because every kind has
// its own table and counter, and the reduced quadrilateral has to be looked up among the
// triangles.
struct OverloadCase {
    const char *name;
    std::function<void(TJGdata &, TJwwEntAttr)> append;
    std::function<TJwwEntAttr(TJGdata &)> last; // the attributes of the last entry of the kind
    std::function<std::int32_t(TJGdata &)> count;
};

TEST(AppendWithAttr, PutsTheGivenRecordOnTheAppendedEntity) {
    const std::vector<OverloadCase> cases = {
        {"A_Line", [](TJGdata &g, TJwwEntAttr a) { g.A_Line(a, 0, 0, 1, 0); },
         [](TJGdata &g) { return g.EntLine[g.EntLineN - 1].att; },
         [](TJGdata &g) { return g.EntLineN; }},
        {"A_Ten", [](TJGdata &g, TJwwEntAttr a) { g.A_Ten(a, 0, 0); },
         [](TJGdata &g) { return g.EntPnt[g.EntPntN - 1].att; },
         [](TJGdata &g) { return g.EntPntN; }},
        {"A_Mark", [](TJGdata &g, TJwwEntAttr a) { g.A_Mark(a, 0, 0, 1, 0, 1); },
         [](TJGdata &g) { return g.EntMark[g.EntMarkN - 1].att; },
         [](TJGdata &g) { return g.EntMarkN; }},
        {"A_Circle", [](TJGdata &g, TJwwEntAttr a) { g.A_Circle(a, 0, 0, 1); },
         [](TJGdata &g) { return g.EntCirc[g.EntCircN - 1].att; },
         [](TJGdata &g) { return g.EntCircN; }},
        {"A_Arc", [](TJGdata &g, TJwwEntAttr a) { g.A_Arc(a, 0, 0, 1, 0, 90, 1, 0); },
         [](TJGdata &g) { return g.EntArc[g.EntArcN - 1].att; },
         [](TJGdata &g) { return g.EntArcN; }},
        {"A_Text", [](TJGdata &g, TJwwEntAttr a) { g.A_Text(a, 0, 0, 0, 1, 0, u"t"); },
         [](TJGdata &g) { return g.EntText[g.EntTextN - 1].att; },
         [](TJGdata &g) { return g.EntTextN; }},
        {"A_Dim", [](TJGdata &g, TJwwEntAttr a) { g.A_Dim(a, 0, 0, 1, 0, 0, 0, 1, 0, u"d"); },
         [](TJGdata &g) { return g.EntDim[g.EntDimN - 1].att; },
         [](TJGdata &g) { return g.EntDimN; }},
        {"A_Solid2", [](TJGdata &g, TJwwEntAttr a) { g.A_Solid2(a, 0, 0, 1, 0); },
         [](TJGdata &g) { return g.EntSld2[g.EntSld2N - 1].att; },
         [](TJGdata &g) { return g.EntSld2N; }},
        {"A_Solid3", [](TJGdata &g, TJwwEntAttr a) { g.A_Solid3(a, 0, 0, 1, 0, 0, 1); },
         [](TJGdata &g) { return g.EntSld3[g.EntSld3N - 1].att; },
         [](TJGdata &g) { return g.EntSld3N; }},
        {"A_Solid4", [](TJGdata &g, TJwwEntAttr a) { g.A_Solid4(a, 0, 0, 1, 0, 1, 1, 0, 1); },
         [](TJGdata &g) { return g.EntSld4[g.EntSld4N - 1].att; },
         [](TJGdata &g) { return g.EntSld4N; }},
        {"A_Solid4 reduced to a triangle",
         [](TJGdata &g, TJwwEntAttr a) { g.A_Solid4(a, 0, 0, 1, 0, 1, 1, 1, 1); },
         [](TJGdata &g) { return g.EntSld3[g.EntSld3N - 1].att; },
         [](TJGdata &g) { return g.EntSld3N; }},
        {"A_SolidC", [](TJGdata &g, TJwwEntAttr a) { g.A_SolidC(a, 0, 0, 1, 1, 0, 0, 90, 0); },
         [](TJGdata &g) { return g.EntSldC[g.EntSldCN - 1].att; },
         [](TJGdata &g) { return g.EntSldCN; }},
        {"A_SolidD", [](TJGdata &g, TJwwEntAttr a) { g.A_SolidD(a, 0, 0, 1, 1, 0, 0, 90, 0); },
         [](TJGdata &g) { return g.EntSldE[g.EntSldEN - 1].att; },
         [](TJGdata &g) { return g.EntSldEN; }},
        {"A_SolidO", [](TJGdata &g, TJwwEntAttr a) { g.A_SolidO(a, 0, 0, 2, 1, 0, 0, 90, 1); },
         [](TJGdata &g) { return g.EntSldO[g.EntSldON - 1].att; },
         [](TJGdata &g) { return g.EntSldON; }},
        {"A_SolidG", [](TJGdata &g, TJwwEntAttr a) { g.A_SolidG(a, 0, 0, 2, 1, 0, 0, 90, 1); },
         [](TJGdata &g) { return g.EntSldG[g.EntSldGN - 1].att; },
         [](TJGdata &g) { return g.EntSldGN; }},
    };
    for (const OverloadCase &c : cases) {
        TJGdata g;
        SetWorkingState(g);
        // Gives texts a working colour of 3, which is in neither kWorking nor kGiven, so an
        // overload that left the text type's colour in the record would be noticed.
        g.A_Mjs(0, 1, 1, 1, 3, 0);
        c.append(g, kWorking); // an earlier entity of the kind, which must stay as it is
        // kGiven differs from kWorking in each of its seven fields, so a field left at its working
        // value cannot go unnoticed.
        c.append(g, kGiven);
        // Must hold before the last entry is read, since last() indexes the table with the count
        // minus one.
        ASSERT_EQ(c.count(g), 2) << c.name;
        EXPECT_EQ(c.last(g), kGiven) << c.name;
        EXPECT_EQ(g.EntN, 2) << c.name;
    }
}

// The explicit record must reach an entity only if one was appended. Were it put on the last entry
// regardless, the refused calls here would overwrite the attributes of the earlier line, two-point
// solid and triangle.
TEST(AppendWithAttr, ARefusedEntityLeavesTheLastEntryAlone) {
    TJGdata g;
    g.A_Line(0, 0, 1, 0);
    g.A_Line(kGiven, 5, 5, 5, 5);
    g.A_Solid2(0, 0, 1, 0);
    g.A_Solid2(kGiven, 2, 2, 2, 2);
    // Needed for the next call: a quadrilateral can end up as a triangle, so its refusal must also
    // leave the last entry of the triangle table alone.
    g.A_Solid3(0, 0, 1, 0, 0, 1);
    g.A_Solid4(kGiven, 0, 0, 1, 0, 0, 0, 0, 1); // P3 on P1: nothing
    ASSERT_EQ(g.EntN, 3);
    // The defaults of a new object: colour 1 and line type 1, the rest 0.
    const TJwwEntAttr working{0, 0, 0, 1, 1, 0, 0};
    EXPECT_EQ(g.EntLine[0].att, working);
    EXPECT_EQ(g.EntSld2[0].att, working);
    EXPECT_EQ(g.EntSld3[0].att, working);
}

// The record wins over the point colour 8 and over colour 9 of text type 4: all three entities
// carry 13. The type itself is still the working one, so cn stays 4.
TEST(AppendWithAttr, PointColourAndTextColourComeFromTheRecord) {
    TJGdata g;
    g.A_PCol(8, 0);
    g.Mojisyu[4].C = 9;
    g.A_Mjs(4, 0, 0, 0, 0, 0);
    g.A_Ten(kGiven, 0, 0);
    g.A_Mark(kGiven, 0, 0, 1, 0, 1);
    g.A_Text(kGiven, 0, 0, 0, 1, 0, u"t");
    EXPECT_EQ(g.EntPnt[0].att.Col, 13);
    EXPECT_EQ(g.EntMark[0].att.Col, 13);
    EXPECT_EQ(g.EntText[0].att.Col, 13);
    EXPECT_EQ(g.EntText[0].cn, 4);
}

// The record replaces the attributes only. The fill colour has no place in it and still comes from
// A_SCol, so it has to be set before the call.
TEST(AppendWithAttr, SolidsKeepTheWorkingSolidColour) {
    TJGdata g;
    g.A_SCol(0xABCDEF);
    g.A_Solid2(kGiven, 0, 0, 1, 0);
    g.A_SolidO(kGiven, 0, 0, 2, 1, 0, 0, 90, 1);
    EXPECT_EQ(g.EntSld2[0].Color, 0xABCDEF);
    EXPECT_EQ(g.EntSldO[0].Color, 0xABCDEF);
    EXPECT_EQ(g.EntSldO[0].att, kGiven);
}

// Differs from the A_Text overload, where the record's colour wins for a numbered type as well.
// Here type 5 keeps its 9 for the value, and the free type takes 13 from the record; the dimension
// itself and its line get the record unchanged in both cases.
TEST(AppendWithAttr, DimensionValueKeepsItsTextTypesColour) {
    struct Case {
        std::int32_t mjs;
        std::int32_t expectedTextCol;
    };
    // Type 5 has colour 9 in the table; the free type's colour 3 gives way to the record's.
    const Case cases[] = {{5, 9}, {0, kGiven.Col}};
    for (const Case &c : cases) {
        TJGdata g;
        g.Mojisyu[5].C = 9;
        g.A_Mjs(c.mjs, 1, 1, 1, 3, 0);
        g.A_Dim(kGiven, 0, 0, 1, 0, 0, 0, 1, 0, u"d");
        ASSERT_EQ(g.EntDimN, 1);
        const TJwwEntDim &d = g.EntDim[0];
        EXPECT_EQ(d.att, kGiven) << "type " << c.mjs;
        EXPECT_EQ(d.lin.att, kGiven) << "type " << c.mjs;
        TJwwEntAttr textAtt = kGiven;
        textAtt.Col = c.expectedTextCol;
        EXPECT_EQ(d.txt.att, textAtt) << "type " << c.mjs;
    }
}

// The record has to follow the entity into the triangle table, and the index must name the kind
// that was really appended.
TEST(AppendWithAttr, QuadrilateralReducedToATriangleAppendsNoQuadrilateral) {
    TJGdata g;
    g.A_Solid4(kGiven, 0, 0, 1, 0, 1, 1, 1, 1);
    EXPECT_EQ(g.EntSld4N, 0);
    ASSERT_EQ(g.EntSld3N, 1);
    EXPECT_EQ(g.EntSld3[0].att, kGiven);
    EXPECT_EQ(g.EntNo[0].yn, kJwwSolid3);
}

TEST(Append, AppendedEntitiesAreWrittenBackLikeReadOnes) {
    TJGdata g;
    g.A_LGrp(2);
    g.A_Col(3, 0);
    g.A_Attr(1);
    g.A_Line(0, 0, 1, 0);
    g.A_Attr(0);
    g.A_SCol(255);
    g.A_Col(10, 0);
    g.A_Solid2(0, 0, 1, 1);
    g.S_Init();
    EXPECT_TRUE(g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"lg2", "ly0", "lc3", "lt1", "z1", "0 0 1 0",
                                                      "lc10 255", "sl 0 0 1 1", "lg0", "ly0"}));
}

} // namespace
