/*
 * The tests cover the steps that turn a double into decimal text. RoundSignificant yields a digit
 * string with an exponent, DropTrailingZeros shortens it, and Scientific writes it out.
 * AddOneUnit, the carry step of rounding, is tested separately on plain character ranges.
 */
#include <string>

#include "tests/util/TestSupport.h"
#include "util/DecimalDigits.h"

namespace {

std::string DigitsOf(const decimal::Digits &d) {
    return std::string(d.digit, d.digit + d.count);
}

// The digits read as a fraction below one times a power of ten: 2.5 to 3 digits is "250" with
// exponent 1, that is 0.250 * 10.
struct Case {
    double magnitude;
    int count;
    const char *digits;
    int exponent;
};

// Ties are judged on the stored binary value: 1.005 lies just below the half and stays "100",
// while 999.5 is an exact tie. It rounds to 1000, which keeps three digits as "100" and moves the
// exponent from 3 to 4.
TEST(RoundSignificantTest, RoundsTheExactBinaryValueHalfAwayFromZero) {
    const Case cases[] = {
        {2.5, 3, "250", 1},
        {0.125, 2, "13", 0},
        {1.005, 3, "100", 1},
        {9.995, 3, "999", 1},
        {999.5, 3, "100", 4},
        {0.00012345, 2, "12", -3},
        {123456789012344.5, 15, "123456789012345", 15},
        {28.70366270841345, 15, "287036627084135", 2},
        {0.08068707603378765, 15, "806870760337876", -1},
        {585.2081427740312, 18, "585208142774031217", 3},
        {0.1, 18, "100000000000000006", 0},
        {5e-324, 15, "494065645841247", -323},
        {1e-310, 3, "100", -309},
        {1.7976931348623157e308, 18, "179769313486231571", 309},
        {7, 1, "7", 1},
        {9.5, 1, "1", 2},
    };
    for (const auto &c : cases) {
        const decimal::Digits d = decimal::RoundSignificant(c.magnitude, c.count);
        EXPECT_EQ(DigitsOf(d), c.digits) << Exact(c.magnitude) << " to " << c.count << " digits";
        EXPECT_EQ(d.exponent, c.exponent) << Exact(c.magnitude) << " to " << c.count << " digits";
    }
}

// The range is changed in place and cannot grow, so "999" becomes "000" and the lost leading 1 is
// reported by the result. An empty range carries at once.
TEST(AddOneUnitTest, CarriesThroughNinesAndReportsACarryOutOfTheTop) {
    const struct {
        const char *digits;
        const char *expected;
        bool carried;
    } cases[] = {
        {"123", "124", false}, {"129", "130", false}, {"1999", "2000", false},
        {"999", "000", true},  {"0", "1", false},     {"", "", true},
    };
    for (const auto &c : cases) {
        std::string digits = c.digits;
        const bool carried = decimal::AddOneUnit(digits.data(), digits.data() + digits.size());
        EXPECT_EQ(digits, c.expected) << "digits \"" << c.digits << '"';
        EXPECT_EQ(carried, c.carried) << "digits \"" << c.digits << '"';
    }
}

// The written exponent is one less than the stored one, as a digit moves before the point: 0.12 *
// 10^-4 becomes 1.2E-5.
TEST(DecimalDigitsTest, ScientificDropsAPointWithoutDigitsAfterIt) {
    decimal::Digits d = decimal::RoundSignificant(0.000012, 15);
    decimal::DropTrailingZeros(d);
    EXPECT_EQ(decimal::Scientific(d), "1.2E-5");
    d = decimal::RoundSignificant(1e15, 15);
    decimal::DropTrailingZeros(d);
    EXPECT_EQ(DigitsOf(d), "1");
    EXPECT_EQ(decimal::Scientific(d), "1E15");
}

} // namespace
