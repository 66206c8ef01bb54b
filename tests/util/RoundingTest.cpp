#include <cmath>
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

struct Case {
    int digits;
    int mode;
    double value;
    double expected;
};

void ExpectRounds(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(RoundDigits(c.digits, c.mode, c.value), c.expected))
            << "RoundDigits(" << c.digits << ", " << c.mode << ", " << Exact(c.value) << ")";
    }
}

constexpr int cut = 0;
constexpr int up = 1;
constexpr int half = 2;

TEST(RoundDigitsTest, RoundsUpOnlyFromATenthOfTheLastUnit) {
    ExpectRounds({
        {0, up, 1.05, 1},
        {1, up, 1.05, 1.1},
        {1, up, 1.001, 1.0},
        {1, up, 1.01, 1.1},
        {0, up, 2.09, 2},
        {0, up, 2.1, 3},
        {0, up, -2.1, -3},
        // 1.0001 * 1000 in extended precision stays below 1000.1.
        {3, up, 1.0001, 1.0},
    });
}

TEST(RoundDigitsTest, RoundsHalvesAwayFromZero) {
    ExpectRounds({
        {1, half, -1.25, -1.3},
        {0, half, 2.5, 3},
        {2, half, 2.3456, 2.35},
        {0, half, 2.4999, 2},
        // 1.15 is stored as 1.1499999...; the extended product stays below the half.
        {1, half, 1.15, 1.1},
    });
}

TEST(RoundDigitsTest, CutsTowardZero) {
    ExpectRounds({
        {2, cut, 2.3456, 2.34},
        {2, cut, -2.3456, -2.34},
        {0, cut, 7.99, 7},
        {0, cut, 0.0, 0},
    });
}

TEST(RoundDigitsTest, RoundsToAWholeNumberForDigitsOutsideOneTo14) {
    ExpectRounds({
        {15, half, 2.6, 3},
        {-1, half, 2.6, 3},
        {100, cut, 2.6, 2},
        {0, half, 2.6, 3},
        {14, cut, 0.00000000000003, 0.00000000000003},
    });
}

TEST(RoundDigitsTest, TreatsEveryOtherModeAsHalfUp) {
    ExpectRounds({
        {1, 5, 1.25, 1.3},
        {1, -1, -1.25, -1.3},
        {0, 99, 2.5, 3},
    });
}

TEST(RoundDigitsTest, KeepsTheSignOfANegativeValueThatRoundsToZero) {
    ExpectRounds({
        {1, half, -0.04, -0.0},
        {0, cut, -0.3, -0.0},
        {0, cut, -0.0, 0.0},
    });
}

// A cut whose product lies a hair below a whole number keeps that whole unit: 0.3 is stored as
// 0.29999999999999998890, and 0.3 cut to one decimal must stay 0.3, not 0.2.
TEST(RoundDigitsTest, CutKeepsAWholeUnitHiddenByTheBinaryValue) {
    ExpectRounds({
        {1, cut, 0.3, 0.3},
        {0, cut, 2299.9999999999995, 2300},
        {3, cut, 2299.9999999999995, 2300},
        {2, cut, 0.29, 0.29},
        {2, cut, 1.13, 1.13},
        {1, cut, -0.7, -0.7},
        {3, cut, 4.35, 4.35},
        {2, cut, 0.57, 0.57},
        {1, cut, 8.2, 8.2},
        {2, cut, -1.15, -1.15},
        {4, cut, 1.0003, 1.0003},
        {6, cut, 0.000007, 0.000007},
        {8, cut, 0.00000029, 0.00000029},
        {8, cut, 1.23456789, 1.23456789},
        {0, cut, 0.9999999999999999, 1},
    });
}

TEST(RoundDigitsTest, CutStillDropsGenuineFractions) {
    ExpectRounds({
        {0, cut, 2.9999999, 2},
        {2, cut, 1.2399999, 1.23},
        {0, cut, 2299.999999, 2299},
        {1, cut, 0.29999, 0.2},
        {0, cut, 0.99999999999, 0},
        {0, cut, -2.9999999, -2},
    });
}

// The slack is 2^-44 of the product: just inside it the unit is kept, just outside it is cut.
TEST(RoundDigitsTest, CutSlackEndsAtTwoToTheMinus44OfTheProduct) {
    ExpectRounds({
        {0, cut, 1 - 0x1p-45, 1},
        {0, cut, 1 - 0x1p-43, 0},
        {0, cut, 1024 - 0x1p-35, 1024},
        {0, cut, 1024 - 0x1p-33, 1023},
    });
}

TEST(RoundDigitsTest, PassesNotANumberAndInfinityThrough) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    ExpectRounds({
        {2, cut, inf, inf},
        {2, half, -inf, -inf},
        {2, up, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
        {0, half, 1e300, 1e300},
    });
}

TEST(SwapRealTest, ExchangesTheTwoValues) {
    double a = 1.5;
    double b = -2.25;
    SwapReal(a, b);
    EXPECT_EQ(a, -2.25);
    EXPECT_EQ(b, 1.5);
}

} // namespace
