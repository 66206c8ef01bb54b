// The preview draws each kind of entity where and how its record says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "PreviewFixture.h"

namespace {

// A host drawing at scale 1:50 whose text type 2 is 4 wide, 5 high, 0 apart, in colour 3.
const std::string kHost50 = "hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50\n"
                            "hcw 3 4 3 3 3 3 3 3 3 3\n"
                            "hch 3 5 3 3 3 3 3 3 3 3\n"
                            "hcd 0 0 0 0 0 0 0 0 0 0\n"
                            "hcc 2 3 2 2 2 2 2 2 2 2";

// A wrong count is recorded, and the test goes on with the first element or with an empty one, so
// no caller indexes into an empty list.
SvgElement Only(const std::vector<SvgElement> &found) {
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? SvgElement{} : found[0];
}

// The host is an empty file unless one is given, so no scales are set and the answer's coordinates
// appear on the paper as they are written.
SvgElement OnlyInAnswer(const std::string &answer, const std::string &cls,
                        const std::string &host = "") {
    SvgDocument doc = Render(host, answer);
    EXPECT_TRUE(doc.wellFormed) << doc.error;
    return Only(Select(doc, "answer", cls));
}

TEST(PreviewSvg, LineKeepsItsDrawingCoordinates) {
    SvgElement line = OnlyInAnswer("lc2\n10 20 110 70", "line");
    EXPECT_EQ(line.name, "line");
    EXPECT_EQ(line.Number("x1"), 10);
    EXPECT_EQ(line.Number("y1"), 20);
    EXPECT_EQ(line.Number("x2"), 110);
    EXPECT_EQ(line.Number("y2"), 70);
}

TEST(PreviewSvg, AnswerTakesTheScreenColourOfItsColourCode) {
    struct Case {
        std::string code, colour;
    };
    // Each code is set by an "lc" line before a single line entity, and the colour is read from
    // that entity's stroke.
    const Case cases[] = {
        {"1", "#00c0c0"},   {"3", "#00c000"},   {"6", "#0000ff"}, {"9", "#ff80ff"},
        {"102", "#ff0000"}, {"116", "#808080"}, {"2", "#000000"}, // black stays black
        {"0", "#000000"},   {"55", "#000000"},                    // unknown codes draw black
    };
    for (const Case &c : cases) {
        SvgElement line = OnlyInAnswer("lc" + c.code + "\n0 0 1 1", "line");
        EXPECT_EQ(line.Attr("stroke"), c.colour) << "colour code " << c.code;
    }
}

TEST(PreviewSvg, HostIsGreyAndLiesUnderTheAnswer) {
    // Both files use colour 102, which the answer shows as red, so the grey of the host cannot
    // come from its colour code.
    SvgDocument doc = Render("lc102\n0 0 5 5", "lc102\n0 0 5 5");
    SvgElement host = Only(Select(doc, "host", "line"));
    EXPECT_EQ(host.Attr("stroke"), "#a0a0a0");
    EXPECT_EQ(Only(Select(doc, "answer", "line")).Attr("stroke"), "#ff0000");
    // Without an answer group answerAt stays 0, and the comparison at the end fails.
    std::size_t hostAt = 0, answerAt = 0;
    for (std::size_t i = 0; i < doc.elements.size(); ++i) {
        if (doc.elements[i].Attr("id") == "host")
            hostAt = i;
        if (doc.elements[i].Attr("id") == "answer")
            answerAt = i;
    }
    EXPECT_LT(hostAt, answerAt); // drawn first, so underneath
}

TEST(PreviewSvg, PolylineJoinsItsConnectedSegments) {
    // Each segment starts where the last one ended, so three segments make four points. The "#"
    // ends the polyline, and the segment after it is a plain line again.
    SvgDocument doc = Render("", "pl\n0 0 10 0\n10 0 10 10\n10 10 0 10\n#\n20 20 30 30");
    EXPECT_EQ(Only(Select(doc, "answer", "polyline")).Attr("points"), "0,0 10,0 10,10 0,10");
    SvgElement line = Only(Select(doc, "answer", "line"));
    EXPECT_EQ(line.Number("x1"), 20);
    EXPECT_EQ(line.Number("y2"), 30);
}

TEST(PreviewSvg, CircleHasItsCentreAndRadius) {
    SvgElement circle = OnlyInAnswer("ci 10 20 5", "circle");
    EXPECT_EQ(circle.name, "circle");
    EXPECT_EQ(circle.Number("cx"), 10);
    EXPECT_EQ(circle.Number("cy"), 20);
    EXPECT_EQ(circle.Number("r"), 5);
}

TEST(PreviewSvg, ArcRunsCounterClockwiseWithItsFlatnessAndTilt) {
    struct Case {
        std::string record, element, key, expected;
    };
    // A record is the centre, the radius, the start and end angles, the flatness and the tilt. In
    // the third case the radii are 10 and 5 and the tilt is 90, so the start lies 10 along the
    // tilt at (100, 10), and the end a quarter turn on, 5 to the left, at (95, 0). Equal start and
    // end angles, as in 45 to 45, mean a whole turn.
    const Case cases[] = {
        // A quarter circle from 0 to 90 degrees.
        {"ci 0 0 10 0 90 1 0", "path", "d", "M 10 0 A 10 10 0 0 1 0 10"},
        // From 270 through 0 to 90: the half on the right, in two pieces.
        {"ci 0 0 10 270 90 1 0", "path", "d", "M 0 -10 A 10 10 0 0 1 10 0 A 10 10 0 0 1 0 10"},
        // Half as wide across, tilted 90 degrees: the angles count from the tilt direction.
        {"ci 100 0 10 0 90 0.5 90", "path", "d", "M 100 10 A 10 5 90 0 1 95 0"},
        // A negative flatness mirrors the ellipse, so the arc turns clockwise.
        {"ci 0 0 10 0 90 -0.5 0", "path", "d", "M 10 0 A 10 5 0 0 0 0 -5"},
        // A whole turn is the whole ellipse, tilted about its centre.
        {"ci 1 2 10 0 360 0.5 30", "ellipse", "transform", "rotate(30 1 2)"},
        {"ci 1 2 10 45 45 0.5 0", "ellipse", "ry", "5"},
        {"ci 5 5 3 0 360 1 0", "circle", "r", "3"},
    };
    for (const Case &c : cases) {
        SvgElement arc = OnlyInAnswer(c.record, "arc");
        EXPECT_EQ(arc.name, c.element) << c.record;
        EXPECT_EQ(arc.Attr(c.key), c.expected) << c.record;
    }
}

TEST(PreviewSvg, TextStandsAtItsStartAlongItsDirectionWithItsSize) {
    // The SVG is kept as text besides being parsed, since parsing turns the escapes back into
    // characters and the last check is about the escapes themselves. "cn2" chooses text type 2 of
    // the host's tables.
    std::string svg = RenderText(kHost50, "cn2\ncs 500 1000 0 10 \"寸法A&<\"'");
    SvgElement text = Only(Select(ParseSvg(svg), "answer", "text"));
    EXPECT_EQ(text.text, "寸法A&<\"'");
    // At 1:50 the start lies at a fiftieth of its coordinates on the paper, and the text type's
    // sizes are paper millimetres as they are.
    EXPECT_EQ(text.Attr("transform"), "translate(10 20) rotate(90) scale(1 -1)");
    EXPECT_EQ(text.Number("font-size"), 5);
    // The two full-width characters are 4 wide each and the five half-width ones 2 each, 18 in
    // all, with nothing added because the type's spacing is 0.
    EXPECT_EQ(text.Number("textLength"), 4 + 4 + 5 * 2); // half-width counts half
    EXPECT_EQ(text.Attr("fill"), "#00c000");             // the text type's colour
    EXPECT_NE(svg.find(">寸法A&amp;&lt;&quot;&apos;</text>"), std::string::npos);
}

TEST(PreviewSvg, TextDirectionVectorGivesItsAngle) {
    // Both components of the direction are negative, so the angle lies in the third quadrant: -135
    // degrees. A plain quotient of the two would give 45.
    std::vector<double> place = Numbers(OnlyInAnswer("ch 4 5 -3 -3 \"x", "text").Attr("transform"));
    ASSERT_EQ(place.size(), 5u); // translate(x y) rotate(a) scale(1 -1)
    EXPECT_EQ(place[0], 4);
    EXPECT_EQ(place[1], 5);
    EXPECT_NEAR(place[2], -135, 1e-12);
}

TEST(PreviewSvg, DimensionDrawsItsLineAndValue) {
    // "msg" ties the line and the text after it into one dimension. At 1:50 the line's end at
    // 15000 lies at 300, and the value at (-500, 7500) lies at (-10, 150).
    SvgDocument doc = Render(kHost50, "cn2\nmsg\n0 0 0 15000\ncs -500 7500 0 10 \"300");
    SvgElement line = Only(Select(doc, "answer", "dim-line"));
    EXPECT_EQ(line.Number("x1"), 0);
    EXPECT_EQ(line.Number("y1"), 0);
    EXPECT_EQ(line.Number("x2"), 0);
    EXPECT_EQ(line.Number("y2"), 300);
    SvgElement value = Only(Select(doc, "answer", "dim-text"));
    EXPECT_EQ(value.text, "300");
    EXPECT_EQ(value.Attr("transform"), "translate(-10 150) rotate(90) scale(1 -1)");
    // The parts of a dimension have classes of their own and must not be drawn a second time as a
    // plain line and text.
    EXPECT_TRUE(Select(doc, "answer", "line").empty());
    EXPECT_TRUE(Select(doc, "answer", "text").empty());
}

TEST(PreviewSvg, MarkerIsItsSymbolAtItsPositionAngleAndSize) {
    // The filled triangle: tip on the position, 7.5 long and 4 wide at size 1, here size 2.
    SvgDocument doc = Render("", "pn3\npt 5 5 2 90 6");
    // The record gives x, y, size, angle and code. At size 2 the base lies 15 behind the tip and
    // reaches 4 to each side. Turned by 90 degrees, that puts its corners at (1, -10) and (9, -10)
    // with the tip at (5, 5).
    ASSERT_EQ(Select(doc, "answer", "marker m6").size(), 1u);
    SvgElement triangle = Only(InGroup(doc, "answer", "marker m6"));
    EXPECT_EQ(triangle.name, "polygon");
    EXPECT_EQ(triangle.Attr("points"), "5,5 1,-10 9,-10");
    EXPECT_EQ(triangle.Attr("fill"), "#00c000");
}

TEST(PreviewSvg, EachMarkerCodeHasItsSymbol) {
    struct Case {
        int code;
        std::string element;
        bool filled;
        std::size_t parts;
    };
    const Case cases[] = {
        {1, "polygon", false, 1},  {2, "polygon", false, 1},   {3, "circle", false, 1},
        {5, "polygon", true, 1},   {7, "circle", true, 1},     {8, "polyline", false, 1},
        {9, "polyline", false, 1}, {10, "polyline", false, 1}, {-3, "polyline", false, 2},
    };
    for (const Case &c : cases) {
        std::string cls = "marker m" + std::to_string(c.code);
        SvgDocument doc = Render("", "pt 0 0 1 0 " + std::to_string(c.code));
        std::vector<SvgElement> parts = InGroup(doc, "answer", cls);
        ASSERT_EQ(parts.size(), c.parts) << cls;
        EXPECT_EQ(parts[0].name, c.element) << cls;
        // A part counts as filled when it has a fill attribute of its own. For a symbol of two
        // parts only the first is looked at.
        EXPECT_EQ(parts[0].attrs.count("fill") == 1, c.filled) << cls;
    }
}

TEST(PreviewSvg, PointIsADotAtItsPosition) {
    // With nothing but a position the record is a dot. The same "pt" with size, angle and code
    // after it is a marker.
    SvgElement point = OnlyInAnswer("pt 7 8", "point");
    EXPECT_EQ(point.Number("cx"), 7);
    EXPECT_EQ(point.Number("cy"), 8);
    EXPECT_GT(point.Number("r"), 0);
}

TEST(PreviewSvg, SolidsAreFilledPolygons) {
    struct Case {
        std::string answer, element, key, expected, fill;
    };
    // After "lc10" stands a colour value with red in its lowest byte, so 255 is #ff0000. An empty
    // `expected` means that the attribute is not compared: the path of an arc solid has a test of
    // its own. An empty `fill` means that there is none.
    const Case cases[] = {
        {"lc10 255\nsl 0 0 10 0 10 10 0 10", "polygon", "points", "0,0 10,0 10,10 0,10", "#ff0000"},
        {"lc3\nsl 0 0 10 0 5 8", "polygon", "points", "0,0 10,0 5,8", "#00c000"},
        {"lc10 16711680\nsl 0 0 10 10", "line", "x2", "10", ""}, // a two-point solid has no area
        {"sc 0 0 10 1 0 0 90 0", "path", "d", "", "#00c0c0"},
    };
    for (const Case &c : cases) {
        SvgElement solid = OnlyInAnswer(c.answer, "solid");
        EXPECT_EQ(solid.name, c.element) << c.answer;
        if (!c.expected.empty()) {
            EXPECT_EQ(solid.Attr(c.key), c.expected) << c.answer;
        }
        EXPECT_EQ(solid.Attr("fill"), c.fill) << c.answer;
    }
}

TEST(PreviewSvg, ArcSolidsFollowTheirArc) {
    // A quarter sector from the centre, and a full ring with its hole.
    std::vector<double> sector = Numbers(OnlyInAnswer("sc 0 0 10 1 0 0 90 0", "solid").Attr("d"));
    // The slices below take four numbers from the front and two from the back, so fewer than six
    // would make them overlap or run out of range.
    ASSERT_GE(sector.size(), 6u);
    EXPECT_EQ(std::vector<double>(sector.begin(), sector.begin() + 4),
              (std::vector<double>{0, 0, 10, 0}));
    EXPECT_EQ(std::vector<double>(sector.end() - 2, sector.end()), (std::vector<double>{0, 10}));
    // The numbers are taken in pairs, and i starts at 2 to pass over the centre, which does not
    // lie on the arc.
    for (std::size_t i = 2; i + 1 < sector.size(); i += 2) // every point after the centre
        EXPECT_NEAR(std::hypot(sector[i], sector[i + 1]), 10, 1e-9);

    std::string ring = OnlyInAnswer("so 0 0 10 1 0 0 0 5", "solid").Attr("d");
    std::vector<double> points = Numbers(ring);
    std::size_t outer = 0, inner = 0;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        double r = std::hypot(points[i], points[i + 1]);
        // Each comparison adds 1 or 0. Together the two counts must make up all the points, so no
        // point lies off both circles, the outer one of radius 10 and the inner one of radius 5.
        outer += std::fabs(r - 10) < 1e-9;
        inner += std::fabs(r - 5) < 1e-9;
    }
    EXPECT_EQ(outer + inner, points.size() / 2);
    EXPECT_GT(inner, 8u);
    // Two "M" commands mean two separate outlines, the rim and the hole.
    EXPECT_EQ(std::count(ring.begin(), ring.end(), 'M'), 2);
}

TEST(PreviewSvg, AnswerWithEveryKindShowsEachOfThem) {
    // The seven solids are the three "sl" records with two, three and four points and one each of
    // "sc", "se", "so" and "sg". The first line sets colour 6 for them all, which is the #0000ff
    // checked at the end.
    const std::string answer = "lc6\n"
                               "0 0 10 0\n"
                               "pl\n0 10 10 10\n10 10 10 20\n#\n"
                               "ci 20 0 5\n"
                               "ci 40 0 5 0 180 1 0\n"
                               "ch 0 -20 1 0 \"文字\n"
                               "pt 50 0\n"
                               "pt 60 0 1 0 4\n"
                               "msg\n70 0 70 30\ncs 75 15 0 10 \"30\n"
                               "BL 80 0 部品\n"
                               "sl 90 0 100 0\n"
                               "sl 90 10 100 10 95 15\n"
                               "sl 90 20 100 20 100 30 90 30\n"
                               "sc 110 0 5 1 0 0 90 0\n"
                               "se 120 0 5 1 0 0 180 0\n"
                               "so 130 0 5 1 0 0 90 2\n"
                               "sg 140 0 5 1 0 0 0 2";
    SvgDocument doc = Render("", answer);
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    struct Kind {
        std::string cls;
        std::size_t count;
    };
    const Kind kinds[] = {{"line", 1},     {"polyline", 1}, {"circle", 1},    {"arc", 1},
                          {"text", 1},     {"point", 1},    {"marker m4", 1}, {"dim-line", 1},
                          {"dim-text", 1}, {"block", 1},    {"solid", 7}};
    for (const Kind &k : kinds)
        EXPECT_EQ(Select(doc, "answer", k.cls).size(), k.count) << k.cls;
    for (const SvgElement &e : Select(doc, "answer", "solid"))
        EXPECT_EQ(e.Attr("stroke"), "#0000ff") << e.name;
}

TEST(PreviewSvg, IndicatedPointsAreNumberedCrossesOnTop) {
    // The second point is written as "hp2ln" and must be numbered and placed just like a plain
    // "hp2".
    SvgDocument doc = Render("hp1 10 20\nhp2ln -5 7", "");
    for (auto [number, x, y] : {std::tuple{"1", 10.0, 20.0}, std::tuple{"2", -5.0, 7.0}}) {
        std::vector<SvgElement> parts =
            InGroup(doc, "indicated", std::string("indicated ") + number);
        ASSERT_EQ(parts.size(), 3u) << number; // the cross's two strokes and the label
        // The cross is centred on its point, so the middle of the first stroke gives the point
        // back.
        std::vector<double> stroke = Numbers(parts[0].Attr("points"));
        ASSERT_EQ(stroke.size(), 4u);
        EXPECT_EQ((stroke[0] + stroke[2]) / 2, x) << number;
        EXPECT_EQ((stroke[1] + stroke[3]) / 2, y) << number;
        EXPECT_EQ(parts[2].text, number);
    }
}

// Where drawing point (x, y) of the layer lands in the picture, by the layer's transform.
std::pair<double, double> InPicture(const SvgDocument &doc, const std::string &layer, double x,
                                    double y) {
    for (const SvgElement &e : doc.elements) {
        if (e.Attr("id") == layer) {
            // In the order a to f, x becomes a x + c y + e and y becomes b x + d y + f.
            std::vector<double> m = Numbers(e.Attr("transform")); // matrix(a b c d e f)
            EXPECT_EQ(m.size(), 6u);
            if (m.size() == 6)
                return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
        }
    }
    // Reached when the layer is absent or its matrix is not six numbers. The failure is recorded,
    // and the zeros only let the caller go on.
    ADD_FAILURE() << "no layer " << layer;
    return {0, 0};
}

TEST(PreviewSvg, ViewFitsTheDrawingWithAMarginAndYUp) {
    SvgDocument doc = Render("0 0 100 50", "");
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    const SvgElement &svg = doc.elements.at(0);
    // The drawing is 100 by 50, and 5 on each side makes it 110 by 60. The longer side becomes
    // 1000, and 60 * 1000 / 110 = 545.45 gives a height of 545.
    EXPECT_EQ(svg.Number("width"), 1000); // 110 by 60 with the margin
    EXPECT_EQ(svg.Number("height"), 545);
    EXPECT_EQ(Numbers(svg.Attr("viewBox")), (std::vector<double>{0, 0, 1000, 545}));
    auto [left, bottom] = InPicture(doc, "host", 0, 0);
    auto [right, top] = InPicture(doc, "host", 100, 50);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, 1000);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, 545);
    EXPECT_LT(top, bottom); // y up in the drawing is up in the picture
    // Opposite edges that add up to the whole size lie equally far from the borders, so the
    // drawing is centred.
    EXPECT_NEAR(left + right, 1000, 1e-9);
    EXPECT_NEAR(top + bottom, 545, 1e-9);
}

TEST(PreviewSvg, ViewHoldsTheWholeTextBox) {
    // Text type 2 is 5 high and the half-width A 2 wide on the paper; the line is 10 long there.
    SvgDocument doc = Render(kHost50, "cn2\nch 0 0 1 0 \"A\n0 0 500 0");
    const double height = doc.elements.at(0).Number("height");
    auto [x, top] = InPicture(doc, "answer", 0, 5);
    EXPECT_GT(top, 0);
    EXPECT_LT(InPicture(doc, "answer", 10, 0).first, 1000);
    EXPECT_LT(InPicture(doc, "answer", 0, 0).second, height);
    EXPECT_GT(x, 0);
}

TEST(PreviewSvg, EveryLayerGroupIsPlacedOnThePaperByItsOwnScale) {
    // Group 0 at 1:50, group 1 at 1:100: x 1000 of the one and x 2000 of the other are one place
    // on the paper, 20 mm from the origin, as the host shows them.
    const std::string host = "hs 50 100 50 50 50 50 50 50 50 50 50 50 50 50 50 50\n"
                             "lg0\n1000 0 1000 500\nlg1\n2000 0 2000 1000";
    // The answer only names the group, and the scale 1:100 comes from the host's "hs" line. The
    // centre (2000, 1000) lies at (20, 10), the radius 100 becomes 1 and the point at 4000 lies at
    // 40.
    SvgDocument doc = Render(host, "lg1\nci 2000 1000 100\npt 4000 0");
    std::vector<SvgElement> lines = Select(doc, "host", "line");
    ASSERT_EQ(lines.size(), 2u);
    for (const SvgElement &line : lines) {
        EXPECT_EQ(line.Number("x1"), 20);
        EXPECT_EQ(line.Number("y2"), 10);
    }
    SvgElement circle = Only(Select(doc, "answer", "circle"));
    EXPECT_EQ(circle.Number("cx"), 20);
    EXPECT_EQ(circle.Number("cy"), 10);
    EXPECT_EQ(circle.Number("r"), 1);
    EXPECT_EQ(Only(Select(doc, "answer", "point")).Number("cx"), 40);
}

} // namespace
