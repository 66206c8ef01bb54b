#include <cmath>
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Point {
    double x;
    double y;
};

Point Rotated(Point p, Point centre, double angle) {
    Point r{};
    RotatePoint(p.x, p.y, centre.x, centre.y, angle, r.x, r.y);
    return r;
}

TEST(RotatePointTest, ZeroDegreesLeavesThePointUnchanged) {
    const Point points[] = {{10, 0}, {-3.25, 7.5}, {1e6, -2.5}, {0, 0}};
    const Point centres[] = {{0, 0}, {1.5, -2.5}, {-100, 40}};
    for (const Point p : points) {
        for (const Point c : centres) {
            const Point r = Rotated(p, c, 0);
            EXPECT_TRUE(SameDouble(r.x, p.x)) << "point " << p.x << "," << p.y << " centre " << c.x;
            EXPECT_TRUE(SameDouble(r.y, p.y)) << "point " << p.x << "," << p.y << " centre " << c.x;
        }
    }
}

// The truncated degree factor leaves quarter and full turns a few units short: the offsets are
// the distance times (pi - 3.14159265358979) / 2 and times 2 (pi - 3.14159265358979).
TEST(RotatePointTest, QuarterAndFullTurnsShowTheTruncatedFactor) {
    const Point quarter = Rotated({10, 0}, {0, 0}, 90);
    EXPECT_NEAR(quarter.x, 1.6192e-14, 1e-17);
    EXPECT_EQ(quarter.y, 10);
    const Point full = Rotated({0, 100}, {0, 0}, 360);
    EXPECT_NEAR(full.x, 6.4769e-13, 1e-16);
    EXPECT_EQ(full.y, 100);
}

TEST(RotatePointTest, TurnsCounterClockwiseAboutTheCentre) {
    const Point r = Rotated({3, 1}, {1, 1}, 90);
    EXPECT_TRUE(SameReal(r.x, 1));
    EXPECT_TRUE(SameReal(r.y, 3));
    const Point back = Rotated({3, 1}, {1, 1}, -90);
    EXPECT_TRUE(SameReal(back.x, 1));
    EXPECT_TRUE(SameReal(back.y, -1));
    const Point half = Rotated({3, 1}, {1, 1}, 180);
    EXPECT_TRUE(SameReal(half.x, -1));
    EXPECT_TRUE(SameReal(half.y, 1));
}

TEST(RotatePointTest, OutputMayBeTheInputVariables) {
    double x = 3;
    double y = 1;
    RotatePoint(x, y, 1, 1, 90, x, y);
    EXPECT_TRUE(SameReal(x, 1));
    EXPECT_TRUE(SameReal(y, 3));
}

TEST(RotatePointTest, KeepsTheDistanceForAnyAngleIncludingHugeOnes) {
    const Point centre{2, -1};
    const Point p{7, 11};
    const double distance = PointDistance(centre.x, centre.y, p.x, p.y);
    for (const double angle : {33.3, -271.0, 1e6, 1e30, -1e300}) {
        const Point r = Rotated(p, centre, angle);
        EXPECT_NEAR(PointDistance(centre.x, centre.y, r.x, r.y), distance, 1e-12)
            << "angle " << angle;
    }
}

struct AngleCase {
    double dx;
    double dy;
    double expected;
};

TEST(VectorAngleDegTest, GivesTheDirectionWithTheTruncatedFactorsInTheLastDigits) {
    const AngleCase cases[] = {
        {1, 0, 0},
        {0, 1, 90.00000000000009},
        {-1, 0, 180.00000000000017},
        {-1, -0.0, 180.00000000000017},
        {0, -1, 269.9999999999999},
        {1, -1e-9, 359.9999999427042},
        {1, -1e-12, 0},
        {1, 1e-11, 0},
        {0, 0, 0},
        {1e-15, -1e-15, 0},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(VectorAngleDeg(c.dx, c.dy), c.expected))
            << "vector " << Exact(c.dx) << ", " << Exact(c.dy);
    }
}

TEST(VectorAngleRadTest, GivesTheDirectionInOneTurn) {
    const AngleCase cases[] = {
        {1, 0, 0},
        {0, 1, 1.5707963267948966},
        {-1, 0, 3.141592653589793},
        {-1, -0.0, 3.141592653589793},
        {-1e-3, -0.0, 3.141592653589793},
        // -pi/2 as a double plus 6.28318530717958, in extended precision.
        {0, -1, 4.7123889803846835},
        {5, 5, 0.7853981633974483},
        {1, -1e-12, 0},
        // The double nearest to 1e-14 lies below the extended 1e-14: still a zero vector.
        {1e-14, 0, 0},
        {0, 1e-14, 0},
        {0, 2e-14, 1.5707963267948966},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(VectorAngleRad(c.dx, c.dy), c.expected))
            << "vector " << Exact(c.dx) << ", " << Exact(c.dy);
    }
}

TEST(VectorAngleRadTest, StaysBelowAFullTurn) {
    for (const double dy : {-1e-9, -1e-6, -1e-3}) {
        const double r = VectorAngleRad(1, dy);
        EXPECT_GT(r, 6);
        EXPECT_LT(r, 6.28318530717958) << "dy " << dy;
    }
}

TEST(NormalizeDegTest, BringsTheAngleIntoOneTurn) {
    const struct {
        double angle;
        double expected;
    } cases[] = {
        {-30, 330},
        {720, 0},
        {-720.25, 359.75},
        {360.5, 0.5},
        {359.99999999995, 0},
        {-5e-11, 0},
        {1e-11, 0},
        {359.99999999999, 0},
        // The double nearest to 1e-10 lies just outside the tolerance.
        {1e-10, 1e-10},
        {0, 0},
        {-0.0, 0},
        {360, 0},
        {-360, 0},
        {180, 180},
        // Rounds up to 360 on its last step, then comes back to 0.
        {-1e-300, 0},
        {1000000000000000.5, 280.5},
        {-1000000000000000.25, 79.75},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(NormalizeDeg(c.angle), c.expected)) << "angle " << Exact(c.angle);
    }
}

// From 2^56 on, a step of 360 is rounded to the nearest double (352 or 368 in units of 16), so
// the result is that of the rounded steps, not the exact remainder.
TEST(NormalizeDegTest, FollowsTheRoundedStepsAboveTwoToThe56) {
    const double base = 0x1p56;
    // 2^56 + 1600: four steps of 352, then one exact step to 2^56 - 168, whose remainder is 88.
    EXPECT_TRUE(SameDouble(NormalizeDeg(base + 1600), 88));
    EXPECT_TRUE(SameDouble(NormalizeDeg(-(base + 1600)), 272));
    // 2^56 + 16: the first step already lands on 2^56 - 344, exactly.
    EXPECT_TRUE(SameDouble(NormalizeDeg(base + 16), 272));
    // 2^62 itself still moves: its step lands in the binade below, where a unit is 512.
    for (const double angle : {-1e17, 1e18, 0x1p61 + 512, -0x1p60, 0x1p62, -0x1p62}) {
        const double r = NormalizeDeg(angle);
        EXPECT_GE(r, 0) << "angle " << Exact(angle);
        EXPECT_LT(r, 360) << "angle " << Exact(angle);
    }
}

// From 2^62 + 1024 on, one unit of the double is 1024 or more and a step of 360 rounds away.
TEST(NormalizeDegTest, GivesZeroWhereTheStepsCouldNeverEnd) {
    for (const double angle : {nan, inf, -inf, 0x1p62 + 1024, -0x1p63, 1e300, -1e300,
                               std::numeric_limits<double>::max()}) {
        EXPECT_TRUE(SameDouble(NormalizeDeg(angle), 0)) << "angle " << Exact(angle);
    }
}

TEST(PointDistanceTest, IsTheEuclideanDistance) {
    const struct {
        double x1, y1, x2, y2, expected;
    } cases[] = {
        {0, 0, 3, 4, 5},
        {1, 1, 4, 5, 5},
        {-1, -1, 2, 3, 5},
        {2.5, 2.5, 2.5, 2.5, 0},
        {0, 0, 1, 1, 1.4142135623730951},
        // The squares exceed a double's range but not the extended one.
        {1e200, 0, -1e200, 0, 2e200},
        {0, 0, 0x3p600, 0x4p600, 0x5p600},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(PointDistance(c.x1, c.y1, c.x2, c.y2), c.expected))
            << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    }
}

TEST(SameRealTest, HoldsWithinOneTenBillionthBoundIncluded) {
    const struct {
        double a, b;
        bool expected;
    } cases[] = {
        {0.3, 0.1 + 0.2, true}, {1, 1.0000000001, false},
        {0, 1e-10, false},      {0, 0.99e-10, true},
        {5, 5, true},           {-1e-11, 1e-11, true},
        {1e300, -1e300, false}, {nan, nan, false},
        {0, nan, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SameReal(c.a, c.b), c.expected) << Exact(c.a) << " and " << Exact(c.b);
    }
}

} // namespace
