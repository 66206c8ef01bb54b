#include <string>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

struct Case {
    std::u16string_view text;
    double expected;
};

void ExpectReads(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(StrToFloatZero(c.text), c.expected))
            << "text \"" << Utf8(c.text) << '"';
    }
}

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

TEST(StrToFloatZeroTest, RoundsToTheNearestDouble) {
    ExpectReads({
        {u"0.1", 0.1},
        {u"0.30000000000000004", 0.1 + 0.2},
        {u"9007199254740993", 9007199254740992.0},
        {u"1e-310", 1e-310},
        {u"1.7976931348623157e308", 1.7976931348623157e308},
    });
}

TEST(StrToFloatZeroTest, GivesZeroForEmptyOrMalformedText) {
    ExpectReads({
        {u"", 0},    {u"   ", 0},  {u"1,5", 0},   {u"2.5mm", 0}, {u"1E", 0},
        {u"1e+", 0}, {u"2.5 ", 0}, {u".", 0},     {u"-", 0},     {u"- 3", 0},
        {u"+-3", 0}, {u"1..2", 0}, {u"1e2.5", 0}, {u"e5", 0},    {u"NaN", 0},
        {u"inf", 0}, {u"0x10", 0}, {u"２", 0},    {u"\t1", 0},
    });
}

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
    EXPECT_TRUE(SameDouble(StrToFloatZero(tinyText), 1e-301));
    EXPECT_TRUE(SameDouble(StrToFloatZero(hugeText), -1e200));
    EXPECT_TRUE(SameDouble(StrToFloatZero(hugeText + u"x"), 0));
}

} // namespace
