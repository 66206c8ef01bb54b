/*
 * Number formatting is checked from value to finished text. FormatFixed and FormatGrouped run
 * through small helpers that convert the result with Utf8 and name the call on failure, with the
 * value written by Exact. TrimFloatZeros works on text alone and has its own table. The expected
 * strings depend on the stored binary value, not on the decimal literal in the source.
 */
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct Case {
    int digits;
    double value;
    const char *text;
};

void ExpectFixed(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(FormatFixed(c.digits, c.value)), c.text)
            << "FormatFixed(" << c.digits << ", " << Exact(c.value) << ")";
    }
}

void ExpectGrouped(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(FormatGrouped(c.digits, c.value)), c.text)
            << "FormatGrouped(" << c.digits << ", " << Exact(c.value) << ")";
    }
}

// 999999999999999872 is the largest double below 10^18, hence the last value written in plain
// notation.
TEST(FormatFixedTest, WritesExactlyTheGivenDecimals) {
    ExpectFixed({
        {3, 1234.5, "1234.500"},
        {8, 1234.5, "1234.50000000"},
        {0, 1234.0, "1234"},
        {2, 0.0, "0.00"},
        {0, 0.0, "0"},
        {2, 1e-300, "0.00"},
        {0, 999999999999999872.0, "999999999999999872"},
    });
}

// The half rule works on the magnitude, so -0.5 gives "-1" just as 0.5 gives "1". A carry may add
// an integer digit, as in 9.999 to "10.00".
TEST(FormatFixedTest, RoundsHalfAwayFromZeroOnTheStoredValue) {
    ExpectFixed({
        {0, 2.5, "3"},
        {2, 0.125, "0.13"},
        {0, 0.5, "1"},
        {0, -0.5, "-1"},
        {1, -0.06, "-0.1"},
        {2, 0.005, "0.01"},
        {2, 9.999, "10.00"},
        {0, 99.5, "100"},
        // Stored as 99.99500000000000454...
        {2, 99.995, "100.00"},
        // Stored just below the half: 1.00499..., 2.67499..., 0.94999...
        {2, 1.005, "1.00"},
        {2, 2.675, "2.67"},
        {1, 0.95, "0.9"},
        {0, 0.49999999999999994, "0"},
    });
}

TEST(FormatFixedTest, TakesTheValueToEighteenSignificantDigitsFirst) {
    ExpectFixed({
        // 0.1 is stored as 0.1000000000000000055511...; its 19th digit rounds the 18th up.
        {18, 0.1, "0.100000000000000006"},
        // Stored as 585.2081427740312165042...: the 18-digit step rounds ...216|5042 up.
        {15, 585.2081427740312, "585.208142774031217"},
    });
}

// The sign depends on the rounded digits, not on the input: -0.004 to two decimals leaves only
// zeros and loses its minus, while -0.06 to one decimal keeps it as "-0.1".
TEST(FormatFixedTest, WritesNoSignWhenANegativeValueRoundsToZero) {
    ExpectFixed({
        {2, -0.004, "0.00"},
        {2, -0.001, "0.00"},
        {1, -0.0, "0.0"},
        {0, -0.4, "0"},
        {1, RoundDigits(1, 2, -0.04), "0.0"},
    });
}

// The count is replaced before rounding: 100 decimals become 2, so -2.125 gives "-2.13", and -1
// becomes 0, so 2.5 gives "3".
TEST(FormatFixedTest, TreatsDecimalsAbove18AsTwoAndNegativeAsZero) {
    ExpectFixed({
        {19, 1.5, "1.50"},
        {100, -2.125, "-2.13"},
        {-1, 2.5, "3"},
        {-5, 1234.4, "1234"},
    });
}

// The decimals argument has no effect here: with 0 decimals the last case still shows 18
// significant digits. Trailing zeros are dropped, so 1e18 is "1E18".
TEST(FormatFixedTest, WritesScientificNotationFrom10To18) {
    ExpectFixed({
        {2, 1e18, "1E18"},
        {2, -1.5e20, "-1.5E20"},
        {0, 1.2345678901234567e25, "1.23456789012345661E25"},
    });
}

TEST(FormatFixedTest, WritesInfinityAndNotANumber) {
    ExpectFixed({
        {2, inf, "INF"},
        {2, -inf, "-INF"},
        {2, std::numeric_limits<double>::quiet_NaN(), "NAN"},
    });
}

// Commas are placed after rounding: 999.9996 to three decimals becomes 1000.000 and only then
// needs one. The 18-digit literal ends in 680 because the doubles there are 16 apart. From 10^18
// on, the scientific form is used without commas.
TEST(FormatGroupedTest, SeparatesThousandsOfTheIntegerDigits) {
    ExpectGrouped({
        {2, 1234567.891, "1,234,567.89"},
        {0, -1234.5, "-1,235"},
        {3, 999.9996, "1,000.000"},
        {2, 999.994, "999.99"},
        {0, 100000, "100,000"},
        {0, 1000000, "1,000,000"},
        {2, 0.5, "0.50"},
        {2, -0.004, "0.00"},
        {0, 123456789012345678.0, "123,456,789,012,345,680"},
        {2, 1e18, "1E18"},
    });
}

// Without a point nothing is cut, so "120" keeps its zero. The zeros may stand before an
// upper-case "E", but a lower-case "e" is not taken as an exponent. The first point goes only when
// nothing is left after it: "12.000" becomes "12", while "1.2.00" keeps "2." behind that point.
TEST(TrimFloatZerosTest, DropsTrailingZerosAfterThePoint) {
    struct TrimCase {
        std::u16string_view text;
        const char *expected;
    };
    const TrimCase cases[] = {
        {u"12.500", "12.5"}, {u"12.000", "12"},         {u"120", "120"},
        {u"100", "100"},     {u"-0.50", "-0.5"},        {u"0.000", "0"},
        {u"0.0", "0"},       {u"1,234.500", "1,234.5"}, {u"1.50E-5", "1.5E-5"},
        {u"1.0E15", "1E15"}, {u"1E10", "1E10"},         {u"12.", "12"},
        {u"", ""},           {u"1.2.00", "1.2."},       {u"1.50e5", "1.50e5"},
        {u"1,000", "1,000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(TrimFloatZeros(c.text)), c.expected) << "text \"" << Utf8(c.text) << '"';
    }
}

} // namespace
