/*
 * Pins down the edge behaviour of the small UTF-16 text routines: positions count code units from
 * zero, and positions or counts outside the text give clipped or empty results. The larger tests
 * loop over local tables and name the failing inputs in the message. Results are compared as UTF-8
 * where that reads better, and as raw UTF-16 where half a surrogate pair may occur.
 */
#include <limits>

#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

// The extreme values catch a start and count that are added as int before clipping, since that sum
// would overflow.
constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();
// One character above U+FFFF, so it takes two code units, a surrogate pair.
constexpr std::u16string_view emoji = u"\U0001F600";

TEST(TextLengthTest, CountsUtf16CodeUnits) {
    EXPECT_EQ(TextLength(u""), 0);
    EXPECT_EQ(TextLength(u"abc"), 3);
    EXPECT_EQ(TextLength(u"寸法"), 2);
    EXPECT_EQ(TextLength(emoji), 2);
}

TEST(CharAtTest, GivesTheOneCharacterTextAtAPositionFromZero) {
    EXPECT_EQ(Utf8(CharAt(u"abc", 0)), "a");
    EXPECT_EQ(Utf8(CharAt(u"abc", 2)), "c");
    EXPECT_EQ(Utf8(CharAt(u"寸法", 1)), "法");
    // Position 1 falls inside the pair, and the lone second half is returned as it is.
    EXPECT_EQ(CharAt(emoji, 1), std::u16string(1, emoji[1]));
}

TEST(CharAtTest, GivesTheEmptyTextOutsideTheText) {
    EXPECT_EQ(CharAt(u"abc", 3), u"");
    EXPECT_EQ(CharAt(u"abc", -1), u"");
    EXPECT_EQ(CharAt(u"", 0), u"");
}

TEST(PosZeroTest, FindsTheFirstOccurrenceOrMinusOne) {
    // An empty sub is not found, even in an empty text, unlike std::u16string_view::find, which
    // would give 0. Case matters, and "bc" in "abcbc" gives the earlier of its two places.
    const struct {
        std::u16string_view sub;
        std::u16string_view text;
        int expected;
    } cases[] = {
        {u".", u"12.50", 2},  {u"E", u"12.50", -1},  {u"", u"abc", -1},   {u"a", u"", -1},
        {u"", u"", -1},       {u"50", u"12.50", 3},  {u"abc", u"abc", 0}, {u"A", u"abc", -1},
        {u"bc", u"abcbc", 1}, {u"abcd", u"abc", -1}, {u"法", u"寸法", 1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PosZero(c.sub, c.text), c.expected)
            << '"' << Utf8(c.sub) << "\" in \"" << Utf8(c.text) << '"';
    }
}

TEST(CopyTailTest, GivesTheCharactersFromStartToTheEnd) {
    const struct {
        int start;
        const char *expected;
    } cases[] = {
        {2, "cdef"}, {0, "abcdef"}, {-1, "abcdef"}, {intMin, "abcdef"},
        {5, "f"},    {6, ""},       {100, ""},      {intMax, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(CopyTail(u"abcdef", c.start)), c.expected) << "start " << c.start;
    }
}

TEST(CopyPartTest, GivesCountCharactersFromStartClippedToTheText) {
    // A negative start moves to 0 without using up any of the count: start -2 with count 3 gives
    // "abc", not "a". A count of zero or less gives the empty text.
    const struct {
        int start;
        int count;
        const char *expected;
    } cases[] = {
        {4, 10, "ef"},        {-2, 3, "abc"},    {6, 1, ""},           {1, 0, ""},
        {1, -5, ""},          {0, 6, "abcdef"},  {2, 2, "cd"},         {intMax, 1, ""},
        {1, intMax, "bcdef"}, {intMin, 2, "ab"}, {intMax, intMax, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(CopyPart(u"abcdef", c.start, c.count)), c.expected)
            << "start " << c.start << ", count " << c.count;
    }
}

TEST(StripSpacesTest, RemovesSpacesIdeographicSpacesAndControlCharacters) {
    // Removal applies inside the text as well as at its ends. The control range stops below the
    // space, so 0x1F goes but 0x7F stays, and an unpaired surrogate is kept.
    const struct {
        std::u16string_view text;
        std::u16string_view expected;
    } cases[] = {
        {u" \u3000\t\r\n", u""},
        {u"a・b", u"a・b"},
        {u" a b ", u"ab"},
        {u"寸\u3000法", u"寸法"},
        {u"\x1f\x7f", u"\x7f"},
        {u"\xD83D x", u"\xD83Dx"},
        {u"", u""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StripSpaces(c.text), c.expected) << "text \"" << Utf8(c.text) << '"';
    }
}

} // namespace
