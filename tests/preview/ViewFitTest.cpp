// The view fitted to an extent is always finite, positive and holds the extent.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "tools/preview/ViewFit.h"

namespace {

using preview::Extent;
using preview::FitView;
using preview::View;

// The view, in drawing coordinates (y up), holds the box from (x1, y1) to (x2, y2).
void ExpectHolds(const View &v, double x1, double y1, double x2, double y2) {
    // The view's y points down, so the drawing's range from y1 to y2 becomes -y2 to -y1, and the
    // view's top edge is compared with -y2.
    EXPECT_LE(v.x, x1);
    EXPECT_GE(v.x + v.width, x2);
    EXPECT_LE(v.y, -y2);
    EXPECT_GE(v.y + v.height, -y1);
}

TEST(ViewFit, EmptyExtentGivesASmallViewAroundTheOrigin) {
    View v = FitView(Extent{});
    ExpectHolds(v, 0, 0, 0, 0);
    EXPECT_GT(v.width, 0);
    EXPECT_GT(v.height, 0);
    EXPECT_GT(v.lineWidth, 0);
}

TEST(ViewFit, SinglePointFarAwayIsCentredWithASizeOfItsOwn) {
    Extent e;
    e.Add(1e6, -2e6);
    View v = FitView(e);
    ExpectHolds(v, 1e6, -2e6, 1e6, -2e6);
    EXPECT_DOUBLE_EQ(v.x + v.width / 2, 1e6);
    // Positive, because the drawing's y of -2e6 is negated in the view.
    EXPECT_DOUBLE_EQ(v.y + v.height / 2, 2e6);
    EXPECT_GT(v.width, 0);
    EXPECT_EQ(v.pixelWidth, v.pixelHeight);
}

TEST(ViewFit, StraightLineGetsRoomAcrossIt) {
    Extent e;
    e.Add(0, 0);
    e.Add(0, 100);
    View v = FitView(e);
    ExpectHolds(v, 0, 0, 0, 100);
    // The line has no width of its own, and the usual margin of 5 a side would leave a strip only
    // 10 wide.
    EXPECT_GT(v.width, 100);
}

TEST(ViewFit, NonFinitePointsAreIgnored) {
    Extent e;
    // One bad coordinate discards the whole point: the finite 0 beside it must not widen the
    // extent either.
    e.Add(INFINITY, 0);
    e.Add(0, NAN);
    EXPECT_TRUE(e.Empty());
}

TEST(ViewFit, ExtremeExtentStaysFinite) {
    Extent e;
    // The difference of these corners is twice DBL_MAX, which overflows to infinity, so width and
    // height cannot be had by plain subtraction.
    e.Add(-DBL_MAX, -DBL_MAX);
    e.Add(DBL_MAX, DBL_MAX);
    View v = FitView(e);
    for (double n : {v.x, v.y, v.width, v.height, v.lineWidth})
        EXPECT_TRUE(std::isfinite(n));
    EXPECT_GT(v.width, 0);
    EXPECT_GE(v.pixelWidth, 1);
}

TEST(ViewFit, LongSideIsAThousandPixels) {
    Extent e;
    e.Add(0, 0);
    // The margin comes from the long side for both directions: the narrow side grows by 50 on each
    // side as well, not by a twentieth of its own 10.
    e.Add(10, 1000);
    View v = FitView(e);
    EXPECT_EQ(v.pixelHeight, 1000);
    EXPECT_EQ(v.pixelWidth, 100); // (10 + 2 * 50) / (1000 + 2 * 50) of it
}

} // namespace
