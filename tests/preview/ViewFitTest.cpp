// The box framed around an extent and the view fitted to it are always finite, positive and hold
// the extent.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "render/ViewFit.h"

namespace {

using render::Box;
using render::Extent;
using render::FitBox;
using render::FramedBox;
using ui::draw::PixelRect;
using ui::draw::View;

// The comparisons are inclusive, so a box of no size passes for a single point; tests that need a
// positive size check it separately.
void ExpectHolds(const Box &b, double x1, double y1, double x2, double y2) {
    EXPECT_LE(b.x, x1);
    EXPECT_GE(b.x + b.width, x2);
    EXPECT_LE(b.y, y1);
    EXPECT_GE(b.y + b.height, y2);
}

TEST(ViewFit, EmptyExtentGivesASmallBoxAroundTheOrigin) {
    Box b = FramedBox(Extent{});
    ExpectHolds(b, 0, 0, 0, 0);
    EXPECT_GT(b.width, 0);
    EXPECT_GT(b.height, 0);
}

// One point has no longer side to take a margin from, so the box needs a size of its own, square
// and centred on the point.
TEST(ViewFit, SinglePointFarAwayIsCentredWithASizeOfItsOwn) {
    Extent e;
    e.Add(1e6, -2e6);
    Box b = FramedBox(e);
    ExpectHolds(b, 1e6, -2e6, 1e6, -2e6);
    EXPECT_DOUBLE_EQ(b.x + b.width / 2, 1e6);
    EXPECT_DOUBLE_EQ(b.y + b.height / 2, -2e6);
    EXPECT_GT(b.width, 0);
    EXPECT_EQ(b.width, b.height);
}

// The extent is 0 wide and 100 high. A twentieth of 100 on each side would make the box only 10
// wide, so the margin alone cannot pass this.
TEST(ViewFit, StraightLineGetsRoomAcrossIt) {
    Extent e;
    e.Add(0, 0);
    e.Add(0, 100);
    Box b = FramedBox(e);
    ExpectHolds(b, 0, 0, 0, 100);
    EXPECT_GT(b.width, 100);
}

TEST(ViewFit, MarginIsATwentiethOfTheLongerSide) {
    Extent e;
    e.Add(0, 0);
    e.Add(100, 50);
    Box b = FramedBox(e);
    EXPECT_EQ(b.x, -5);
    EXPECT_EQ(b.y, -5);
    EXPECT_EQ(b.width, 110);
    EXPECT_EQ(b.height, 60);
}

// One bad coordinate drops the whole point: the finite 0 beside it must not enter the extent
// either.
TEST(ViewFit, NonFinitePointsAreIgnored) {
    Extent e;
    e.Add(INFINITY, 0);
    e.Add(0, NAN);
    EXPECT_TRUE(e.Empty());
}

TEST(ViewFit, ExtremeExtentStaysFinite) {
    Extent e;
    // The side between these corners is twice DBL_MAX, which overflows to infinity when subtracted
    // directly.
    e.Add(-DBL_MAX, -DBL_MAX);
    e.Add(DBL_MAX, DBL_MAX);
    Box b = FramedBox(e);
    for (double n : {b.x, b.y, b.width, b.height})
        EXPECT_TRUE(std::isfinite(n));
    EXPECT_GT(b.width, 0);
    View v = FitBox(b, {0, 0, 300, 366});
    for (double n : {v.scale, v.originX, v.originY})
        EXPECT_TRUE(std::isfinite(n));
    EXPECT_GT(v.scale, 0);
    EXPECT_GE(render::PictureSize(b, 1000).width, 1);
}

TEST(ViewFit, LongSideIsTheGivenPixels) {
    Extent e;
    e.Add(0, 0);
    e.Add(10, 1000);
    render::PixelSize size = render::PictureSize(FramedBox(e), 1000);
    EXPECT_EQ(size.height, 1000);
    EXPECT_EQ(size.width, 100); // (10 + 2 * 50) / (1000 + 2 * 50) of it
}

TEST(ViewFit, BoxFillsTheAreaAlongItsTighterSideAndIsCentred) {
    const Box b{-5, -5, 110, 60};
    const PixelRect area{10, 20, 230, 420}; // 220 wide, 400 high
    // The height would allow 400 / 60, about 6.7, but the smaller scale wins so that the width
    // still fits.
    View v = FitBox(b, area);
    EXPECT_DOUBLE_EQ(v.scale, 2); // 220 / 110
    ui::draw::Pt lowerLeft = v.ToPixels({b.x, b.y});
    ui::draw::Pt upperRight = v.ToPixels({b.x + b.width, b.y + b.height});
    EXPECT_DOUBLE_EQ(lowerLeft.x, 10);
    EXPECT_DOUBLE_EQ(upperRight.x, 230);
    // At scale 2 the box is 120 pixels high, so centred in 20 to 420 it runs from 160 to 280.
    EXPECT_DOUBLE_EQ((lowerLeft.y + upperRight.y) / 2, 220); // y down on the canvas
    EXPECT_GT(lowerLeft.y, upperRight.y);
}

} // namespace
