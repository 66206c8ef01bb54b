#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "tests/util/ReferenceRealParse.h"
#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"
#include "util/RealReadAhead.h"

namespace {

// The text read as UTF-16 and, where it is ASCII, as bytes and read ahead, each bit for bit as the
// routine before its fast paths read it; the value read as UTF-16 is returned.
double ReadEveryWay(std::u16string_view text) {
    const double value = StrToFloatZero(text);
    const double reference = ReferenceStrToFloatZero(text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(reference))
        << "text \"" << Utf8(text) << "\" against the routine before";
    const std::u16string wideAhead = std::u16string(text) + std::u16string(kRealReadAhead, u'7');
    EXPECT_EQ(std::bit_cast<std::uint64_t>(StrToFloatZeroReadingAhead(
                  std::u16string_view(wideAhead).substr(0, text.size()))),
              std::bit_cast<std::uint64_t>(value))
        << "text \"" << Utf8(text) << "\" read ahead as UTF-16";
    bool ascii = true;
    std::string bytes;
    for (const char16_t c : text) {
        ascii = ascii && c < 0x80;
        bytes += static_cast<char>(c);
    }
    if (ascii) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(StrToFloatZero(bytes)),
                  std::bit_cast<std::uint64_t>(value))
            << "text \"" << bytes << "\" read as bytes";
        // Read ahead, with digits after the text that must play no part.
        const std::string ahead = bytes + std::string(kRealReadAhead, '7');
        EXPECT_EQ(std::bit_cast<std::uint64_t>(
                      StrToFloatZeroReadingAhead(std::string_view(ahead).substr(0, bytes.size()))),
                  std::bit_cast<std::uint64_t>(value))
            << "text \"" << bytes << "\" read ahead";
    }
    return value;
}

struct Case {
    std::u16string_view text;
    double expected;
};

void ExpectReads(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(ReadEveryWay(c.text), c.expected))
            << "text \"" << Utf8(c.text) << '"';
    }
}

// Digits on one side of the point are enough, so "5." and ".5" both read. "-0" is expected to keep
// its sign as negative zero.
TEST(StrToFloatZeroTest, ReadsDecimalNumbers) {
    ExpectReads({
        {u"2.5", 2.5},
        {u"-0.125", -0.125},
        {u" 1e3", 1000},
        {u".5", 0.5},
        {u"1.5", 1.5},
        {u"+.5e-1", 0.05},
        {u"1E+2", 100},
        {u"1e-2", 0.01},
        {u"  -3", -3},
        {u"00012.50", 12.5},
        {u"5.", 5},
        {u"-0", -0.0},
    });
}

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and the tie goes to the even one,
// 2^53. 1e-310 is subnormal but still has to be read.
TEST(StrToFloatZeroTest, RoundsToTheNearestDouble) {
    ExpectReads({
        {u"0.1", 0.1},
        {u"0.30000000000000004", 0.1 + 0.2},
        {u"9007199254740993", 9007199254740992.0},
        {u"1e-310", 1e-310},
        {u"1.7976931348623157e308", 1.7976931348623157e308},
    });
}

// The whole text must form one number: a comma, a unit or a trailing space makes it 0, not the
// part read so far. The words for infinity and not-a-number are refused too.
TEST(StrToFloatZeroTest, GivesZeroForEmptyOrMalformedText) {
    ExpectReads({
        {u"", 0},    {u"   ", 0},  {u"1,5", 0},   {u"2.5mm", 0}, {u"1E", 0},
        {u"1e+", 0}, {u"2.5 ", 0}, {u".", 0},     {u"-", 0},     {u"- 3", 0},
        {u"+-3", 0}, {u"1..2", 0}, {u"1e2.5", 0}, {u"e5", 0},    {u"NaN", 0},
        {u"inf", 0}, {u"0x10", 0}, {u"２", 0},    {u"\t1", 0},
    });
    // One full-width digit makes the whole text unreadable, as the user's guide says.
    ExpectReads({{u"1２", 0}, {u"３.5", 0}});
}

// Overflow gives 0 rather than infinity, the same answer as underflow, and an exponent too long
// for an integer must not wrap round into a valid one.
TEST(StrToFloatZeroTest, GivesZeroBeyondTheRangeOfADouble) {
    ExpectReads({
        {u"1e400", 0},
        {u"-1e400", 0},
        {u"1e-400", 0},
        {u"1e99999999999999999999", 0},
    });
}

TEST(StrToFloatZeroTest, ReadsTextsLongerThanItsStackBuffer) {
    const std::u16string tinyText = u"0." + std::u16string(300, u'0') + u"1";
    const std::u16string hugeText = u"-1" + std::u16string(200, u'0');
    EXPECT_TRUE(SameDouble(ReadEveryWay(tinyText), 1e-301));
    EXPECT_TRUE(SameDouble(ReadEveryWay(hugeText), -1e200));
    EXPECT_TRUE(SameDouble(ReadEveryWay(hugeText + u"x"), 0));
}

// What the general conversion makes of a well-formed ASCII number: the correctly rounded double,
// 0 when it is beyond a double's range.
double FromChars(const std::string &text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Both conditions are needed: from_chars reports success after reading just a valid beginning,
    // so the end pointer has to show that the whole text was used.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void ExpectSameAsFromChars(const std::string &text) {
    const std::u16string wide(text.begin(), text.end());
    // from_chars takes no "+", so its reference reads the text without one.
    const std::string reference = text.starts_with('+') ? text.substr(1) : text;
    EXPECT_TRUE(SameDouble(ReadEveryWay(wide), FromChars(reference))) << "text \"" << text << '"';
}

// The boundaries of the exact conversion: significands around 2^53 and 19 digits, powers of ten
// around 10^22, leading and trailing zeros, and negative zero.
TEST(StrToFloatZeroTest, AgreesWithTheGeneralConversionAtItsLimits) {
    for (const char *text : {
             "9007199254740992",
             "9007199254740993",
             "-9007199254740991",
             "9007199254740992e22",
             "9007199254740993e-22",
             "1e22",
             "1e23",
             "1e-22",
             "1e-23",
             "4.9e-22",
             "123456789012345678e5",
             "1234567890123456789",
             "12345678901234567890",
             "0.1234567890123456789",
             "0000000000000000000000012.5e-3",
             "1.00000000000000000000",
             "0e-400",
             "-0e400",
             "-0.0",
             "+0",
             "5e-324",
             "2.2250738585072014e-308",
             "8.98846567431158e307",
             "179769313486231570e291",
             "3.0000000000000004",
             "0.000000000000000000001",
             "999999999999999999e-22",
             // Sixteen characters after the sign, and just beyond, as one load reads them.
             "1234567890123456",
             "-1234567890123456",
             "9999999999999999",
             "99999999999999.99",
             ".123456789012345",
             "123456789012345.",
             "-0.00000000000001",
             "12345678901234567",
             "1.2345678901234.5",
         }) {
        ExpectSameAsFromChars(text);
    }
}

// A random number text: sign, leading zeros, up to 24 digits with the point anywhere, exponent.
std::string RandomNumber(std::mt19937_64 &random) {
    // Gives 0 to n - 1, so n must be positive. The engine's output is fixed by the C++ standard,
    // while that of the library's distributions is not, so a plain remainder keeps the texts the
    // same across implementations.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Minus, plus and no sign each come up about a third of the time: 1/3, then half of the
    // remaining 2/3.
    std::string text = std::string(below(3) == 0 ? "-" : below(2) == 0 ? "+" : "");
    text.append(static_cast<std::size_t>(below(2) == 0 ? below(4) : 0), '0');
    const int digits = 1 + below(24);
    // At least one digit is always written, so a point at either end still leaves a readable
    // number. With 3 digits, point runs from -1 to 3, and 0 gives a text like ".123".
    const int point = below(digits + 2) - 1; // -1: no point; `digits`: a trailing one
    for (int k = 0; k < digits; ++k) {
        if (k == point) {
            text += '.';
        }
        text += static_cast<char>('0' + below(10));
    }
    if (point == digits) {
        text += '.';
    }
    if (below(2) == 0) {
        text += below(2) == 0 ? 'e' : 'E';
        // Exponents run from -35 to 34, past 10^22 on both sides. With at most 24 digits the
        // values stay far inside a double's range, so the out-of-range answer plays no part here.
        text += std::to_string(below(70) - 35);
    }
    return text;
}

TEST(StrToFloatZeroTest, AgreesWithTheGeneralConversionOnRandomNumbers) {
    // The fixed seed produces the same 200000 texts on each run, so a failure can be repeated.
    std::mt19937_64 random(20240531);
    for (int n = 0; n < 200000; ++n) {
        ExpectSameAsFromChars(RandomNumber(random));
        if (HasFailure()) {
            return; // one reported text is enough
        }
    }
}

// A random finite double: half of them any bit pattern, half of the sizes a drawing holds, some
// with few decimals as the host writes them.
double RandomDouble(std::mt19937_64 &random) {
    switch (random() % 3) {
    case 0: {
        double value = 0;
        do {
            value = std::bit_cast<double>(random());
        } while (!std::isfinite(value));
        return value;
    }
    case 1: {
        const double unit = std::ldexp(static_cast<double>(random() >> 11), -53); // [0, 1)
        const int power = static_cast<int>(random() % 16) - 6;
        return (random() % 2 == 0 ? -1 : 1) * unit * std::pow(10.0, power);
    }
    default: {
        const auto decimals = static_cast<int>(random() % 7);
        const double whole =
            static_cast<double>(static_cast<std::int64_t>(random() % 2000000000) - 1000000000);
        return whole / std::pow(10.0, decimals);
    }
    }
}

// A million doubles, each in its shortest spelling (plain or scientific, as to_chars chooses), its
// longest (17 significant digits, enough for any double) and, for the sizes a drawing holds, in
// plain notation: every spelling reads as the routine before read it, as UTF-16 and as bytes.
TEST(StrToFloatZeroTest, AgreesWithTheRoutineBeforeOnAMillionDoublesInEverySpelling) {
    std::mt19937_64 random(20260101);
    char text[64];
    for (int n = 0; n < 1000000; ++n) {
        const double value = RandomDouble(random);
        char *end = std::to_chars(text, text + sizeof text, value).ptr;
        std::string shortest(text, static_cast<std::size_t>(end - text));
        std::snprintf(text, sizeof text, "%.17g", value);
        std::string longest(text);
        std::string plain;
        if (std::fabs(value) > 1e-7 && std::fabs(value) < 1e17) {
            end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
            plain.assign(text, static_cast<std::size_t>(end - text));
        }
        for (const std::string *spelling : {&shortest, &longest, &plain}) {
            if (spelling->empty())
                continue;
            const std::u16string wide(spelling->begin(), spelling->end());
            EXPECT_TRUE(SameDouble(ReadEveryWay(wide), value)) << "text \"" << *spelling << '"';
        }
        if (HasFailure()) {
            return; // one reported text is enough
        }
    }
}

} // namespace
