/*
 * Checks how a stored window corner is turned into the corner where the window is shown, given the
 * client size, the frame and the work areas. All of this is passed in as arguments, so one table
 * covers many monitor layouts without a real screen.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/Screen.h"

namespace {

using ui::ScreenInfo;
using ui::TPoint;
using ui::TRect;

// The dialog's client area in the classic frame: a window of 515 x 432 pixels whose title bar
// runs from 3 to 22 pixels below its top edge.
constexpr int kClientWidth = 509;
constexpr int kClientHeight = 407;
// The thickness of the frame at each edge, not a place on the screen: 509 + 3 + 3 = 515 and 407 +
// 22 + 3 = 432.
constexpr TRect kFrame{3, 22, 3, 3};
constexpr TRect kPrimary{0, 0, 1024, 768};

struct PlaceCase {
    const char *what;
    std::vector<TRect> areas;
    TPoint stored;
    TPoint shown;
};

TEST(ReachablePositionTest, KeepsAReachableTitleBarAndMovesAnyOtherOntoTheNearestWorkArea) {
    const TRect right{1024, 0, 2048, 768};
    const TRect left{-1280, 0, 0, 1024};
    const TRect below{0, 1300, 1024, 2068};
    // On the primary area the furthest corner that still fits is 1024 - 515 = 509 and 768 - 432 =
    // 336. Title bar widths leave out the border: at x = -470 the bar ends at -470 + 515 - 3 = 42.
    // In the equally near cases the window spans 818 to 1250, 50 pixels from either area, and the
    // order of the list decides.
    const PlaceCase cases[] = {
        {"inside", {kPrimary}, {100, 80}, {100, 80}},
        {"at the corner", {kPrimary}, {0, 0}, {0, 0}},
        {"gone monitor below right", {kPrimary}, {3000, 2000}, {509, 336}},
        {"42 pixels of title bar on the left edge", {kPrimary}, {-470, 100}, {-470, 100}},
        {"37 pixels on the left edge", {kPrimary}, {-475, 100}, {0, 100}},
        {"21 pixels on the right edge", {kPrimary}, {1000, 300}, {509, 300}},
        {"most of the title bar below the top", {kPrimary}, {100, -10}, {100, -10}},
        {"most of the title bar above the top", {kPrimary}, {100, -15}, {100, 0}},
        {"title bar at the bottom edge", {kPrimary}, {100, 760}, {100, 336}},
        {"largest integers", {kPrimary}, {INT_MAX, INT_MIN}, {509, 0}},
        {"smallest and largest", {kPrimary}, {INT_MIN, INT_MAX}, {0, 336}},
        {"on the second monitor", {kPrimary, right}, {1500, 100}, {1500, 100}},
        {"beyond the second monitor", {kPrimary, right}, {5000, 100}, {1533, 100}},
        {"beyond a monitor on the left", {kPrimary, left}, {-2000, 500}, {-1280, 500}},
        {"equally near: the primary", {kPrimary, below}, {100, 818}, {100, 336}},
        {"equally near: the one listed first", {below, kPrimary}, {100, 818}, {100, 1300}},
        {"window larger than the area", {{0, 0, 400, 300}}, {1000, 1000}, {0, 0}},
        {"no work area known", {}, {3000, 2000}, {3000, 2000}},
    };
    for (const PlaceCase &c : cases) {
        const ScreenInfo screen{c.areas, kFrame};
        const TPoint shown = ui::ReachablePosition(c.stored, kClientWidth, kClientHeight, screen);
        EXPECT_EQ(shown, c.shown) << c.what << ": got " << shown.X << ", " << shown.Y;
    }
}

} // namespace
