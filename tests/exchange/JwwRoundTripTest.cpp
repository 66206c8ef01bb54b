// Round trip: what the attribute and entity commands write into the answer file, a new object's
// reader reads back as the same entities with the same attributes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/TempFolder.h"

namespace {

// The attributes every drawn entity carries in the drawing below.
constexpr std::int32_t kGroup = 2, kLayer = 10, kColour = 3, kLineType = 2, kWidth = 4;
// Points, texts and solids each have a current colour of their own. Giving them different values
// shows a mix-up between them. The RGB number 0x00FF00 is 65280 in decimal.
constexpr std::int32_t kPointColour = 5, kTextColour = 6, kSolidRgb = 0x00FF00;
// The spaces at both ends and the comma are deliberate test material: trimming the text or
// splitting it at the comma would change what comes back. All characters exist in code page 932,
// so the same string serves both encodings.
const std::u16string kText = u" 寸法 1,000 ";
const std::u16string kFont = u"<ＭＳ 明朝>";

// Group, layer, line type and width are the same for the whole drawing. What varies is the colour,
// which depends on the kind of entity, and the attribute bits, which are 0 except for the first
// line.
TJwwEntAttr DrawnAs(std::int32_t col, std::int32_t attr = 0) {
    return TJwwEntAttr{0, kGroup, kLayer, col, kLineType, kWidth, attr};
}

// One entity of every kind the commands can write, after the attributes they need.
void WriteDrawing(TJGdata &g) {
    // Switched on before S_Wid so that width 4 reaches the answer; the comparisons below expect it
    // in every entity's attributes.
    g.WidF = true;
    g.S_Init();
    g.S_LGrp(kGroup);
    g.S_Lay(kLayer);
    g.S_Col(kColour, 0);
    g.S_PCol(kPointColour, 0);
    g.S_Ltp(kLineType, 0);
    g.S_Wid(kWidth);
    g.S_Font(kFont);
    // Type 0 is the free size, which carries its own measurements and colour. ExpectText looks for
    // exactly these: 2.5, 3, 0.5 and colour 6, plus the code 3 set by the next call.
    g.S_Mjs(0, 2.5, 3, 0.5, kTextColour, 0);
    g.S_Mbs(3);

    // The value applies to the next entity alone: the first line comes back with 5 and the
    // polyline after it with 0.
    g.S_Attr(5);
    g.S_Line(0, 0, 100, 0);
    // Three segments joined end to end form one polyline, finished by S_PLine. They return as
    // separate lines that share curve number 1, while the single line drawn after the dimension
    // has 0 again.
    g.S_PLineSet(0, 0, 10, 0);
    g.S_PLineSet(10, 0, 10, 10);
    g.S_PLineSet(10, 10, 0, 10);
    g.S_PLine();
    g.S_Ten(1.25, -2.5);
    g.S_Mark(3, 4, 2, 45, 7);
    g.S_Circle(5, 6, 7);
    g.S_Arc(5, 6, 7, 10, 200, 0.5, 30);
    g.S_Text(0, 1, 2, 0, 1, kText);
    g.S_Dim(0, 0, 0, 1000, -5, 400, 0, 1, u"");
    g.S_Line(-1, -1, 1, 1);

    // From here on the solids use an RGB colour. They come back with colour 10 and this number in
    // Color.
    g.S_SCol(kSolidRgb);
    g.S_Solid2(0, 0, 1, 1);
    g.S_Solid3(0, 0, 1, 0, 0, 1);
    g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
    g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); // comes back as the triangle it was written as
    g.S_SolidC(1, 2, 3, 0.5, 10, 0, 90, 5);
    g.S_SolidD(1, 2, 3, 1, 0, 0, 180, 100);
    g.S_SolidO(1, 2, 3, 1, 0, 0, 360, 1.5);
    g.S_SolidG(1, 2, 3, 1, 0, 0, 360, 0.75);
}

std::vector<std::int32_t> KindsInOrder(const TJGdata &g) {
    std::vector<std::int32_t> kinds;
    for (int i = 0; i < g.EntN; ++i)
        kinds.push_back(g.EntNo[i].yn);
    return kinds;
}

// The numbers are compared exactly, which is possible because values such as 2.5 and 0.5 have an
// exact binary form and must survive being written as text. Strings are turned into UTF-8 so that
// a failure prints readable characters.
void ExpectText(const TJwwEntText &t, std::int32_t no, double x1, double y1, double x2, double y2,
                const std::u16string &st) {
    EXPECT_EQ(t.att, DrawnAs(kTextColour));
    EXPECT_EQ(t.no, no);
    EXPECT_EQ(t.cc, 3);
    EXPECT_EQ(t.cn, 0);
    EXPECT_EQ(t.mw, 2.5);
    EXPECT_EQ(t.mh, 3);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.x1, x1);
    EXPECT_EQ(t.y1, y1);
    EXPECT_EQ(t.x2, x2);
    EXPECT_EQ(t.y2, y2);
    EXPECT_EQ(os::Utf16ToUtf8(t.fo), os::Utf16ToUtf8(kFont));
    EXPECT_EQ(os::Utf16ToUtf8(t.st), os::Utf16ToUtf8(st));
}

// The parameter is MojiCode of the writing object: true for UTF-8, false for code page 932. Each
// test runs once per encoding, with a folder and a reader of its own.
class RoundTrip : public ::testing::TestWithParam<bool> {
protected:
    // Writes with the commands, saves, and reads the answer back into `back_`.
    void SaveAndRead(const std::function<void(TJGdata &)> &write) {
        TJGdata written;
        written.MojiCode = GetParam();
        write(written);
        // A failed ASSERT leaves just this helper, not the calling test. The tests therefore check
        // the entity counts with ASSERT before they index into a table.
        ASSERT_TRUE(written.SaveTempFile(folder_.PathOf("JWC_TEMP.TXT")));
        EXPECT_TRUE(back_.OpenTempFile(folder_.PathOf("JWC_TEMP.TXT")));
    }

    TempFolder folder_;
    TJGdata back_;
};

} // namespace

// The first four lines are the single one and the three polyline segments. The triangle after the
// quadrilateral is the solid whose fourth corner equals its first. S_SolidD comes back as kind
// kJwwSolidE.
TEST_P(RoundTrip, EveryEntityComesBackInOrder) {
    SaveAndRead(WriteDrawing);
    EXPECT_EQ(back_.MojiCode, GetParam());
    EXPECT_EQ(KindsInOrder(back_),
              (std::vector<std::int32_t>{kJwwLine, kJwwLine, kJwwLine, kJwwLine, kJwwPoint,
                                         kJwwMark, kJwwCircle, kJwwArc, kJwwText, kJwwDim, kJwwLine,
                                         kJwwSolid2, kJwwSolid3, kJwwSolid4, kJwwSolid3, kJwwSolidC,
                                         kJwwSolidE, kJwwSolidO, kJwwSolidG}));
    EXPECT_EQ(back_.CurLGrp, kGroup);
    EXPECT_EQ(back_.CurLay, kLayer);
    // The line colour is still 3 although the solids were drawn last with an RGB colour, so that
    // colour must not replace the current one.
    EXPECT_EQ(back_.CurCol, kColour);
    EXPECT_EQ(back_.CurLtp, kLineType);
    EXPECT_EQ(back_.CurWid, kWidth);
    EXPECT_EQ(back_.CurMjs, 0);
}

TEST_P(RoundTrip, LinesKeepAttributesAndPolylineNumber) {
    SaveAndRead(WriteDrawing);
    ASSERT_EQ(back_.EntLineN, 5);
    struct Expected {
        std::int32_t attr, crv;
        double x1, y1, x2, y2;
    };
    const Expected expected[] = {
        {5, 0, 0, 0, 100, 0},  {0, 1, 0, 0, 10, 0},  {0, 1, 10, 0, 10, 10},
        {0, 1, 10, 10, 0, 10}, {0, 0, -1, -1, 1, 1},
    };
    for (int i = 0; i < 5; ++i) {
        const TJwwEntLine &l = back_.EntLine[i];
        const Expected &e = expected[i];
        EXPECT_EQ(l.att, DrawnAs(kColour, e.attr)) << "line " << i;
        EXPECT_EQ(l.CrvNo, e.crv) << "line " << i;
        EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}),
                  (std::vector<double>{e.x1, e.y1, e.x2, e.y2}))
            << "line " << i;
    }
}

TEST_P(RoundTrip, PointsCirclesAndArcs) {
    SaveAndRead(WriteDrawing);
    ASSERT_EQ(back_.EntPntN, 1);
    EXPECT_EQ(back_.EntPnt[0].att, DrawnAs(kPointColour));
    EXPECT_EQ(back_.EntPnt[0].px, 1.25);
    EXPECT_EQ(back_.EntPnt[0].py, -2.5);

    ASSERT_EQ(back_.EntMarkN, 1);
    const TJwwEntMark &m = back_.EntMark[0];
    // A marker takes the point colour, like a plain point, and not the line colour.
    EXPECT_EQ(m.att, DrawnAs(kPointColour));
    EXPECT_EQ((std::vector<double>{m.px, m.py, m.bai, m.ang}), (std::vector<double>{3, 4, 2, 45}));
    EXPECT_EQ(m.cod, 7);

    ASSERT_EQ(back_.EntCircN, 1);
    EXPECT_EQ(back_.EntCirc[0].att, DrawnAs(kColour));
    EXPECT_EQ(back_.EntCirc[0].cr, 7);

    ASSERT_EQ(back_.EntArcN, 1);
    const TJwwEntArc &a = back_.EntArc[0];
    EXPECT_EQ((std::vector<double>{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
              (std::vector<double>{5, 6, 7, 10, 200, 0.5, 30}));
}

TEST_P(RoundTrip, TextKeepsItsSpacesFontAndType) {
    SaveAndRead(WriteDrawing);
    ASSERT_EQ(back_.EntTextN, 1);
    // The pair 0, 1 is the direction of the text, not its end point, and comes back unchanged.
    ExpectText(back_.EntText[0], 0, 1, 2, 0, 1, kText);
}

TEST_P(RoundTrip, DimensionComesBackAsOneDimension) {
    SaveAndRead(WriteDrawing);
    ASSERT_EQ(back_.EntDimN, 1);
    const TJwwEntDim &d = back_.EntDim[0];
    EXPECT_EQ(d.att, DrawnAs(kColour));
    EXPECT_EQ(d.lin.att, DrawnAs(kColour));
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ((std::vector<double>{d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2}),
              (std::vector<double>{0, 0, 0, 1000}));
    // The value 1000 is the length of the line from (0, 0) to (0, 1000). The text uses the same
    // free size and colour as ordinary texts, but its number is 2 where the plain text has 0.
    ExpectText(d.txt, 2, -5, 400, 0, 1, u"1000");
}

TEST_P(RoundTrip, SolidsKeepTheirColourAndPoints) {
    SaveAndRead(WriteDrawing);
    ASSERT_EQ(back_.EntSld2N, 1);
    ASSERT_EQ(back_.EntSld3N, 2);
    ASSERT_EQ(back_.EntSld4N, 1);
    EXPECT_EQ(back_.EntSld2[0].Color, kSolidRgb);
    EXPECT_EQ(back_.EntSld2[0].att, DrawnAs(10));
    // The four-corner call with (0, 0) as both first and last corner. Its three distinct corners
    // are kept in their order.
    const TJwwEntSld3 &t = back_.EntSld3[1];
    EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
              (std::vector<double>{0, 0, 1, 0, 1, 1}));
    const TJwwEntSld4 &q = back_.EntSld4[0];
    EXPECT_EQ(q.Color, kSolidRgb);
    EXPECT_EQ((std::vector<double>{q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4}),
              (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));

    ASSERT_EQ(back_.EntSldCN, 1);
    const TJwwEntSldC &c = back_.EntSldC[0];
    EXPECT_EQ((std::vector<double>{c.cx, c.cy, c.cr, c.he, c.ka, c.sa, c.da}),
              (std::vector<double>{1, 2, 3, 0.5, 10, 0, 90}));
    EXPECT_EQ(c.fl, 5);
    ASSERT_EQ(back_.EntSldEN, 1);
    EXPECT_EQ(back_.EntSldE[0].fl, 100);
    EXPECT_EQ(back_.EntSldE[0].da, 180);
    ASSERT_EQ(back_.EntSldON, 1);
    EXPECT_EQ(back_.EntSldO[0].ri, 1.5);
    ASSERT_EQ(back_.EntSldGN, 1);
    EXPECT_EQ(back_.EntSldG[0].ri, 0.75);
    EXPECT_EQ(back_.EntSldG[0].Color, kSolidRgb);
}

TEST_P(RoundTrip, TextOutsideTheCodePage) {
    SaveAndRead([](TJGdata &g) {
        g.S_Init();
        g.S_Text(0, 0, 0, 1, 0, u"a한b");
    });
    ASSERT_EQ(back_.EntTextN, 1);
    // Code page 932 has no Hangul, so the middle character is lost and read back as a question
    // mark, while its neighbours survive. UTF-8 keeps all three.
    const std::string expected = GetParam() ? "a한b" : "a?b";
    EXPECT_EQ(os::Utf16ToUtf8(back_.EntText[0].st), expected);
}

// The encoding has to be recognised even when the answer holds no entity to judge it by.
TEST_P(RoundTrip, EmptyAnswerReadsAsNoEntity) {
    SaveAndRead([](TJGdata &g) { g.S_Init(); });
    EXPECT_EQ(back_.EntN, 0);
    EXPECT_EQ(back_.MojiCode, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Encodings, RoundTrip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "Utf8" : "CodePage932";
                         });
