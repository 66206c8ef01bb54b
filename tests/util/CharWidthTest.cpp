/*
 * Tables of short texts check three helpers that measure text for layout. IsHalfWidth and
 * SurrogateKind each judge a text by its code units, while TextWidthUnits walks a whole text and
 * adds up widths and gaps. Every loop puts the text into its failure message, so a failing row can
 * be found without a debugger.
 */
#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

// The accepted bounds are space to "~" and U+FF61 to U+FF9F, with U+FF60 and U+FFA0 as the nearest
// misses. "AB" sorts between " " and "~" and passes; "~A" sorts after "~" because it is longer,
// and fails.
TEST(IsHalfWidthTest, HoldsForPrintableAsciiAndHalfWidthKatakana) {
    const struct {
        std::u16string_view text;
        bool expected;
    } cases[] = {
        {u"A", true},
        {u" ", true},
        {u"~", true},
        {u"ｱ", true},
        {u"｡", true},
        {u"ﾟ", true},
        {u"ア", false},
        {u"\t", false},
        {u"", false},
        {u"\x7f", false},
        {u"\uFF60", false},
        {u"\uFFA0", false},
        {u"寸", false},
        // The whole text is compared with the bounds, as a text.
        {u"AB", true},
        {u"~A", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsHalfWidth(c.text), c.expected) << "text \"" << Utf8(c.text) << '"';
    }
}

// High surrogates D800 to DBFF give 1, low ones DC00 to DFFF give 2, and anything else, including
// an empty text, gives 0. The emoji gives 1 because its first unit is D83D.
TEST(SurrogateKindTest, LooksAtTheFirstCodeUnit) {
    const struct {
        std::u16string_view text;
        int expected;
    } cases[] = {
        {u"\xD83D", 1}, {u"\xD800", 1},     {u"\xDBFF", 1}, {u"\xDC00", 2},
        {u"\xDE00", 2}, {u"\xDFFF", 2},     {u"\xD7FF", 0}, {u"\xE000", 0},
        {u"A", 0},      {u"\U0001F600", 1}, {u"", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SurrogateKind(c.text), c.expected) << "first unit of \"" << Utf8(c.text) << '"';
    }
}

// With width 3 and gap 0.5, a half-width character takes 1.5 and the gap after it 0.25, so "12.5"
// is 4 * 1.5 + 3 * 0.25 = 6.75. The character before a gap decides its size, and none follows the
// last character.
TEST(TextWidthUnitsTest, AddsWidthAndGapPerCharacterHalfWidthCountingHalf) {
    const struct {
        std::u16string_view text;
        double expected;
    } cases[] = {
        {u"12.5", 6.75},
        {u"寸法", 6.5},
        {u"A", 1.5},
        {u"ｱ", 1.5},
        {u"寸", 3},
        {u"\t", 3},
        {u"", 0},
        {u"L=1,234mm", 9 * 1.5 + 8 * 0.25},
        {u"\U0001F600", 3},
        {u"\U0001F600\U0001F600", 6.5},
        // Lone surrogates count as full-width characters of their own.
        {u"\xD83D"
         u"A",
         3 + 0.5 + 1.5},
        {u"\xDE00", 3},
        {u"\xDE00\xD83D", 6.5},
        {u"A\xD83D", 1.5 + 0.25 + 3},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SameDouble(TextWidthUnits(c.text, 3, 0.5), c.expected))
            << "text \"" << Utf8(c.text) << '"';
    }
}

// Each addition is rounded in walking order: width, gap, width, ... Summing the widths first
// would give 0.5 and 1.0 here.
TEST(TextWidthUnitsTest, RoundsEachAdditionInWalkingOrder) {
    EXPECT_TRUE(SameDouble(TextWidthUnits(u"ab", 0.35, 0.3), 0.49999999999999994));
    EXPECT_TRUE(SameDouble(TextWidthUnits(u"寸法", 0.35, 0.3), 0.9999999999999999));
}

} // namespace
