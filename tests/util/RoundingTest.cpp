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
        // 1.0001 is stored a hair below itself; its tenth of the last unit still counts.
        {3, up, 1.0001, 1.001},
        {0, up, 4.1, 5},
    });
}

TEST(RoundDigitsTest, RoundsHalvesAwayFromZero) {
    ExpectRounds({
        {1, half, -1.25, -1.3},
        {0, half, 2.5, 3},
        {2, half, 2.3456, 2.35},
        {0, half, 2.4999, 2},
        // 1.15 is stored as 1.1499999...; the half of the number typed still rounds up.
        {1, half, 1.15, 1.2},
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

struct DecimalCase {
    int digits;
    int mode;
    double value;
    double expected;
    const char *why;
};

// Every mode decides on the decimal number written, not on the binary value stored for it; each
// case holds for the value and its negation alike.
TEST(RoundDigitsTest, DecidesOnTheDecimalValueInEveryMode) {
    const DecimalCase cases[] = {
        {1, half, 1.15, 1.2, "stored as 1.1499999999999999"},
        {2, half, 1.005, 1.01, "stored as 1.00499999999999989"},
        {2, half, 2.675, 2.68, "stored as 2.67499999999999982"},
        {3, up, 1.0001, 1.001, "stored as 1.00009999999999999"},
        {0, up, 4.1, 5, "stored as 4.0999999999999996"},
        {1, cut, 0.3, 0.3, "stored as 0.29999999999999999"},
        {2, cut, 1.15, 1.15, "stored as 1.1499999999999999"},
        {1, up, 1.15, 1.2, "a tenth and a half of the last unit"},
        {1, half, 1.1499999, 1.1, "a genuine fraction below the half"},
        {2, half, 2.345, 2.35, "stored as 2.34500000000000020"},
        {0, up, 1.05, 1, "half a tenth of the unit"},
        {0, up, 2.09, 2, "nine hundredths of the unit"},
        {1, half, 1.25, 1.3, "an exact half"},
        {0, half, 4503599627370496, 4503599627370496, "2^52: half a unit above is no whole"},
        {8, cut, 200000.123456782, 200000.12345678, "a large product keeps its fraction"},
        {3, cut, 20000000000.2, 20000000000.2, "a large product is never rounded up"},
        {14, cut, 7.115364998286415, 7.11536499828641, "half a unit at the 14th decimal"},
    };
    for (const DecimalCase &c : cases) {
        for (const double sign : {1.0, -1.0}) {
            EXPECT_TRUE(
                SameDouble(RoundDigits(c.digits, c.mode, sign * c.value), sign * c.expected))
                << "RoundDigits(" << c.digits << ", " << c.mode << ", " << Exact(sign * c.value)
                << "): " << c.why;
        }
    }
}

// Lengths in millimetres shown in metres: the value is mm / 1000, and at 0 to 3 decimals every
// mode must give what decimal arithmetic on the millimetres gives, for every length up to 100 m.
TEST(RoundDigitsTest, MillimetresShownInMetresRoundAsTheirDecimalDigits) {
    const long long adds[] = {0, 900, 500}; // in thousandths of the last kept unit, per mode
    for (int mode : {cut, up, half}) {
        for (int digits = 0; digits <= 3; ++digits) {
            long long keep = 1; // 10^digits
            for (int i = 0; i < digits; ++i) {
                keep *= 10;
            }
            for (long long mm = 0; mm <= 100000; ++mm) {
                // mm / 1000 scaled by 10^digits, plus the mode's amount, cut: in thousandths.
                const long long units = (mm * keep + adds[mode]) / 1000;
                const std::u16string got =
                    FormatFixed(digits, RoundDigits(digits, mode, mm / 1000.0));
                const std::u16string want = FormatFixed(digits, static_cast<double>(units) / keep);
                if (got != want) {
                    ADD_FAILURE() << mm << " mm at " << digits << " decimals, mode " << mode
                                  << ": got " << Utf8(got) << ", expected " << Utf8(want);
                    return;
                }
            }
        }
    }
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
