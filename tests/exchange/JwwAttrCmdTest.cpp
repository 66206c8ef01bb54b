// Attribute commands: the lines they write, the change rule with its resend flags, and their side
// effects on the working state.

#include <cstdint>

#include <limits>

#include <gtest/gtest.h>

#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/TestAccess.h"

using A = TJGdataTestAccess;

namespace {

// Kept as a narrow string so that it can be joined into an expected line; U16 turns it into the
// form S_Font takes.
const std::string kDefaultFont = "<ＭＳ ゴシック>";

// The host state that the commands fall back on: colour 5, line type 7, width 3, free text type
// 2.5 x 3.5 with spacing 0.5 and colour 4, font "<Arial>", and a width record seen.
void HostState(TJGdata &g) {
    g.CurCol = 5;
    // Many expected lines below are built from these numbers (lc5, lt7, lw3, pn5, cn0 2.5 3.5 0.5
    // 4), so changing one here changes the expectations of each test that passes HostState.
    g.CurLtp = 7;
    g.CurWid = 3;
    // Type 0 is the free type, so a fallback to the host's text type also takes the four size
    // values that follow. A numbered type here would make them irrelevant.
    g.CurMjs = 0;
    g.CurMjsW = 2.5;
    g.CurMjsH = 3.5;
    g.CurMjsD = 0.5;
    g.CurMjsC = 4;
    g.CurFont = u"<Arial>";
    // Without this flag S_Wid writes nothing, whatever width it is given.
    g.WidF = true;
}

} // namespace

// Most of the values are 0 or 1, which could equal what the state already holds. The first pass
// must still write each of them, because S_Init marks them as due, and the second pass must write
// none.
TEST(AttrCmd, EveryCommandIsSentOnceAfterInitWhateverItsValue) {
    TJGdata g;
    HostState(g);
    // Runs after HostState, and the expected lw0 shows that the width record flag survives it.
    g.S_Init();
    for (int pass = 0; pass < 2; ++pass) {
        g.S_LGrp(0);
        g.S_Lay(0);
        g.S_Col(1, 0);
        g.S_Ltp(1, 0);
        g.S_Wid(0);
        g.S_Mjs(1, 0, 0, 0, 0, 0);
        g.S_Mbs(0);
        g.S_Font(U16(kDefaultFont));
        g.S_PCol(1, 0);
    }
    // Stays outside the loop because a solid colour moves the working line colour to 10. Inside
    // it, S_Col(1, 0) in the second pass would be a real change and write lc1 again.
    g.S_SCol(0);
    // Nine lines from the first pass in call order, nothing from the second, then the solid
    // colour.
    EXPECT_EQ(SentLines(g),
              (std::vector<std::string>{"lg0", "ly0", "lc1", "lt1", "lw0", "cn1", "cc0",
                                        "cn\"$" + kDefaultFont, "pn1", "lc10 0"}));
}

// Digits are upper case without padding, and no range is enforced. A negative number appears as
// its 32-bit two's complement pattern, so -16 becomes FFFFFFF0.
TEST(AttrCmd, LayerGroupAndLayerAreHexadecimal) {
    ExpectLines({
        {"0", [](TJGdata &g) { g.S_LGrp(0), g.S_Lay(0); }, {"lg0", "ly0"}},
        {"10 and 15", [](TJGdata &g) { g.S_LGrp(10), g.S_Lay(15); }, {"lgA", "lyF"}},
        {"16", [](TJGdata &g) { g.S_LGrp(16); }, {"lg10"}},
        {"255", [](TJGdata &g) { g.S_Lay(255); }, {"lyFF"}},
        {"-1", [](TJGdata &g) { g.S_LGrp(-1); }, {"lgFFFFFFFF"}},
        {"-16", [](TJGdata &g) { g.S_Lay(-16); }, {"lyFFFFFFF0"}},
        {"lowest", [](TJGdata &g) { g.S_Lay(INT32_MIN); }, {"ly80000000"}},
    });
}

TEST(AttrCmd, LayerGroupLineRearmsTheLayer) {
    // Each row starts from its own freshly initialised state: the second row ends at group 2 and
    // layer 3, yet the third still expects both lines for those same values.
    ExpectLines({
        {"repeat sends nothing",
         [](TJGdata &g) { g.S_LGrp(0), g.S_Lay(0), g.S_LGrp(0), g.S_Lay(0); },
         {"lg0", "ly0"}},
        {"new group resends the same layer once",
         [](TJGdata &g) { g.S_LGrp(1), g.S_Lay(3), g.S_LGrp(2), g.S_Lay(3), g.S_Lay(3); },
         {"lg1", "ly3", "lg2", "ly3"}},
        {"unchanged group does not rearm",
         [](TJGdata &g) { g.S_LGrp(2), g.S_Lay(3), g.S_LGrp(2), g.S_Lay(3); },
         {"lg2", "ly3"}},
        {"layer alone changes",
         [](TJGdata &g) { g.S_Lay(3), g.S_Lay(4), g.S_Lay(4); },
         {"ly3", "ly4"}},
    });
}

// Mode 1 reads the number as a list position, and the change rule looks at the mapped result.
// S_Col(0, 1) becomes the host's 5, so S_Col(5, 0) and S_Col(-2, 1) after it are repeats and write
// nothing. Line type positions map in the same way, 10 to 11 and 19 to 31, and position 0 of the
// point colour also gives the host's colour 5.
TEST(AttrCmd, ColourLineTypeAndPointColour) {
    ExpectLines(
        {
            {"colour twice", [](TJGdata &g) { g.S_Col(3, 0), g.S_Col(3, 0); }, {"lc3"}},
            {"list position 0 is the host's colour, compared after mapping",
             [](TJGdata &g) { g.S_Col(0, 1), g.S_Col(5, 0), g.S_Col(-2, 1); },
             {"lc5"}},
            {"list position 10 is colour 101", [](TJGdata &g) { g.S_Col(10, 1); }, {"lc101"}},
            {"no range check on colour",
             [](TJGdata &g) { g.S_Col(-4, 0), g.S_Col(500, 0); },
             {"lc-4", "lc500"}},
            {"mode other than 1 takes the code as it is",
             [](TJGdata &g) { g.S_Col(10, 2); },
             {"lc10"}},
            {"line type list positions",
             [](TJGdata &g) { g.S_Ltp(10, 1), g.S_Ltp(19, 1), g.S_Ltp(0, 1), g.S_Ltp(7, 0); },
             {"lt11", "lt31", "lt7"}},
            {"point colour",
             [](TJGdata &g) { g.S_PCol(2, 0), g.S_PCol(2, 0), g.S_PCol(0, 1); },
             {"pn2", "pn5"}},
        },
        HostState);
}

TEST(AttrCmd, WidthOnlyAfterAWidthRecord) {
    // HostState is left out on purpose, so no width record has been seen and even the first call
    // after initialisation stays silent.
    ExpectLines({
        {"no width record", [](TJGdata &g) { g.S_Wid(5), g.S_Wid(-1), g.S_Wid(0); }, {}},
    });
    // Widths 0 to 30000 are kept and -1 selects the host's width. Other values become 0 before the
    // comparison, so 30001 after 30000 writes lw0.
    ExpectLines(
        {
            {"plain and repeated",
             [](TJGdata &g) { g.S_Wid(5), g.S_Wid(5), g.S_Wid(6); },
             {"lw5", "lw6"}},
            {"-1 is the host's width", [](TJGdata &g) { g.S_Wid(-1), g.S_Wid(3); }, {"lw3"}},
            {"limits", [](TJGdata &g) { g.S_Wid(30000), g.S_Wid(30001); }, {"lw30000", "lw0"}},
            {"other negatives are 0", [](TJGdata &g) { g.S_Wid(7), g.S_Wid(-2); }, {"lw7", "lw0"}},
        },
        HostState);
}

// Type 0 is free and carries its sizes, 1 to 10 are numbered, and anything else falls back to the
// host's type. Both 11 and -1 therefore resolve to the same free type, and the second call is a
// repeat despite its different arguments.
TEST(AttrCmd, TextTypeNumberedAndFree) {
    ExpectLines(
        {
            {"numbered type ignores the free size",
             [](TJGdata &g) { g.S_Mjs(3, 1, 1, 1, 1, 0), g.S_Mjs(3, 9, 9, 9, 9, 0); },
             {"cn3"}},
            {"free type with equal values once",
             [](TJGdata &g) { g.S_Mjs(0, 2.5, 2.5, 0.5, 3, 0), g.S_Mjs(0, 2.5, 2.5, 0.5, 3, 0); },
             {"cn0 2.5 2.5 0.5 3"}},
            {"free type: each of the four values counts",
             [](TJGdata &g) {
                 // Each call differs from the one before in exactly one value, in the order width,
                 // height, spacing, colour, and the last is a plain repeat. A comparison that
                 // skipped one of the four would lose one line.
                 g.S_Mjs(0, 2, 3, 0, 1, 0);
                 g.S_Mjs(0, 3, 3, 0, 1, 0); // width only
                 g.S_Mjs(0, 3, 2, 0, 1, 0); // height only
                 g.S_Mjs(0, 3, 2, 0.5, 1, 0);
                 g.S_Mjs(0, 3, 2, 0.5, 7, 0);
                 g.S_Mjs(0, 3, 2, 0.5, 7, 0);
             },
             {"cn0 2 3 0 1", "cn0 3 3 0 1", "cn0 3 2 0 1", "cn0 3 2 0.5 1", "cn0 3 2 0.5 7"}},
            {"free colour as a list position",
             [](TJGdata &g) { g.S_Mjs(0, 3, 3, 0, 10, 1); },
             {"cn0 3 3 0 101"}},
            {"out of range is the host's free type with its size",
             [](TJGdata &g) { g.S_Mjs(11, 9, 9, 9, 9, 0), g.S_Mjs(-1, 1, 1, 1, 1, 0); },
             {"cn0 2.5 3.5 0.5 4"}},
            {"type change back and forth",
             [](TJGdata &g) { g.S_Mjs(2, 0, 0, 0, 0, 0), g.S_Mjs(10, 0, 0, 0, 0, 0); },
             {"cn2", "cn10"}},
        },
        HostState);
    ExpectLines({
        {"out of range with a numbered host type",
         [](TJGdata &g) {
             // The host type is set inside the row because no HostState is passed. Being numbered,
             // it is written without sizes, and the 9s are dropped.
             g.CurMjs = 4;
             g.S_Mjs(12, 9, 9, 9, 9, 0);
         },
         {"cn4"}},
        {"out of range while the host's own type is out of range too: nothing, state kept",
         [](TJGdata &g) {
             // The fallback is tried once: 13 leads to the host's 12, which is no valid type
             // either, so no line is written.
             g.CurMjs = 12;
             g.S_Mjs(13, 9, 9, 9, 9, 0);
             g.S_Mjs(-1, 9, 9, 9, 9, 0);
             g.S_Mjs(1, 0, 0, 0, 0, 0); // still due: the flag set by S_Init was not cleared
         },
         {"cn1"}},
    });
}

// A numbered type replaces only the type number in the working state. The 9s passed with type 6
// are not stored, so 5, 4, 1 and 3 from the earlier free type remain.
TEST(AttrCmd, NumberedTextTypeKeepsTheFreeWorkingValues) {
    TJGdata g;
    g.S_Init();
    g.S_Mjs(0, 5, 4, 1, 3, 0);
    g.S_Mjs(6, 9, 9, 9, 9, 0);
    EXPECT_EQ(A::w_Mjs(g), 6);
    EXPECT_EQ(A::w_MjsW(g), 5);
    EXPECT_EQ(A::w_MjsH(g), 4);
    EXPECT_EQ(A::w_MjsD(g), 1);
    EXPECT_EQ(A::w_MjsC(g), 3);
    g.S_Mjs(0, 5, 4, 1, 3, 0); // back to the free type: due by the type number alone
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"cn0 5 4 1 3", "cn6", "cn0 5 4 1 3"}));
}

TEST(AttrCmd, TextCodeAndFont) {
    // Text codes 0 to 8 are kept and others become 0 before the comparison. That is why S_Mbs(-1)
    // writes cc0 after 8, while S_Mbs(9) after a sent 0 writes nothing.
    ExpectLines(
        {
            {"text code range",
             [](TJGdata &g) { g.S_Mbs(9), g.S_Mbs(4), g.S_Mbs(8), g.S_Mbs(-1); },
             {"cc0", "cc4", "cc8", "cc0"}},
            {"out-of-range code equals the sent 0",
             [](TJGdata &g) { g.S_Mbs(0), g.S_Mbs(9); },
             {"cc0"}},
            {"font with spaces",
             [](TJGdata &g) { g.S_Font(u"<ＭＳ 明朝>"), g.S_Font(u"<ＭＳ 明朝>"); },
             {"cn\"$<ＭＳ 明朝>"}},
            {"empty and <> are the host's font",
             [](TJGdata &g) { g.S_Font(u""), g.S_Font(u"<>"), g.S_Font(u"<Arial>"); },
             {"cn\"$<Arial>"}},
            {"names compare case-sensitively",
             [](TJGdata &g) { g.S_Font(u"<arial>"), g.S_Font(u"<Arial>"); },
             {"cn\"$<arial>", "cn\"$<Arial>"}},
        },
        HostState);
}

// No HostState here, so the fallback for a missing name yields an empty name again. The line is
// due through the flag set by S_Init, and "<>" then resolves to the same stored name and is a
// repeat.
TEST(AttrCmd, EmptyFontWithEmptyHostFontIsSentOnceAndStored) {
    TJGdata g;
    g.S_Init();
    g.S_Font(u"");
    g.S_Font(u"<>");
    EXPECT_EQ(SentLines(g), std::vector<std::string>{"cn\"$"});
    EXPECT_EQ(A::w_Font(g), u"");
    EXPECT_FALSE(A::w_FlgFont(g));
}

TEST(AttrCmd, SolidColourGoesWithLineColourTen) {
    // The components pack as red + 256 * green + 65536 * blue: (1, 2, 3) gives 1 + 512 + 196608 =
    // 197121. A component outside 0 to 255 counts as 0, so (1, 2, 256) gives 513. A packed value
    // above 16777215 or below 0 also becomes 0, which makes S_SCol(-1) a repeat of the call before
    // it.
    ExpectLines({
        {"solid colour after an ordinary colour, same RGB",
         [](TJGdata &g) { g.S_Col(3, 0), g.S_SCol(0), g.S_Col(3, 0); },
         {"lc3", "lc10 0", "lc3"}},
        {"repeated solid colour",
         [](TJGdata &g) { g.S_SCol(255), g.S_SCol(255), g.S_SCol(256); },
         {"lc10 255", "lc10 256"}},
        {"range",
         [](TJGdata &g) { g.S_SCol(16777215), g.S_SCol(16777216), g.S_SCol(-1); },
         {"lc10 16777215", "lc10 0"}},
        {"components",
         [](TJGdata &g) { g.S_SColRGB(255, 0, 0), g.S_SColRGB(1, 2, 3); },
         {"lc10 255", "lc10 197121"}},
        {"component out of range is 0",
         [](TJGdata &g) { g.S_SColRGB(1, 2, 256), g.S_SColRGB(-1, 2, 0); },
         {"lc10 513", "lc10 512"}},
        {"line colour 10 sent by S_Col stands for the solid colour last written",
         [](TJGdata &g) { g.S_Col(10, 0), g.S_SCol(0), g.S_SCol(1); },
         {"lc10", "lc10 1"}},
        {"line colour 10 already written",
         [](TJGdata &g) { g.S_SCol(7), g.S_Col(10, 0); },
         {"lc10 7"}},
        {"RGB and packed forms agree",
         [](TJGdata &g) { g.S_SColRGB(0, 0, 1), g.S_SCol(65536); },
         {"lc10 65536"}},
    });
}

TEST(AttrCmd, SolidColourSetsTheWorkingLineColour) {
    TJGdata g;
    g.S_Init();
    g.S_SColRGB(0, 128, 0);
    // Green 128 packs to 128 * 256 = 32768.
    EXPECT_EQ(A::w_SlCol(g), 32768);
    // The solid colour line is also a line colour command, so it must store 10 and clear the line
    // colour flag; otherwise a following S_Col(10, 0) would write a second line.
    EXPECT_EQ(A::w_Col(g), 10);
    EXPECT_FALSE(A::w_FlgCol(g));
    EXPECT_FALSE(A::w_FlgSCol(g));
    g.S_Col(1, 0);
    EXPECT_EQ(A::w_Col(g), 1);
    // Going back to an ordinary line colour does not set the solid colour flag again.
    EXPECT_FALSE(A::w_FlgSCol(g));
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"lc10 32768", "lc1"}));
}

// Bits 1, 2, 4, 8 and 16 stand for z1 to z5, and z4 is left out when z5 is set: 24 is 8 + 16 and
// gives z5 alone. There is no change rule here, so a repeated call repeats its lines.
TEST(AttrCmd, AttributeFlagsAreWrittenOnEveryCall) {
    ExpectLines({
        {"0 writes nothing", [](TJGdata &g) { g.S_Attr(0); }, {}},
        {"24: z5 wins over z4", [](TJGdata &g) { g.S_Attr(24); }, {"z5"}},
        {"31", [](TJGdata &g) { g.S_Attr(31); }, {"z1", "z2", "z3", "z5"}},
        {"8", [](TJGdata &g) { g.S_Attr(8); }, {"z4"}},
        {"higher bits ignored", [](TJGdata &g) { g.S_Attr(32 | 64 | 2); }, {"z2"}},
        {"twice", [](TJGdata &g) { g.S_Attr(4), g.S_Attr(4); }, {"z3", "z3"}},
        {"flags", [](TJGdata &g) { g.S_Attr(true, false, false, true, false); }, {"z1", "z4"}},
        {"flags, z5 wins",
         [](TJGdata &g) { g.S_Attr(false, false, true, true, true); },
         {"z3", "z5"}},
        {"integers, non-zero is set", [](TJGdata &g) { g.S_Attr(0, 2, 0, 0, -1); }, {"z2", "z5"}},
        {"integers, all", [](TJGdata &g) { g.S_Attr(1, 1, 1, 1, 0); }, {"z1", "z2", "z3", "z4"}},
    });
}

// The working state holds the resolved values, not the arguments: line type position 12 is stored
// as 13, and width 30001 as 0.
TEST(AttrCmd, WorkingStateFollowsTheWrittenLines) {
    TJGdata g;
    HostState(g);
    g.S_Init();
    // The group has to come before the layer. A written group line makes the layer due again, so
    // in the other order the layer flag would still be set at the end.
    g.S_LGrp(4);
    g.S_Lay(9);
    g.S_Col(0, 1);
    g.S_Ltp(12, 1);
    g.S_Wid(30001);
    g.S_Mbs(3);
    g.S_PCol(6, 0);
    EXPECT_EQ(A::w_LGrp(g), 4);
    EXPECT_EQ(A::w_Lay(g), 9);
    EXPECT_EQ(A::w_Col(g), 5);
    EXPECT_EQ(A::w_Ltp(g), 13);
    EXPECT_EQ(A::w_Wid(g), 0);
    EXPECT_EQ(A::w_Mbs(g), 3);
    EXPECT_EQ(A::w_PtCol(g), 6);
    // Each written line must clear its own flag, or the next equal call would send the line again.
    for (bool *flag : {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g),
                       &A::w_FlgWid(g), &A::w_FlgMbs(g), &A::w_FlgPCol(g)})
        EXPECT_FALSE(*flag);
}

// A free text size that is not finite writes nothing and changes nothing: the next finite one is
// still due. A numbered type does not use the sizes and is written whatever they are. The area
// alike.
TEST(AttrCmd, NonFiniteNumbersWriteNothing) {
    // NaN compares unequal even to itself, so a stored NaN would look like a change on each later
    // call.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    ExpectLines({
        {"free size: width, height or spacing",
         [](TJGdata &g) {
             // One kind of non-finite value per position: NaN as width, infinity as height, minus
             // infinity as spacing.
             g.S_Mjs(0, nan, 2, 0, 1, 0), g.S_Mjs(0, 2, inf, 0, 1, 0), g.S_Mjs(0, 2, 2, -inf, 1, 0);
         },
         {}},
        {"the next finite one is due",
         [](TJGdata &g) { g.S_Mjs(0, nan, 2, 0, 1, 0), g.S_Mjs(0, 2, 2, 0, 1, 0); },
         {"cn0 2 2 0 1"}},
        {"a numbered type", [](TJGdata &g) { g.S_Mjs(3, nan, inf, nan, 1, 0); }, {"cn3"}},
        {"the area",
         [](TJGdata &g) {
             g.AreaX2 = nan;
             g.S_Area();
             // X2 is made finite again first, so that the second call depends on Y1 alone.
             g.AreaX2 = 0, g.AreaY1 = -inf;
             g.S_Area();
         },
         {}},
    });
}
