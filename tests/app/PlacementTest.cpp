/*
 * Checks where the value, its underline, its leader and the end marks of a dimension line go,
 * first as numbers and then as the lines sent to the answer. The first tests call the dim
 * functions directly and compare angles, decisions and points. The EmitTest cases pass layouts and
 * settings to EmitValue and EmitEndMarks, which write into the fixture's TJGdata, and compare the
 * buffered lines in their exact order. A and B are the two ends of the underline, and their place
 * along the reading direction against the middle of the dimension line decides where the leader
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnswerLines.h"
#include "app/Placement.h"

namespace {

using dim::Pt;

struct ReadingCase {
    double theta, phi;
};

TEST(PlacementTest, TheValueReadsAlongTheLineAndNeverUpsideDown) {
    // The expected angle is theta + 90, turned by 180 where the text would stand on its head: 30
    // gives 120 and so 300, 135 gives 225 and so 45. An upright value reads upwards at 90, whether
    // theta is 0, 180 or 360.
    const ReadingCase cases[] = {{0, 90},   {90, 0},  {30, 300}, {180, 90}, {270, 0},
                                 {45, 315}, {-90, 0}, {135, 45}, {360, 90}};
    for (const ReadingCase &c : cases) {
        EXPECT_NEAR(dim::ReadingAngle(c.theta), c.phi, 1e-9) << "theta " << c.theta;
    }
}

struct ReversalCase {
    const char *name;
    int k1, k2;
    double m, S, length;
    bool reversed;
};

TEST(PlacementTest, MarksReverseWhenTheirReachesExceedTheLength) {
    // An arrow reaches 3 cos 15° = 2.898, so two need 5.796: 5 is too short and 6 is enough. With
    // an arrow and a marker at scale 2 the limit is 2.898 + 15 = 17.898, between 17.8 and 17.9.
    // Equality still fits, as the squares at 2.5 and the triangles at 1500 show.
    const ReversalCase cases[] = {
        {"arrows, 5 long", 0, 0, 1, 1, 5, true},
        {"arrows, 6 long", 0, 0, 1, 1, 6, false},
        {"squares exactly filling the length", 2, 2, 1, 1, 2.5, false},
        {"squares a little longer than the length", 2, 2, 1, 1, 2.4, true},
        {"triangles at scale 100, 1499 long", 1, 11, 1, 100, 1499, true},
        {"triangles at scale 100, 1500 long", 1, 11, 1, 100, 1500, false},
        {"marker scale does not act on the arrow", 0, 6, 2, 1, 17.8, true},
        {"marker scale does not act on the arrow (fits)", 0, 6, 2, 1, 17.9, false},
        {"waves reach 1.25 sqrt 2", 8, 10, 1, 1, 3.53, true},
        {"waves fit", 8, 10, 1, 1, 3.54, false},
    };
    for (const ReversalCase &c : cases) {
        // The constants 3 and 15 are the arrow's length and angle; the final 0 is the overshoot.
        const dim::EndMarkSettings settings{c.k1, c.k2, c.m, 3, 15, c.S, 0};
        EXPECT_EQ(dim::MarksReversed({0, 0}, {0, c.length}, settings), c.reversed) << c.name;
    }
}

struct LeaderCase {
    const char *name;
    Pt T;
    bool toA;
};

TEST(PlacementTest, TheLeaderEndsAtBOnlyWhenTheLineLiesBeforeTheMiddle) {
    // Dimension line from (0, 0) to (0, 100), reading upwards; the value's line is 3 + 2 long.
    const LeaderCase cases[] = {
        {"whole line below the middle", {-40, 20}, false},
        {"line ends just before the middle", {-40, 45.5}, false},
        {"middle between A and B", {-40, 48}, true},
        {"whole line beyond the middle", {-40, 80}, true},
    };
    for (const LeaderCase &c : cases) {
        dim::ValueLayout layout;
        layout.D1 = {0, 0};
        layout.D2 = {0, 100};
        layout.T = c.T;
        layout.vg = 1;
        layout.width = 3;
        const dim::ValueLines lines = dim::PlaceValueLines(layout);
        // Reading upwards, A lies 1 before T along y and 1 to its right, and B lies 5 further up.
        // With T.y = 45.5, B is at 49.5, still before the middle at 50; with 48 the line spans 47
        // to 52 and the leader goes to A.
        const Pt A{c.T.x + 1, c.T.y - 1};
        const Pt B{A.x, A.y + 5};
        EXPECT_NEAR(lines.underline.a.x, A.x, 1e-9) << c.name;
        EXPECT_NEAR(lines.underline.a.y, A.y, 1e-9) << c.name;
        EXPECT_NEAR(lines.underline.b.y, B.y, 1e-9) << c.name;
        EXPECT_EQ(lines.leader.a, (Pt{0, 50})) << c.name;
        const Pt end = c.toA ? A : B;
        EXPECT_NEAR(lines.leader.b.y, end.y, 1e-9) << c.name;
    }
}

TEST(PlacementTest, ALineEndingExactlyAtTheMiddleTakesTheLeaderToB) {
    // Axis 90: the value reads along +x, where no rotation rounds, so B can meet M exactly.
    dim::ValueLayout layout;
    layout.D1 = {0, 0};
    layout.D2 = {-100, 0};
    layout.theta = 90;
    layout.vg = 1;
    layout.width = 3;
    // The middle is at x = -50. For -54, B falls on it exactly and keeps the leader; for -53.5, B
    // is at -49.5, past the middle, and the leader moves to A.
    for (const double tx : {-54.0, -53.5}) {
        layout.T = {tx, 20};
        const dim::ValueLines lines = dim::PlaceValueLines(layout);
        EXPECT_EQ(lines.underline.a, (Pt{tx - 1, 19}));
        EXPECT_EQ(lines.underline.b, (Pt{tx + 4, 19}));
        EXPECT_EQ(lines.leader.b, tx + 4 > -50 ? lines.underline.a : lines.underline.b) << tx;
    }
}

TEST(PlacementTest, UnderlineFollowsATurnedReadingDirection) {
    // Axis 30: the value reads at 300 degrees; A lies vg back and vg below the base line.
    dim::ValueLayout layout;
    layout.D1 = {0, 0};
    layout.D2 = {-50, 86.60254037844386};
    layout.T = {100, 100};
    layout.theta = 30;
    layout.S = 2;
    layout.vg = 1;
    layout.width = 4;
    const dim::ValueLines lines = dim::PlaceValueLines(layout);
    const double c = std::cos(300 * M_PI / 180), s = std::sin(300 * M_PI / 180);
    const Pt A{100 - c + s, 100 - s - c}; // T - vg (c, s) + vg (s, -c)
    EXPECT_NEAR(lines.underline.a.x, A.x, 1e-9);
    EXPECT_NEAR(lines.underline.a.y, A.y, 1e-9);
    // S multiplies only the text width; vg is taken as it stands, here and in the offset of A.
    EXPECT_NEAR(lines.underline.b.x, A.x + 10 * c, 1e-9); // 4 x 2 + 2 x 1 long
    EXPECT_NEAR(lines.underline.b.y, A.y + 10 * s, 1e-9);
}

class EmitTest : public ::testing::Test {
protected:
    void SetUp() override { jg.S_Init(); }
    TJGdata jg;
};

// Gives A = (-39, 19) and, 5 + 2 further up, B = (-39, 26). B lies before the middle (0, 50), so
// the leader runs from there to B in both tests that use this layout.
dim::ValueLayout UprightLayout(bool entity) {
    dim::ValueLayout layout;
    layout.D1 = {0, 0};
    layout.D2 = {0, 100};
    layout.T = {-40, 20};
    layout.vg = 1;
    layout.dimensionEntity = entity;
    layout.text = u"100";
    layout.type = {3, 3, 3, 0.5, 2};
    layout.width = 5;
    return layout;
}

TEST_F(EmitTest, SeparateLineAndTextEachWithItsAttributeLine) {
    dim::EmitValue(jg, UprightLayout(false));
    ExpectAnswerLines(BufferedLines(jg),
                      {"z3", "0 0 0 100", "cn3", "cc0", "z3", "cs -40 20 0 10 \"100", "z3",
                       "0 50 -39 26", "z3", "-39 19 -39 26"});
}

TEST_F(EmitTest, DimensionEntityHasNoAttributeLineNoTextCodeAndNoSeparateLine) {
    // The dimension line's coordinates follow "msg" here, ahead of the text; the leader and
    // underline stay separate lines.
    dim::EmitValue(jg, UprightLayout(true));
    ExpectAnswerLines(BufferedLines(jg), {"cn3", "msg", "0 0 0 100", "cs -40 20 0 10 \"100", "z3",
                                          "0 50 -39 26", "z3", "-39 19 -39 26"});
}

TEST_F(EmitTest, ReversedArrowsWithOvershootAndAnAttributeLineBetweenTheEnds) {
    // The length 4 is below the 5.796 two arrows need, so the heads lie outside the ends, and the
    // overshoot of 2 extends the line to y = -2 and y = 6.
    const dim::EndMarkSettings settings{0, 0, 1, 3, 15, 1, 2};
    dim::EmitEndMarks(jg, {0, 0}, {0, 4}, settings);
    const double bx = 3 * std::sin(15 * M_PI / 180), by = 3 * std::cos(15 * M_PI / 180);
    const auto line = SegmentLine;
    ExpectAnswerLines(BufferedLines(jg), {"z3", "0 0 0 -2", "z3", line(0, 0, bx, -by), "z3",
                                          line(0, 0, -bx, -by), "z3", "z3", "0 4 0 6", "z3",
                                          line(0, 4, -bx, 4 + by), "z3", line(0, 4, bx, 4 + by)});
}

TEST_F(EmitTest, MarkersPassTheirScaleAndPointOutwardsWhenTheyFit) {
    // The marks fit into 5000, so the overshoot of 200 adds no line. Each "pt" line carries
    // position, marker scale, angle and mark number; 270 and 90 point away from the line.
    const dim::EndMarkSettings settings{1, 7, 2, 3, 15, 100, 200};
    dim::EmitEndMarks(jg, {0, 0}, {0, 5000}, settings);
    ExpectAnswerLines(BufferedLines(jg), {"z3", "pt 0 0 2 270 1", "z3", "z3", "pt 0 5000 2 90 7"});
}

TEST_F(EmitTest, ReversedMarkersWithoutOvershootPointInwards) {
    const dim::EndMarkSettings settings{5, 9, 1, 3, 15, 1, 0};
    dim::EmitEndMarks(jg, {0, 0}, {0, 8}, settings);
    ExpectAnswerLines(BufferedLines(jg), {"z3", "pt 0 0 1 90 5", "z3", "z3", "pt 0 8 1 270 9"});
}

} // namespace
