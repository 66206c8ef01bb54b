/*
 * Checks the geometry that continues a chain of dimensions: placing a new point against the stored
 * previous one, comparing axis angles and cutting an extension line to length. The tests pass
 * tables of plain values straight to the dim functions, with no form, file or changing shared
 * state. A placement is judged by its side first, then by the record to store and the ends of the
 * line to draw. Angles are in degrees, and heights run along the turned axis, not along y.
 */
#include <gtest/gtest.h>

#include "app/ChainGeometry.h"

namespace dim {
// Points in failure messages.
std::ostream &operator<<(std::ostream &out, Pt p) {
    return out << "(" << p.x << ", " << p.y << ")";
}
} // namespace dim

namespace {

using dim::NewPointSide;
using dim::Pt;

// stored1 is the lower end along the axis and stored2 the upper one, whichever way the previous
// record held them. D1 and D2 bound just the new stretch, lower end first: in the case "above"
// they run from 1000 to 1600, not from 0.
struct ChainCase {
    const char *name;
    dim::ChainRecord previous;
    double S, theta;
    Pt Q;
    NewPointSide side;
    Pt stored1, stored2, stored3;
    Pt D1, D2;
};

// The tolerance of 1e-9 is wider than the 2e-10 offset of one case; there the side, compared
// exactly, tells the point from the old end.
void ExpectNear(Pt actual, Pt expected, const char *what, const char *name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << name << ": " << what << " " << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << name << ": " << what << " " << actual;
}

const dim::ChainRecord kUpright{1, 0, {1000, 0}, {1000, 1000}, {800, 500}};

TEST(ChainGeometryTest, PlacesTheNewDimensionBeyondAnEnd) {
    const ChainCase cases[] = {
        {"below",
         kUpright,
         1,
         0,
         {1000, -500},
         NewPointSide::Below,
         {1000, -500},
         {1000, 1000},
         {800, 500},
         {800, -500},
         {800, 0}},
        {"above",
         kUpright,
         1,
         0,
         {900, 1600},
         NewPointSide::Above,
         {1000, 0},
         {900, 1600},
         {800, 500},
         {800, 1000},
         {800, 1600}},
        {"ends stored the wrong way round",
         {1, 0, {1000, 1000}, {1000, 0}, {800, 500}},
         1,
         0,
         {1000, -300},
         NewPointSide::Below,
         {1000, -300},
         {1000, 1000},
         {800, 500},
         {800, -300},
         {800, 0}},
        {"scale 50 brought to 100",
         {50, 0, {1000, 0}, {1000, 500}, {800, 250}},
         100,
         0,
         {2000, -1000},
         NewPointSide::Below,
         {2000, -1000},
         {2000, 1000},
         {1600, 500},
         {1600, -1000},
         {1600, 0}},
        {"2e-10 below the lower end",
         kUpright,
         1,
         0,
         {1000, -2e-10},
         NewPointSide::Below,
         {1000, -2e-10},
         {1000, 1000},
         {800, 500},
         {800, -2e-10},
         {800, 0}},
        {"dimension line on the other side",
         {1, 0, {0, 0}, {0, 10}, {50, 3}},
         1,
         0,
         {-7, 15},
         NewPointSide::Above,
         {0, 0},
         {-7, 15},
         {50, 3},
         {50, 10},
         {50, 15}},
        {"axis at 90: vertical points to -x",
         {1, 90, {0, 0}, {-100, 0}, {-50, 30}},
         1,
         90,
         {-150, 5},
         NewPointSide::Above,
         {0, 0},
         {-150, 5},
         {-50, 30},
         {-100, 30},
         {-150, 30}},
    };
    for (const ChainCase &c : cases) {
        // The previous record is first brought to scale S: from 50 to 100 its points double, so
        // the upper end at 500 becomes 1000 and the dimension line at x 800 moves to 1600.
        const dim::ChainStep step = dim::PlaceNextDimension(c.previous, c.S, c.theta, c.Q);
        ASSERT_EQ(step.side, c.side) << c.name;
        ExpectNear(step.stored.p1, c.stored1, "stored p1", c.name);
        ExpectNear(step.stored.p2, c.stored2, "stored p2", c.name);
        ExpectNear(step.stored.p3, c.stored3, "stored p3", c.name);
        ExpectNear(step.D1, c.D1, "D1", c.name);
        ExpectNear(step.D2, c.D2, "D2", c.name);
    }
}

TEST(ChainGeometryTest, RefusesPointsInsideWithTheEndsIncluded) {
    // Sideways position does not count: (1200, 0) is level with the lower end and so refused. An
    // overshoot of 0.5e-10 still counts as inside, while 2e-10 in the table above is already
    // Below.
    const Pt inside[] = {
        {1000, 500}, {1200, 0}, {1000, -0.5e-10}, {700, 1000}, {1000, 1000 + 0.5e-10}};
    for (const Pt Q : inside) {
        EXPECT_EQ(dim::PlaceNextDimension(kUpright, 1, 0, Q).side, NewPointSide::Inside) << Q;
    }
    EXPECT_EQ(dim::PlaceNextDimension(kUpright, 1, 0, {1000, 1000.000001}).side,
              NewPointSide::Above);
}

TEST(ChainGeometryTest, JudgesTheNewPointAlongATurnedAxis) {
    // At 30 degrees the axis's "up" is v = (-1/2, c) and its "across" h = (c, 1/2), c = cos 30.
    const double c = 0.8660254037844386;
    const dim::ChainRecord turned{1, 30, {1000, 0}, {1000 - 500, 1000 * c}, {1000, 0}};
    const Pt level{1000 + 100 * c, 50}; // P1 + 100 h: the height of the lower end
    EXPECT_EQ(dim::PlaceNextDimension(turned, 1, 30, level).side, NewPointSide::Inside);

    // (1000, -10) lies 10 c below P1; its foot on the line through P1 along v is P1 - 10 c v.
    const dim::ChainStep step = dim::PlaceNextDimension(turned, 1, 30, {1000, -10});
    ASSERT_EQ(step.side, NewPointSide::Below);
    // With c * c = 0.75 the foot is about (1004.33, -7.5). D2 is P1 itself, because the third
    // point of this record coincides with P1.
    EXPECT_NEAR(step.D1.x, 1000 + 10 * c * 0.5, 1e-9);
    EXPECT_NEAR(step.D1.y, -10 * c * c, 1e-9);
    EXPECT_NEAR(step.D2.x, 1000, 1e-9);
    EXPECT_NEAR(step.D2.y, 0, 1e-9);
}

struct AngleCase {
    double theta, pjk;
    bool changed;
};

TEST(ChainGeometryTest, AxisAngleChangedComparesWithinOneTurn) {
    // Whole turns drop out, so -30 equals 330, and 359.99999999995 is just 5e-11 away from 0
    // across the turn.
    const AngleCase cases[] = {
        {0, 0, false},   {0, 360, false},     {360, 0, false},   {30, 0, true},
        {0, 1e-9, true}, {0, 0.5e-10, false}, {-30, 330, false}, {359.99999999995, 0, false}};
    for (const AngleCase &c : cases) {
        EXPECT_EQ(dim::AxisAngleChanged(c.theta, c.pjk), c.changed)
            << "theta " << c.theta << ", pjk " << c.pjk;
    }
}

struct ExtensionCase {
    const char *name;
    Pt P, P3;
    double og, eo;
    Pt a, b;
};

TEST(ChainGeometryTest, ExtensionLineRunsFromTheGapToBeyondTheLine) {
    // The gap og is taken from the point towards the line and eo is added past it: 1000 - 2 = 998
    // and 800 - 3 = 797. A gap of 8 with the line at 5 gives a segment running backwards, from 8
    // to 6.
    const ExtensionCase cases[] = {
        {"line to the left", {1000, 0}, {800, 500}, 2, 3, {998, 0}, {797, 0}},
        {"line to the right", {0, 10}, {50, 0}, 2, 3, {2, 10}, {53, 10}},
        {"point on the line counts as right", {50, 10}, {50, 0}, 2, 3, {52, 10}, {53, 10}},
        {"gap beyond the line", {0, 0}, {5, 0}, 8, 1, {8, 0}, {6, 0}},
    };
    for (const ExtensionCase &c : cases) {
        const dim::Segment line = dim::ExtensionLine(c.P, c.P3, 0, c.og, c.eo);
        EXPECT_EQ(line.a, c.a) << c.name << ": start " << line.a;
        EXPECT_EQ(line.b, c.b) << c.name << ": end " << line.b;
    }
}

} // namespace
