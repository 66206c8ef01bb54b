// Entity commands: the lines they write, the degeneracy checks with their tolerance, the adjusted
// values, and the reductions of the quadrilateral solid.

#include <gtest/gtest.h>

#include <limits>

#include "tests/exchange/AnswerLines.h"

// Two points count as the same only when both coordinates differ by less than 1e-10: a gap of
// 0.5e-10 drops the line, exactly 1e-10 keeps it, and equal x values alone do no harm. A marker is
// corrected instead of dropped: a code outside -7 to 11 becomes -3, and a size within the
// tolerance of zero becomes 1.
TEST(EntCmd, LinePointAndMarker) {
    // Each case has a name, the commands to run and the lines they must write. An empty list means
    // that the commands write nothing.
    ExpectLines({
        {"line", [](TJGdata &g) { g.S_Line(1.5, -2, 3, 4); }, {"1.5 -2 3 4"}},
        {"line shorter than the tolerance", [](TJGdata &g) { g.S_Line(0, 0, 0, 0.5e-10); }, {}},
        {"line just long enough", [](TJGdata &g) { g.S_Line(0, 0, 0, 1e-9); }, {"0 0 0 1E-9"}},
        {"line exactly the tolerance apart",
         [](TJGdata &g) { g.S_Line(0, 0, 1e-10, 0); },
         {"0 0 1E-10 0"}},
        {"close in x only", [](TJGdata &g) { g.S_Line(5, 0, 5, 7); }, {"5 0 5 7"}},
        {"point", [](TJGdata &g) { g.S_Ten(1, 2.25); }, {"pt 1 2.25"}},
        {"marker", [](TJGdata &g) { g.S_Mark(1, 2, 0.5, 45, 3); }, {"pt 1 2 0.5 45 3"}},
        {"marker code limits",
         [](TJGdata &g) { g.S_Mark(0, 0, 1, 0, -7), g.S_Mark(0, 0, 1, 0, 11); },
         {"pt 0 0 1 0 -7", "pt 0 0 1 0 11"}},
        {"marker code out of range",
         [](TJGdata &g) { g.S_Mark(0, 0, 1, 0, 12), g.S_Mark(0, 0, 1, 0, -8); },
         {"pt 0 0 1 0 -3", "pt 0 0 1 0 -3"}},
        {"marker size zero is 1",
         [](TJGdata &g) { g.S_Mark(0, 0, 0, 0, 1), g.S_Mark(0, 0, -1e-10, 0, 1); },
         {"pt 0 0 1 0 1", "pt 0 0 1 0 1"}},
        {"negative marker size kept",
         [](TJGdata &g) { g.S_Mark(0, 0, -0.5, 0, 1); },
         {"pt 0 0 -0.5 0 1"}},
    });
}

// A radius must be greater than 1e-10, so the tolerance itself is rejected here although it is
// enough to separate the ends of a line. Flatness is judged by its magnitude: -0.5 is written with
// its sign, while 0 and -1e-10 drop the arc.
TEST(EntCmd, CircleAndArc) {
    ExpectLines({
        {"circle", [](TJGdata &g) { g.S_Circle(1, 2, 3); }, {"ci 1 2 3"}},
        {"radius at the tolerance, zero, negative",
         [](TJGdata &g) { g.S_Circle(0, 0, 1e-10), g.S_Circle(0, 0, 0), g.S_Circle(0, 0, -1); },
         {}},
        {"smallest radius", [](TJGdata &g) { g.S_Circle(0, 0, 2e-10); }, {"ci 0 0 2E-10"}},
        {"arc with negative flatness",
         [](TJGdata &g) { g.S_Arc(1, 2, 3, 0, 90, -0.5, 30); },
         {"ci 1 2 3 0 90 -0.5 30"}},
        {"arc with flatness zero or at the tolerance",
         [](TJGdata &g) { g.S_Arc(1, 2, 3, 0, 90, 0, 0), g.S_Arc(1, 2, 3, 0, 90, -1e-10, 0); },
         {}},
        {"arc with zero radius", [](TJGdata &g) { g.S_Arc(1, 2, 0, 0, 90, 1, 0); }, {}},
    });
}

// Codes 1 to 9 each select their own keyword and any other code falls back to ch. The text follows
// a single opening quote and runs to the end of the line, so inner quotes need no escape and
// trailing spaces survive.
TEST(EntCmd, TextKeywordsAndTextField) {
    ExpectLines({
        {"codes 1 to 9",
         [](TJGdata &g) {
             // The calls run in code order, so the expected list below doubles as the table from
             // code to keyword: 1 is cv, 2 is cs, and so on to 9, which is c2.
             for (int no = 1; no <= 9; ++no)
                 g.S_Text(no, 0, 0, 1, 0, u"a");
         },
         {"cv 0 0 1 0 \"a", "cs 0 0 1 0 \"a", "cr 0 0 1 0 \"a", "co 0 0 1 0 \"a", "cp 0 0 1 0 \"a",
          "ct 0 0 1 0 \"a", "ck 0 0 1 0 \"a", "cz 0 0 1 0 \"a", "c2 0 0 1 0 \"a"}},
        {"other codes are plain text",
         [](TJGdata &g) {
             // The comma operator runs the calls from left to right, which fixes the order of the
             // expected lines. The codes lie just below, below and just above the range 1 to 9.
             g.S_Text(0, 0, 0, 1, 0, u"a"), g.S_Text(-1, 0, 0, 1, 0, u"b"),
                 g.S_Text(10, 0, 0, 1, 0, u"c");
         },
         {"ch 0 0 1 0 \"a", "ch 0 0 1 0 \"b", "ch 0 0 1 0 \"c"}},
        {"spaces kept",
         [](TJGdata &g) { g.S_Text(2, 10, 20, 0, 1, u" 寸 法 "); },
         {"cs 10 20 0 1 \" 寸 法 "}},
        {"quote inside the text",
         [](TJGdata &g) { g.S_Text(0, 0, 0, 1, 0, u"say \"hi\""); },
         {"ch 0 0 1 0 \"say \"hi\""}},
        {"zero direction",
         [](TJGdata &g) { g.S_Text(0, 5, 5, 0, 0, u"a"), g.S_Text(0, 5, 5, 1e-10, -1e-10, u"a"); },
         {}},
        {"one direction component is enough",
         [](TJGdata &g) { g.S_Text(0, 0, 0, 0, -2e-10, u"a"); },
         {"ch 0 0 0 -2E-10 \"a"}},
        {"blank texts",
         [](TJGdata &g) {
             // Blank covers more than the ASCII space: the ideographic space U+3000, tab, carriage
             // return and line feed count too, and a text made only of these is not written.
             g.S_Text(0, 0, 0, 1, 0, u""), g.S_Text(0, 0, 0, 1, 0, u" \u3000\t\r\n");
         },
         {}},
    });
}

// A dimension is a msg line, the dimension line and a cs text, written all together or not at all.
// A blank text is replaced by the distance between the end points, so (0,0) to (3,4) gives 5 and
// (0,0) to (1,1) gives 1.4142135624. A given text is sent as it is, even when it differs from the
// measured length.
TEST(EntCmd, DimensionSendsThreeLines) {
    ExpectLines({
        {"given text",
         [](TJGdata &g) { g.S_Dim(0, 0, 0, 100, -5, 40, 0, 1, u"1,000 "); },
         {"msg", "0 0 0 100", "cs -5 40 0 1 \"1,000 "}},
        {"blank text is the length",
         [](TJGdata &g) { g.S_Dim(0, 0, 3, 4, 1, 1, 1, 0, u" \u3000"); },
         {"msg", "0 0 3 4", "cs 1 1 1 0 \"5"}},
        {"length rounded to ten decimals",
         [](TJGdata &g) { g.S_Dim(0, 0, 1, 1, 0, 0, 1, 1, u""); },
         {"msg", "0 0 1 1", "cs 0 0 1 1 \"1.4142135624"}},
        {"length keeps its decimals",
         [](TJGdata &g) { g.S_Dim(0, 0, 12.3456789, 0, 0, 0, 1, 0, u""); },
         {"msg", "0 0 12.3456789 0", "cs 0 0 1 0 \"12.3456789"}},
        {"coincident line end points",
         [](TJGdata &g) { g.S_Dim(1, 1, 1, 1 + 0.5e-10, 0, 0, 1, 0, u"x"); },
         {}},
        {"zero text direction", [](TJGdata &g) { g.S_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x"); }, {}},
    });
}

TEST(EntCmd, SolidsByPoints) {
    ExpectLines({
        {"two points", [](TJGdata &g) { g.S_Solid2(0, 0, 1, 2); }, {"sl 0 0 1 2"}},
        {"two coincident points", [](TJGdata &g) { g.S_Solid2(1, 1, 1, 1); }, {}},
        {"triangle", [](TJGdata &g) { g.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
        {"triangle with any two points coincident",
         [](TJGdata &g) {
             // The three calls make P1 and P2, then P2 and P3, then P1 and P3 coincide, so each
             // pair is covered.
             g.S_Solid3(0, 0, 0, 0, 0, 1), g.S_Solid3(0, 0, 1, 0, 1, 0),
                 g.S_Solid3(0, 0, 1, 0, 0, 0);
         },
         {}},
    });
}

// When neighbouring corners coincide, the remaining three are written as a triangle in their
// original order. When opposite corners coincide, nothing is written. The reduced triangle is
// checked again: with P1 = P2 and P3 = P4, the first match leaves P1 P3 P4, whose last two points
// are equal, so it is dropped.
TEST(EntCmd, QuadrilateralSolidReductions) {
    // P = (0,0), Q = (1,0), R = (1,1), S = (0,1); the first matching case decides.
    ExpectLines({
        {"distinct",
         [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
         {"sl 0 0 1 0 1 1 0 1"}},
        {"P1 = P2: triangle P1 P3 P4",
         [](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
         {"sl 0 0 1 1 0 1"}},
        {"P1 = P3: nothing", [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
        {"P1 = P4: triangle P1 P2 P3",
         [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
         {"sl 0 0 1 0 1 1"}},
        {"P2 = P3: triangle P1 P2 P4",
         [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
         {"sl 0 0 1 0 0 1"}},
        {"P2 = P4: nothing", [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
        {"P3 = P4: triangle P1 P2 P3",
         [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
         {"sl 0 0 1 0 1 1"}},
        {"P1 = P2 and P3 = P4: degenerate triangle",
         [](TJGdata &g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); },
         {}},
        {"within the tolerance",
         [](TJGdata &g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0.5e-10, 0); },
         {"sl 0 0 1 0 1 1"}},
    });
}

// An unsupported code drops an arc solid, unlike a marker, whose code is replaced. A ring also
// needs an inner radius above zero and below the outer one by more than the tolerance: with an
// outer radius of 1, an inner radius of 1 - 2e-10 is written and 1 is not.
TEST(EntCmd, ArcSolids) {
    ExpectLines({
        {"sc with each known code",
         [](TJGdata &g) {
             // These four codes are accepted by sc, and they are written in the order of this
             // list.
             for (int cod : {-1, 0, 5, 100})
                 g.S_SolidC(1, 2, 3, 0.5, 10, 0, 90, cod);
         },
         {"sc 1 2 3 0.5 10 0 90 -1", "sc 1 2 3 0.5 10 0 90 0", "sc 1 2 3 0.5 10 0 90 5",
          "sc 1 2 3 0.5 10 0 90 100"}},
        {"sc with other codes",
         [](TJGdata &g) {
             // Codes 1 and -2 lie right beside accepted ones, which shows that sc takes single
             // values and not a range.
             g.S_SolidC(1, 2, 3, 1, 0, 0, 90, 1), g.S_SolidC(1, 2, 3, 1, 0, 0, 90, -2);
         },
         {}},
        {"se with its codes",
         [](TJGdata &g) {
             // The se command accepts fewer codes than sc: 5 is written there but dropped here.
             g.S_SolidD(1, 2, 3, 1, 0, 0, 90, 0), g.S_SolidD(1, 2, 3, 1, 0, 0, 90, 100),
                 g.S_SolidD(1, 2, 3, 1, 0, 0, 90, 5);
         },
         {"se 1 2 3 1 0 0 90 0", "se 1 2 3 1 0 0 90 100"}},
        {"zero radius or flatness",
         [](TJGdata &g) {
             // The first call fails on a radius equal to the tolerance, the second on a flatness
             // of zero.
             g.S_SolidC(1, 2, 1e-10, 1, 0, 0, 90, 0), g.S_SolidD(1, 2, 3, 0, 0, 0, 90, 0);
         },
         {}},
        {"ring",
         [](TJGdata &g) {
             g.S_SolidO(0, 0, 2, 1, 0, 0, 360, 1), g.S_SolidG(0, 0, 2, 1, 0, 0, 360, 1);
         },
         {"so 0 0 2 1 0 0 360 1", "sg 0 0 2 1 0 0 360 1"}},
        {"inner radius just inside",
         [](TJGdata &g) { g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 2e-10); },
         {"so 0 0 1 1 0 0 360 0.9999999998"}},
        {"inner radius equal, larger or zero",
         [](TJGdata &g) {
             // With an outer radius of 1, the inner radii 1, 2 and 0 cover equal, larger and zero.
             g.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1), g.S_SolidG(0, 0, 1, 1, 0, 0, 360, 2),
                 g.S_SolidG(0, 0, 1, 1, 0, 0, 360, 0);
         },
         {}},
        {"ring with zero flatness", [](TJGdata &g) { g.S_SolidG(0, 0, 2, 0, 0, 0, 360, 1); }, {}},
    });
}

// S_PLineSet collects segments and S_PLine writes them, with the pl and # brackets only when there
// are at least two. Writing does not empty the collection, so S_PLineReset has to come before an
// unrelated polyline, or the old segments are sent again.
TEST(EntCmd, PolylineCollection) {
    ExpectLines({
        {"empty collection", [](TJGdata &g) { g.S_PLine(); }, {}},
        {"bracket lines", [](TJGdata &g) { g.S_PLineStart(), g.S_PLineEnd(); }, {"pl", "#"}},
        {"one segment is a plain line",
         [](TJGdata &g) { g.S_PLineSet(0, 0, 1, 0), g.S_PLine(); },
         {"0 0 1 0"}},
        {"zero-length segment left out",
         [](TJGdata &g) {
             // The middle segment starts and ends at (1,0). Leaving it out does not break the
             // chain, because the next segment starts at the same point.
             g.S_PLineSet(0, 0, 1, 0), g.S_PLineSet(1, 0, 1, 0), g.S_PLineSet(1, 0, 1, 1),
                 g.S_PLine();
         },
         {"pl", "0 0 1 0", "1 0 1 1", "#"}},
        {"sent twice without reset",
         [](TJGdata &g) {
             g.S_PLineSet(0, 0, 1, 0), g.S_PLineSet(1, 0, 1, 1), g.S_PLine(), g.S_PLine();
         },
         {"pl", "0 0 1 0", "1 0 1 1", "#", "pl", "0 0 1 0", "1 0 1 1", "#"}},
        {"reset empties the collection",
         [](TJGdata &g) {
             g.S_PLineSet(0, 0, 1, 0), g.S_PLineReset(), g.S_PLineSet(2, 2, 3, 3), g.S_PLine();
         },
         {"2 2 3 3"}},
    });
}

// The counter and the vector must stay in step, and both still hold the two segments after S_PLine
// has written them.
TEST(EntCmd, PolylineCollectionCountsItsSegments) {
    TJGdata g;
    g.S_PLineSet(0, 0, 1, 0);
    g.S_PLineSet(1, 0, 1, 1);
    g.S_PLine();
    EXPECT_EQ(g.t_PLineN, 2);
    // The size is asserted because the next check reads entry 1, which would be out of bounds in a
    // shorter vector.
    ASSERT_EQ(g.t_PLine.size(), 2u);
    EXPECT_EQ(g.t_PLine[1].y2, 1);
    g.S_PLineReset();
    EXPECT_EQ(g.t_PLineN, 0);
    EXPECT_TRUE(g.t_PLine.empty());
}

// Attribute commands write a line only when the value changes. If an entity command disturbed the
// remembered colour, the second S_Col would write another lc3 at the end of the list.
TEST(EntCmd, EntityCommandsLeaveTheWorkingStateAlone) {
    TJGdata g;
    g.S_Init();
    g.S_Col(3, 0);
    g.S_Line(0, 0, 1, 1);
    g.S_Text(2, 0, 0, 1, 0, u"a");
    g.S_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"");
    g.S_Col(3, 0); // still the colour last written: not sent again
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"lc3", "0 0 1 1", "cs 0 0 1 0 \"a", "msg",
                                                      "0 0 1 0", "cs 0 0 1 0 \"1"}));
}

// A NaN or infinite number in an entity is dropped as degenerate geometry is: the host cannot
// draw it, and "NAN" or "INF" must never reach the answer. SendMem stays raw.
TEST(EntCmd, NonFiniteNumbersWriteNothing) {
    // NaN compares false with every number, so a check such as "smaller than the tolerance" does
    // not catch it. Non-finite values therefore need a test of their own beside the degeneracy
    // checks.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    ExpectLines({
        {"line", [](TJGdata &g) { g.S_Line(0, 0, nan, 1), g.S_Line(-inf, 0, 1, 1); }, {}},
        {"point and marker",
         [](TJGdata &g) { g.S_Ten(nan, 0), g.S_Mark(0, 0, 1, inf, 1), g.S_Mark(0, 0, nan, 0, 1); },
         {}},
        {"circle and arc",
         [](TJGdata &g) {
             // The bad value moves through radius, centre, start angle and the last argument, so a
             // check on the coordinates alone would not pass.
             g.S_Circle(0, 0, inf), g.S_Circle(nan, 0, 1), g.S_Arc(0, 0, 1, nan, 90, 1, 0),
                 g.S_Arc(0, 0, 1, 0, 90, 1, -inf);
         },
         {}},
        {"text",
         [](TJGdata &g) { g.S_Text(1, nan, 0, 1, 0, u"a"), g.S_Text(1, 0, 0, inf, 0, u"a"); },
         {}},
        {"dimension: neither its line nor its text",
         [](TJGdata &g) { g.S_Dim(0, 0, 1, 0, 0, nan, 1, 0, u"5"); },
         {}},
        {"solids",
         [](TJGdata &g) {
             // Each solid command gets one bad argument, among them a corner, an angle and an
             // inner radius, while its other values would make a valid shape.
             g.S_Solid2(0, 0, nan, 1), g.S_Solid3(0, 0, 1, 0, inf, 1),
                 g.S_Solid4(0, 0, 1, 0, 1, 1, 0, nan), g.S_SolidC(0, 0, 1, 1, nan, 0, 90, 0),
                 g.S_SolidD(0, 0, inf, 1, 0, 0, 90, 0), g.S_SolidO(0, 0, 2, 1, 0, 0, nan, 1),
                 g.S_SolidG(0, 0, 2, 1, 0, 0, 90, inf);
         },
         {}},
        {"a polyline keeps its finite segments",
         [](TJGdata &g) {
             // Only the segment with the NaN end point is lost. The two around it are still
             // written as one bracketed polyline.
             g.S_PLineSet(0, 0, 1, 0), g.S_PLineSet(1, 0, nan, 1), g.S_PLineSet(1, 0, 1, 1),
                 g.S_PLine();
         },
         {"pl", "0 0 1 0", "1 0 1 1", "#"}},
        {"SendMem is raw", [](TJGdata &g) { g.SendMem(u"0 0 NAN 1"); }, {"0 0 NAN 1"}},
    });
}

// A dimension between finite points whose length overflows a double has no value text to write:
// nothing is written, and nothing appended; one with a text of its own is written.
TEST(EntCmd, ADimensionWhoseLengthOverflowsWritesNothing) {
    // The largest double is about 1.8e308. Both end points are finite, but their difference of
    // 2e308 is not, so the overflow appears only when the length is computed.
    constexpr double big = 1e308;
    ExpectLines({
        {"written", [](TJGdata &g) { g.S_Dim(-big, 0, big, 0, 0, 0, 1, 0, u""); }, {}},
        {"a blank text", [](TJGdata &g) { g.S_Dim(0, -big, 0, big, 0, 0, 1, 0, u"  "); }, {}},
        {"with a text of its own",
         [](TJGdata &g) { g.S_Dim(-big, 0, big, 0, 0, 0, 1, 0, u"∞"); },
         {"msg", "-1E308 0 1E308 0", "cs 0 0 1 0 \"∞"}},
        {"appended",
         [](TJGdata &g) {
             g.A_Dim(-big, 0, big, 0, 0, 0, 1, 0, u"");
             // The expected lines cannot show whether an entity was appended, so the counter is
             // checked inside the case itself.
             EXPECT_EQ(g.EntDimN, 0);
         },
         {}},
    });
}
