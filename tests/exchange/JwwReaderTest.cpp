// The reader's non-entity records: header values, layer names and states, the attribute records
// with their first-time rule, the polyline and dimension context, and the indicated points.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/exchange/JwwReadHelpers.h"

namespace {

// Takes UTF-8 and gives the UTF-16 that the readers' lines are made of, so that Counted can build
// its line with std::to_string, which gives narrow strings only.
std::u16string U(const std::string &utf8) {
    return os::Utf8ToUtf16(utf8);
}

// "KEY 1 2 ... count" as one line.
std::u16string Counted(const std::string &key, int count) {
    std::string line = key;
    // Each number equals its place on the line, so an expected value also names the field it came
    // from: for "hs" with 16 numbers, LGrpScale[15] must be 16.
    for (int k = 1; k <= count; ++k)
        line += " " + std::to_string(k);
    return U(line);
}

// A record with too few numbers is ignored as a whole: "hs" with fifteen 50s leaves LGrpScale[0]
// at 1, and "hzs 420" leaves 1189. Numbers past the last one needed do no harm, as "hrgb" with 398
// shows. "hk" differs: without a usable number it stores 0. LGrpScale and RGB count from 0,
// Mojisyu from 1. Since 1 is also what an ignored "hs" leaves in LGrpScale[0], it is the case for
// index 15 that shows the record was stored.
TEST(JwwReaderTest, HeaderRecordsStoreTheirNumbers) {
    const ValueCase cases[] = {
        {{u"hk 30.5"}, PROBE(g.Jikukaku), 30.5},
        {{u"hk"}, PROBE(g.Jikukaku), 0},
        {{u"hk abc"}, PROBE(g.Jikukaku), 0},
        {{Counted("hs", 16)}, PROBE(g.LGrpScale[0]), 1},
        {{Counted("hs", 16)}, PROBE(g.LGrpScale[15]), 16},
        {{u"hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50"}, PROBE(g.LGrpScale[0]), 1},
        {{u"hzs 420 297"}, PROBE(g.ZumenXsize), 420},
        {{u"hzs 420 297"}, PROBE(g.ZumenYsize), 297},
        {{u"hzs 420"}, PROBE(g.ZumenXsize), 1189},
        {{Counted("hcw", 10)}, PROBE(g.Mojisyu[1].W), 1},
        {{Counted("hcw", 10)}, PROBE(g.Mojisyu[10].W), 10},
        {{Counted("hch", 10)}, PROBE(g.Mojisyu[4].H), 4},
        {{Counted("hcd", 10)}, PROBE(g.Mojisyu[7].D), 7},
        {{Counted("hcc", 10)}, PROBE(g.Mojisyu[9].C), 9},
        {{Counted("hcc", 10)}, PROBE(g.Mojisyu[9].H), 3},
        {{Counted("hcw", 9)}, PROBE(g.Mojisyu[1].W), 3},
        {{u"bz"}, PROBE(g.Zusun), 1},
        {{u"bz 1 2"}, PROBE(g.Zusun), 1},
        {{u"hn -10 -20 30 40"}, PROBE(g.AreaX1), -10},
        {{u"hn -10 -20 30 40"}, PROBE(g.AreaY2), 40},
        {{Counted("hrgb", 8)}, PROBE(g.RGB[0]), 1},
        {{Counted("hrgb", 7)}, PROBE(g.RGB[0]), 0},
        {{Counted("hrgb", 356)}, PROBE(g.RGB[355]), 356},
        {{Counted("hrgb", 398)}, PROBE(g.RGB[355]), 356},
    };
    ExpectValues(cases);
}

// The "pl" comes first, so that any of the header records after it could close the polyline; the
// flag must still be set at the end, and none of their numbers may have become an entity.
TEST(JwwReaderTest, HeaderRecordsLeaveTheAttributeStateAlone) {
    auto g = ParseLines({u"pl", Counted("hs", 16), u"hk 1", u"bz", u"hzs 1 2"});
    EXPECT_TRUE(Access::w_CrvFl(*g));
    EXPECT_EQ(g->EntN, 0);
}

// Spaces inside the name are kept and those before the keyword skipped, but the keyword must not
// follow other fields, as in "hk 1 file=x". With a quote ahead of it the line still gives a name,
// though one that does not start right after the equals sign: the result is "e=x", not "x".
TEST(JwwReaderTest, TheFileNameIsEverythingAfterItsKeyword) {
    const TextCase cases[] = {
        {{u"file=C:\\jww\\a b.jww"}, TEXT_PROBE(g.ZumenFile), u"C:\\jww\\a b.jww"},
        {{u"  file=x.jww"}, TEXT_PROBE(g.ZumenFile), u"x.jww"},
        {{u"file="}, TEXT_PROBE(g.ZumenFile), u""},
        {{u"ab\"file=x"}, TEXT_PROBE(g.ZumenFile), u"e=x"},
        {{u"hk 1 file=x"}, TEXT_PROBE(g.ZumenFile), u""},
    };
    ExpectTexts(cases);
}

// The working values w_LGrp and w_Lay follow every record, while CurLGrp and CurLay keep the first
// one: "lg7" then "lg2" leaves CurLGrp at 7. A missing digit or one that is not hexadecimal gives
// 0 and does not keep the earlier 7. LayStat is one flat table of group * 16 + layer, so "lg3" and
// "ly4" meet at 52, and "lgF" and "lyF" at its last entry, 255. Both records also close an open
// polyline.
TEST(JwwReaderTest, LayerGroupAndLayerAreOneHexadecimalDigit) {
    const ValueCase cases[] = {
        {{u"lgF 1"}, PROBE(Access::w_LGrp(g)), 15},
        {{u"lgF 1"}, PROBE(g.LGrpStat[15]), 1},
        {{u"lgF 1"}, PROBE(g.CurLGrp), 15},
        {{u"lga"}, PROBE(Access::w_LGrp(g)), 10},
        {{u"lg7", u"lgz"}, PROBE(Access::w_LGrp(g)), 0},
        {{u"lg7", u"lg"}, PROBE(Access::w_LGrp(g)), 0},
        {{u"lg7", u"lg2"}, PROBE(g.CurLGrp), 7},
        {{u"lg3"}, PROBE(g.LGrpStat[3]), 0},
        {{u"lg3 2"}, PROBE(g.LGrpStat[3]), 2},
        {{u"lg3", u"ly4 1"}, PROBE(g.LayStat[3 * 16 + 4]), 1},
        {{u"lg3", u"ly4 1"}, PROBE(g.CurLay), 4},
        {{u"lg3", u"lyE 1"}, PROBE(Access::w_Lay(g)), 14},
        {{u"ly1", u"ly2"}, PROBE(g.CurLay), 1},
        {{u"lgF", u"lyF 9"}, PROBE(g.LayStat[255]), 9},
        {{u"pl", u"lg1"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"pl", u"ly1"}, PROBE(Access::w_CrvFl(g)), 0},
    };
    ExpectValues(cases);
}

// After a quote the name is kept as written. Without one, a run of spaces shrinks to a single
// space, and a space between keyword and name stays as the first character of the name: "lgn 外壁 A"
// gives " 外壁 A".
TEST(JwwReaderTest, NamesBelongToTheLayerGroupAndLayerLastChosen) {
    const TextCase cases[] = {
        {{u"lg2", u"lgn\"外 壁"}, TEXT_PROBE(g.LGrpName[2]), u"外 壁"},
        {{u"lg2", u"lgn 外壁 A"}, TEXT_PROBE(g.LGrpName[2]), u" 外壁 A"},
        {{u"lg2", u"lgn外壁   A"}, TEXT_PROBE(g.LGrpName[2]), u"外壁 A"},
        {{u"lgn"}, TEXT_PROBE(g.LGrpName[0]), u""},
        {{u"lg2", u"ly5", u"lyn\"通り 芯"}, TEXT_PROBE(g.LayName[2 * 16 + 5]), u"通り 芯"},
        {{u"lgF", u"lyF", u"lynlast"}, TEXT_PROBE(g.LayName[255]), u"last"},
    };
    ExpectTexts(cases);
}

// Unlike "lg" and "ly", which choose a group or layer and close the polyline, the records that
// only name one must leave it open.
TEST(JwwReaderTest, NamesLeaveThePolylineOpen) {
    auto g = ParseLines({u"pl", u"lgn a", u"lyn b"});
    EXPECT_TRUE(Access::w_CrvFl(*g));
}

// The Cur fields hold the first record of their kind and the w_ fields the latest, so "lc5" then
// "lc7" gives 5 and 7. The second number of "lc" counts only with colour 10, and a later "lc10"
// without it keeps the 255 set before. WidF tells that a width record was seen; a line type record
// does not set it.
TEST(JwwReaderTest, TheFirstRecordOfEachAttributeSetsTheCurrentAttribute) {
    const ValueCase cases[] = {
        {{u"lc5"}, PROBE(g.CurCol), 5},
        {{u"lc5", u"lc7"}, PROBE(g.CurCol), 5},
        {{u"lc5", u"lc7"}, PROBE(Access::w_Col(g)), 7},
        {{u"lc10 255"}, PROBE(Access::w_SlCol(g)), 255},
        {{u"lc10 255"}, PROBE(Access::w_Col(g)), 10},
        {{u"lc10 255", u"lc10"}, PROBE(Access::w_SlCol(g)), 255},
        {{u"lc5 255"}, PROBE(Access::w_SlCol(g)), 0},
        {{u"lcx"}, PROBE(g.CurCol), 0},
        {{u"lt3", u"lt4"}, PROBE(g.CurLtp), 3},
        {{u"lt3", u"lt4"}, PROBE(Access::w_Ltp(g)), 4},
        {{u"lw2", u"lw9"}, PROBE(g.CurWid), 2},
        {{u"lw2", u"lw9"}, PROBE(Access::w_Wid(g)), 9},
        {{u"lw2"}, PROBE(g.WidF), 1},
        {{u"lt2"}, PROBE(g.WidF), 0},
        {{u"pn6"}, PROBE(Access::w_PtCol(g)), 6},
        {{u"pl", u"lc1"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"pl", u"lt1"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"pl", u"lw1"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"pl", u"pn1"}, PROBE(Access::w_CrvFl(g)), 0},
    };
    ExpectValues(cases);
}

// Type 0 takes its size only when all four numbers are there; "cn0 4 5 0.5" leaves the width at 2.
// The first-time rule covers type and size together: once "cn3" has come, a later "cn0" changes
// the working size to 4 but leaves CurMjsW at 2. Choosing "cn7" afterwards does not undo the
// working size either.
TEST(JwwReaderTest, TextTypeRecordsCarryTheFreeSizeOnlyWithTypeZero) {
    const ValueCase cases[] = {
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(g.CurMjs), 0},
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(g.CurMjsW), 2.5},
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(g.CurMjsH), 2.5},
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(g.CurMjsD), 0.5},
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(g.CurMjsC), 3},
        {{u"cn0 2.5 2.5 0.5 3"}, PROBE(Access::w_MjsC(g)), 3},
        {{u"cn0 4 5 0.5"}, PROBE(g.CurMjs), 0},
        {{u"cn0 4 5 0.5"}, PROBE(g.CurMjsW), 2},
        {{u"cn0 4 5 0.5"}, PROBE(Access::w_MjsW(g)), 2},
        {{u"cn3 4 5 0.5 6"}, PROBE(g.CurMjsW), 2},
        {{u"cn3", u"cn0 4 5 0.5 6"}, PROBE(g.CurMjs), 3},
        {{u"cn3", u"cn0 4 5 0.5 6"}, PROBE(g.CurMjsW), 2},
        {{u"cn3", u"cn0 4 5 0.5 6"}, PROBE(Access::w_MjsW(g)), 4},
        {{u"cn3", u"cn0 4 5 0.5 6"}, PROBE(Access::w_Mjs(g)), 0},
        {{u"cn0 4 5 0.5 6", u"cn7"}, PROBE(Access::w_Mjs(g)), 7},
        {{u"cn0 4 5 0.5 6", u"cn7"}, PROBE(Access::w_MjsH(g)), 5},
        {{u"pl", u"cn1"}, PROBE(Access::w_CrvFl(g)), 0},
    };
    ExpectValues(cases);
}

// Just the first character after the keyword is looked at, so "cc12" is 1. A 9, a letter or
// nothing resets the code to 0, and the earlier 4 does not survive.
TEST(JwwReaderTest, TextCodeIsOneDigitFromZeroToEight) {
    const ValueCase cases[] = {
        {{u"cc4"}, PROBE(Access::w_Mbs(g)), 4},
        {{u"cc8"}, PROBE(Access::w_Mbs(g)), 8},
        {{u"cc4", u"cc9"}, PROBE(Access::w_Mbs(g)), 0},
        {{u"cc4", u"cc"}, PROBE(Access::w_Mbs(g)), 0},
        {{u"cc4", u"ccx"}, PROBE(Access::w_Mbs(g)), 0},
        {{u"cc12"}, PROBE(Access::w_Mbs(g)), 1},
        {{u"pl", u"cc1"}, PROBE(Access::w_CrvFl(g)), 0},
    };
    ExpectValues(cases);
}

// An empty name does not use up the first-time rule: after "cn$", Courier still becomes the
// current font. The quote is what lets a name hold a space; without it "ＭＳ 明朝" ends at "ＭＳ".
TEST(JwwReaderTest, TheFirstFontNameBecomesTheCurrentFont) {
    const TextCase cases[] = {
        {{u"cn\"$ＭＳ 明朝"}, TEXT_PROBE(g.CurFont), u"ＭＳ 明朝"},
        {{u"cn$ＭＳ 明朝"}, TEXT_PROBE(g.CurFont), u"ＭＳ"},
        {{u"cn$ＭＳ 明朝"}, TEXT_PROBE(Access::w_Font(g)), u"ＭＳ"},
        {{u"cn$Arial", u"cn$Courier"}, TEXT_PROBE(g.CurFont), u"Arial"},
        {{u"cn$Arial", u"cn$Courier"}, TEXT_PROBE(Access::w_Font(g)), u"Courier"},
        {{u"cn$", u"cn$Courier"}, TEXT_PROBE(g.CurFont), u"Courier"},
        {{u"cn$"}, TEXT_PROBE(Access::w_Font(g)), u""},
    };
    ExpectTexts(cases);
}

// Record n sets bit n - 1, so "z1" and "z5" give 1 + 16 = 17. The bits are combined, not summed: a
// second "z3" leaves 4. Numbers above 5 set nothing, and "z33" must not pass for "z3".
TEST(JwwReaderTest, AttributeBitsAddUpForTheNextEntity) {
    const ValueCase cases[] = {
        {{u"z3"}, PROBE(Access::w_Attr(g)), 4},
        {{u"z3", u"z3"}, PROBE(Access::w_Attr(g)), 4},
        {{u"z1", u"z5"}, PROBE(Access::w_Attr(g)), 17},
        {{u"z1", u"z2", u"z3", u"z4", u"z5"}, PROBE(Access::w_Attr(g)), 31},
        {{u"z6"}, PROBE(Access::w_Attr(g)), 0},
        {{u"z33"}, PROBE(Access::w_Attr(g)), 0},
        {{u"pl", u"z2"}, PROBE(Access::w_CrvFl(g)), 1},
    };
    ExpectValues(cases);
}

// At most one of the two contexts is open: "pl" ends a dimension and "msg" ends a polyline. "#"
// closes either but keeps the polyline counter, so the next "pl" gets number 2. The keyword has to
// be a field by itself, which is why "pl 1" opens a polyline and "pl1" does not.
TEST(JwwReaderTest, ContextRecordsOpenAndCloseThePolylineAndTheDimension) {
    const ValueCase cases[] = {
        {{u"pl"}, PROBE(Access::w_CrvNo(g)), 1},
        {{u"pl"}, PROBE(Access::w_CrvFl(g)), 1},
        {{u"pl", u"#", u"pl"}, PROBE(Access::w_CrvNo(g)), 2},
        {{u"msg", u"pl"}, PROBE(Access::w_DimFl(g)), 0},
        {{u"pl", u"msg"}, PROBE(Access::w_DimFl(g)), 1},
        {{u"pl", u"msg"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"pl", u"#"}, PROBE(Access::w_CrvFl(g)), 0},
        {{u"msg", u"#"}, PROBE(Access::w_DimFl(g)), 0},
        {{u"pl 1"}, PROBE(Access::w_CrvFl(g)), 1},
        {{u"pl1"}, PROBE(Access::w_CrvFl(g)), 0},
    };
    ExpectValues(cases);
}

// Valid numbers run from 1 to 99; entry 0 is never filled. IPointN counts accepted records, not
// distinct points: "hp1" given twice makes it 2, while the entry holds the later coordinates. The
// suffix picks sta: none 0, "-" 1, "ln" 2, "ci" 3, "ch" 4. A record with one coordinate is dropped
// whole.
TEST(JwwReaderTest, IndicatedPointsFillTheirEntry) {
    const ValueCase cases[] = {
        {{u"hp1 10 20"}, PROBE(g.IPoints[1].flg), 1},
        {{u"hp1 10 20"}, PROBE(g.IPoints[1].x), 10},
        {{u"hp1 10 20"}, PROBE(g.IPoints[1].y), 20},
        {{u"hp1 10 20"}, PROBE(g.IPoints[1].sta), 0},
        {{u"hp1 10 20"}, PROBE(g.IPointN), 1},
        {{u"hp2ln 1 2"}, PROBE(g.IPoints[2].sta), 2},
        {{u"hp3- 1 2"}, PROBE(g.IPoints[3].sta), 1},
        {{u"hp4ci 1 2"}, PROBE(g.IPoints[4].sta), 3},
        {{u"hp5ch 1 2"}, PROBE(g.IPoints[5].sta), 4},
        {{u"hp99 7 8"}, PROBE(g.IPoints[99].x), 7},
        {{u"hp0 1 2"}, PROBE(g.IPointN), 0},
        {{u"hp0 1 2"}, PROBE(g.IPoints[0].flg), 0},
        {{u"hp100 1 2"}, PROBE(g.IPointN), 0},
        {{u"hp-1 1 2"}, PROBE(g.IPointN), 0},
        {{u"hpx 1 2"}, PROBE(g.IPointN), 0},
        {{u"hp4 5"}, PROBE(g.IPoints[4].flg), 0},
        {{u"hp1 1 2", u"hp1 3 4"}, PROBE(g.IPointN), 2},
        {{u"hp1 1 2", u"hp1 3 4"}, PROBE(g.IPoints[1].x), 3},
        {{u"hp1 1 2 extra"}, PROBE(g.IPoints[1].y), 2},
        {{u"pl", u"hp1 1 2"}, PROBE(Access::w_CrvFl(g)), 1},
    };
    ExpectValues(cases);
}

// The number ends at the first character that is not a digit, so suffixes and coordinates do not
// disturb it; without digits it is 0. The record leaves a polyline open.
TEST(JwwReaderTest, PickingPointNumbersTheNextEntity) {
    const ValueCase cases[] = {
        {{u"hhp2ci"}, PROBE(Access::w_IPNo(g)), 2},
        {{u"hhp12"}, PROBE(Access::w_IPNo(g)), 12},
        {{u"hhp3ln 5 6"}, PROBE(Access::w_IPNo(g)), 3},
        {{u"hhp4ch"}, PROBE(Access::w_IPNo(g)), 4},
        {{u"hhp"}, PROBE(Access::w_IPNo(g)), 0},
        {{u"hhpx"}, PROBE(Access::w_IPNo(g)), 0},
        {{u"pl", u"hhp1"}, PROBE(Access::w_CrvFl(g)), 1},
    };
    ExpectValues(cases);
}

TEST(JwwReaderTest, BlankLinesAndUnknownRecordsChangeNothing) {
    // "lc5" has to come before "pl", because a colour record closes the polyline. The last three
    // lines have known forms but a wrong count of numbers, and must be ignored like the unknown
    // record.
    auto g = ParseLines(
        {u"lc5", u"pl", u"", u"   ", u"\t", u"\x01", u"xyz 1 2", u"ci 1 2 3 4", u"hs 1", u"1 2 3"});
    EXPECT_EQ(Access::w_Col(*g), 5);
    EXPECT_TRUE(Access::w_CrvFl(*g));
    EXPECT_EQ(g->EntN, 0);
}

TEST(JwwReaderTest, SpacingBetweenFieldsDoesNotMatter) {
    auto spaced = ParseLines({u"   lg3   2", u"\tly4\t\t1 ", u"  hp1    10\t 20 "});
    auto plain = ParseLines({u"lg3 2", u"ly4 1", u"hp1 10 20"});
    EXPECT_EQ(spaced->LGrpStat, plain->LGrpStat);
    EXPECT_EQ(spaced->LayStat, plain->LayStat);
    EXPECT_EQ(spaced->IPoints[1].x, plain->IPoints[1].x);
    EXPECT_EQ(spaced->IPoints[1].y, plain->IPoints[1].y);
    // Without this check the comparisons above would also hold if both readings had ignored the
    // "hp1" line.
    EXPECT_EQ(spaced->IPointN, 1);
}

TEST(JwwReaderTest, OutOfRangeWorkingIndexesAreNotUsed) {
    TJGdata g;
    // A hexadecimal digit cannot give these values, so they are set directly.
    Access::w_LGrp(g) = 16;
    Access::w_Lay(g) = -1;
    Access::ParseTempLine(g, u"lgn name");
    // Group 16 and layer -1 make 16 * 16 - 1 = 255, a valid place in the flat table. A check of
    // the combined index alone would let this name in, so group and layer need a check each. The
    // line must run before "ly5", which replaces the -1.
    Access::ParseTempLine(g, u"lyn name");
    Access::ParseTempLine(g, u"ly5 3");
    EXPECT_EQ(g.LGrpName, std::vector<std::u16string>(16));
    EXPECT_EQ(g.LayName, std::vector<std::u16string>(256));
    EXPECT_EQ(g.LayStat, std::vector<std::int32_t>(256, 0));

    // Tables of a fixed size that an author emptied leave the records no place to go.
    for (auto *table : {&g.LGrpStat, &g.LayStat})
        table->clear();
    g.LGrpName.clear();
    g.LayName.clear();
    g.IPoints.clear();
    for (const char16_t *line : {u"lg1 1", u"ly1 1", u"lgn a", u"lyn b", u"hp1 1 2"})
        Access::ParseTempLine(g, line);
    // A point that finds no entry must not be counted either; for the other four records the test
    // is that they return without touching the empty tables.
    EXPECT_EQ(g.IPointN, 0);
}

} // namespace
