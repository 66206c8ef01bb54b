/*
 * Checks the text RealToText gives for a double: the choice between plain and scientific notation,
 * rounding to fifteen significant digits, and the special values. The tests pass tables of values
 * and expected texts to ExpectWrites, which converts the UTF-16 result to UTF-8 before comparing.
 * A failing row is recorded and the loop goes on, so one run shows all wrong rows of a table.
 */
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

struct Case {
    double value;
    const char *text;
};

void ExpectWrites(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        // Exact tells apart doubles that RealToText writes alike: 0.1 + 0.2 is reported as
        // 0.30000000000000004, not 0.3.
        EXPECT_EQ(Utf8(RealToText(c.value)), c.text) << "value " << Exact(c.value);
    }
}

TEST(RealToTextTest, WritesPlainNotationFromOneTenThousandthBelow10To15) {
    ExpectWrites({
        {2.5, "2.5"},
        {-1234.5, "-1234.5"},
        {100, "100"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {-0.00015, "-0.00015"},
        {123456789012345, "123456789012345"},
        {1e14, "100000000000000"},
    });
}

TEST(RealToTextTest, WritesScientificNotationOutsideThatRange) {
    ExpectWrites({
        {0.00001, "1E-5"},
        {0.000012, "1.2E-5"},
        {-0.00001, "-1E-5"},
        {0.000099999, "9.9999E-5"},
        {1e15, "1E15"},
        {-2.5e20, "-2.5E20"},
        {1e300, "1E300"},
        {1.5e-300, "1.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {5e-324, "4.94065645841247E-324"},
    });
}

TEST(RealToTextTest, KeepsFifteenSignificantDigits) {
    // 1e15 + 2 is 1000000000000002, sixteen digits, so the final 2 is lost and 1E15 remains.
    ExpectWrites({
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1e15 + 2, "1E15"},
        {123456.7890123456, "123456.789012346"},
    });
}

TEST(RealToTextTest, RoundsHalfOfTheSixteenthDigitAwayFromZero) {
    ExpectWrites({
        // Exactly ...344.5: a tie, which goes away from zero (not to the even ...344).
        {123456789012344.5, "123456789012345"},
        {-123456789012344.5, "-123456789012345"},
        // Stored as 28.70366270841345013...: above the half, though 17 digits read ...13450.
        {28.70366270841345, "28.7036627084135"},
        // Stored as 0.0806870760337876496...: below the half, though 17 digits read ...76500.
        {0.08068707603378765, "0.0806870760337876"},
    });
}

TEST(RealToTextTest, CarriesIntoANewLeadingDigit) {
    // Notation follows the rounded value: 999999999999999.9 lies below 1e15 yet becomes 1E15, and
    // 0.00009999999999999999 rises to the plain 0.0001.
    ExpectWrites({
        {999999999999999.9, "1E15"},
        {99999999999999.99, "100000000000000"},
        {0.00009999999999999999, "0.0001"},
    });
}

TEST(RealToTextTest, WritesZeroInfinityAndNotANumber) {
    // The sign of zero is dropped, while that of infinity is kept.
    ExpectWrites({
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
}

} // namespace
