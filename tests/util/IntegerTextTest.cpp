/*
 * Conversions between integers, flags and text are checked in both directions. BoolToDigit and
 * IntToText write text; StrToIntZero reads it, through the ExpectReads helper. Reading answers 0
 * for whatever it cannot accept, so its result alone does not tell a bad text from a real "0".
 */
#include <cstdint>
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

TEST(BoolToDigitTest, WritesOneForTrueAndZeroForFalse) {
    EXPECT_EQ(Utf8(BoolToDigit(true)), "1");
    EXPECT_EQ(Utf8(BoolToDigit(false)), "0");
}

TEST(IntToTextTest, WritesPlainDecimal) {
    struct Case {
        std::int32_t n;
        const char *text;
    };
    // The lowest value matters because its magnitude, 2147483648, does not fit a signed 32-bit
    // integer and cannot simply be negated first.
    const Case cases[] = {
        {42, "42"}, {-7, "-7"}, {0, "0"}, {int32Max, "2147483647"}, {int32Min, "-2147483648"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(IntToText(c.n)), c.text) << "n = " << c.n;
    }
}

struct TextCase {
    std::u16string_view text;
    std::int32_t expected;
};

void ExpectReads(std::initializer_list<TextCase> cases) {
    for (const auto &c : cases) {
        EXPECT_EQ(StrToIntZero(c.text), c.expected) << "text \"" << Utf8(c.text) << '"';
    }
}

// Leading zeros do not count towards the range, so the 22-digit text still reads as 42.
TEST(StrToIntZeroTest, ReadsDecimalWithLeadingSpacesAndSign) {
    ExpectReads({
        {u"12", 12},
        {u" -3", -3},
        {u"007", 7},
        {u"+5", 5},
        {u"   42", 42},
        {u"0000000000000000000042", 42},
        {u"0", 0},
        {u"-0", 0},
    });
}

// The sign stands before the prefix and applies to the whole number: "-$10" is -16.
TEST(StrToIntZeroTest, ReadsHexadecimalAfterAnyOfItsPrefixes) {
    ExpectReads({
        {u"$1F", 31},
        {u"0x10", 16},
        {u"0X1a", 26},
        {u"x1f", 31},
        {u"X10", 16},
        {u"-$10", -16},
        {u" +0x7fffffff", int32Max},
    });
}

// Only leading plain spaces are skipped; a trailing space, a tab or a no-break space spoils the
// text. A prefix or sign needs at least one digit after it.
TEST(StrToIntZeroTest, GivesZeroForEmptyOrMalformedText) {
    ExpectReads({
        {u"", 0},
        {u"   ", 0},
        {u"12 ", 0},
        {u"1.5", 0},
        {u"12a", 0},
        {u"1 2", 0},
        {u"-", 0},
        {u"+-5", 0},
        {u"- 5", 0},
        {u"$", 0},
        {u"0x", 0},
        {u"0x1G", 0},
        {u"\t5", 0},
        {u"\u00A05", 0},
        {u"１２", 0},
        {u"1e3", 0},
    });
}

// The range is checked with the sign applied: "-$80000000" is exactly the minimum, while
// "$80000000" is 2147483648, one too many, and gives 0 instead of wrapping to a negative number.
TEST(StrToIntZeroTest, GivesZeroOutsideTheSigned32BitRange) {
    ExpectReads({
        {u"2147483647", int32Max},
        {u"-2147483648", int32Min},
        {u"-$80000000", int32Min},
        {u"2147483648", 0},
        {u"-2147483649", 0},
        {u"3000000000", 0},
        {u"$80000000", 0},
        {u"$FFFFFFFF", 0},
        {u"99999999999999999999999", 0},
    });
}

} // namespace
