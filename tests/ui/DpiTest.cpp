#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TestForm.h"
#include "ui/Dpi.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

using ui::ScaleToDpi;
using ui::ScreenToStored;
using ui::StoredToScreen;
using ui::TPoint;

constexpr int kDpis[] = {96, 120, 144, 192};

TEST(ScaleToDpiTest, ScalesFromNinetySixRoundingToTheNearestPixel) {
    struct Case {
        int designed, dpi, scaled;
    };
    const Case cases[] = {
        {509, 96, 509},
        {509, 120, 636}, // 636.25
        {509, 144, 764}, // 763.5: halves away from zero
        {509, 192, 1018},
        {13, 120, 16}, // 16.25
        {11, 144, 17}, // 16.5
        {-3, 144, -5}, // -4.5
        {0, 192, 0},
        {41, 0, 41},             // no dpi: as designed
        {INT_MAX, 192, INT_MAX}, // clamped
        {INT_MIN, 192, INT_MIN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ScaleToDpi(c.designed, c.dpi), c.scaled) << c.designed << " at " << c.dpi;
    }
}

TEST(StoredPositionTest, ConvertsWithTheSystemDpiBothWays) {
    struct Case {
        TPoint stored;
        int dpi;
        TPoint screen;
    };
    const Case cases[] = {
        {{100, 120}, 96, {100, 120}},
        {{100, 120}, 120, {125, 150}},
        {{100, 120}, 144, {150, 180}},
        {{100, 120}, 192, {200, 240}},
        {{-1280, -7}, 144, {-1920, -11}}, // -10.5
        {{3, 1}, 120, {4, 1}},            // 3.75, 1.25
        {{INT_MAX, INT_MIN}, 192, {INT_MAX, INT_MIN}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(StoredToScreen(c.stored, c.dpi), c.screen);
    }
    EXPECT_EQ(ScreenToStored({125, 150}, 120), (TPoint{100, 120}));
    EXPECT_EQ(ScreenToStored({-1920, -11}, 144), (TPoint{-1280, -7}));
    EXPECT_EQ(ScreenToStored({101, 1}, 192), (TPoint{51, 1})); // 50.5 and 0.5 away from zero
    EXPECT_EQ(ScreenToStored({INT_MIN, INT_MAX}, 96), (TPoint{INT_MIN, INT_MAX}));
}

// A window that was not moved writes back the numbers it was given, at every dpi from 96 on.
TEST(StoredPositionTest, APositionTakenToTheScreenAndBackIsTheSame) {
    const int probes[] = {0,     1,    -1,   2,      7,       50,          99,         100,
                          -1280, 1023, 4097, 123457, -987654, INT_MAX / 2, INT_MIN / 2};
    for (const int dpi : kDpis) {
        for (const int x : probes) {
            for (const int y : {0, 3, -5, 767}) {
                const TPoint stored{x, y};
                EXPECT_EQ(ScreenToStored(StoredToScreen(stored, dpi), dpi), stored)
                    << x << ", " << y << " at " << dpi;
            }
        }
        for (int x = -500; x <= 500; ++x) {
            ASSERT_EQ(ScreenToStored(StoredToScreen({x, x}, dpi), dpi), (TPoint{x, x})) << dpi;
        }
    }
}

// On show, the stored position is judged on the real screen: kept as it is when the window can be
// reached there, else moved onto the screen and stored in stored coordinates.
TEST(StoredPositionTest, ShowKeepsAReachablePositionAndMovesAnotherInStoredCoordinates) {
    struct Case {
        int dpi;
        TPoint stored;
        TPoint kept;
    };
    const Case cases[] = {
        {96, {100, 120}, {100, 120}},
        {144, {100, 120}, {100, 120}},
        {192, {7, 3}, {7, 3}},
        // 3000, 2000 at 144 dpi is 4500, 3000 on the screen; the window (a 200 x 100 client at
        // 144 dpi: 300 x 150, with a frame of 5 and 33) moves to the corner 1710, 1352 of the
        // 2020 x 1540 screen: 1140, 901.33 stored.
        {144, {3000, 2000}, {1140, 901}},
        {96, {3000, 2000}, {1810, 1402}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dpi);
        ui::HeadlessBackend backend;
        backend.Display = {{{0, 0, 2020, 1540}}, {5, 33, 5, 5}, c.dpi};
        TestForm form(backend);
        form.ClientWidth = 200;
        form.ClientHeight = 100;
        form.Left = c.stored.X;
        form.Top = c.stored.Y;
        form.Show();
        EXPECT_EQ((TPoint{form.Left, form.Top}), c.kept);
    }
}

// A shown window that the user moved is read back into the stored form before every event and
// put where the model says after it. Above 96 dpi some screen positions have no stored form of
// their own (at 144 dpi x = 100 is stored as 67, which shows at 101): the window's place is kept
// in screen pixels meanwhile, so that no event moves it, however often it runs.
TEST(ShownPlaceTest, AWindowMovedByTheUserStaysWhereItWasThroughEvents) {
    for (const int dpi : {120, 144, 192}) {
        int movedByPlainConversion = 0;
        for (int x = -1500; x <= 3000; ++x) {
            const TPoint dragged{x, 2 * x + 1};
            ui::ShownPlace place;
            place.ToScreen({100, 80}, dpi); // where it was made
            for (int event = 0; event < 3; ++event) {
                const TPoint stored = place.ToStored(dragged, dpi); // before the event
                ASSERT_EQ(stored, ScreenToStored(dragged, dpi)) << x << " at " << dpi;
                ASSERT_EQ(place.ToScreen(stored, dpi), dragged) << x << " at " << dpi;
            }
            movedByPlainConversion += StoredToScreen(ScreenToStored(dragged, dpi), dpi) != dragged;
        }
        // The plain conversion there and back does move such windows: the place is what keeps them.
        EXPECT_GT(movedByPlainConversion, 0) << dpi;
    }
}

// The stored position that the form was given, or that it sets while shown, shows where the
// system's dpi puts it; a window that nobody moves stores those numbers again.
TEST(ShownPlaceTest, AStoredPositionIsConvertedOnlyWhenItChanges) {
    for (const int dpi : kDpis) {
        for (int x = -700; x <= 700; ++x) {
            ui::ShownPlace place;
            const TPoint given{x, 3 - x};
            const TPoint shown = place.ToScreen(given, dpi);
            ASSERT_EQ(shown, StoredToScreen(given, dpi)) << x << " at " << dpi;
            ASSERT_EQ(place.ToStored(shown, dpi), given) << x << " at " << dpi;
            const TPoint set{x / 2, x};
            ASSERT_EQ(place.ToScreen(set, dpi), StoredToScreen(set, dpi)) << x << " at " << dpi;
        }
    }
}

// Each source stands for one way of asking the system: the window's own dpi (Windows 10 1607 on),
// its monitor's (8.1 on), the system's; 0 where that way is missing or fails.
TEST(FirstKnownDpiTest, TakesTheFirstAnswerAndAsksNoFurther) {
    struct Case {
        const char *name;
        std::vector<int> answers;
        int dpi;
        int asked;
    };
    const Case cases[] = {
        {"the window's own", {144, 120, 96}, 144, 1},
        {"no per-window dpi: the monitor's", {0, 144, 96}, 144, 2},
        {"neither: the system's", {0, 0, 120}, 120, 3},
        {"nothing answers: as designed", {0, 0, 0}, 96, 3},
        {"a failure below 0 counts as none", {-1, 192, 96}, 192, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        auto source = [&](std::size_t i) {
            return [&c, &asked, i] {
                ++asked;
                return c.answers[i];
            };
        };
        EXPECT_EQ(ui::FirstKnownDpi({source(0), source(1), source(2)}), c.dpi);
        EXPECT_EQ(asked, c.asked);
    }
}

} // namespace
