/*
 * Checks os::Utf16ToAnsi and os::AnsiToUtf16 against code page 932. Three tests walk tables of
 * text and bytes, one in both directions and two in a single direction where the conversion loses
 * information; the last sweeps the two-byte codes and sends each single character found back
 * through both functions. Every test begins with the skip macro, because the expected bytes hold
 * only under that code page.
 */
#include "AnsiCodePageTest.h"

namespace {

struct CodePageCase {
    const char *name;
    std::u16string_view text;
    std::string_view bytes;
};

TEST(AnsiCodePage, KnownCharactersConvertBothWays) {
    // GTEST_SKIP returns from the function it stands in, so the macro belongs directly in the test
    // body, ahead of any conversion.
    SKIP_UNLESS_CODE_PAGE_932();
    const CodePageCase cases[] = {
        {"ASCII, backslash and tilde included", u"a Z\\~0", "a Z\\~0"},
        {"kanji", u"寸法", "\x90\xA1\x96\x40"},
        {"hiragana", u"あ", "\x82\xA0"},
        {"half-width katakana", u"ｱﾟ", "\xB1\xDF"},
        {"full-width minus and wave dash", u"－～", "\x81\x7C\x81\x60"},
        {"ideographic space", u"\x3000", "\x81\x40"},
        {"circled digit", u"①", "\x87\x40"},
        {"extension kanji", u"髙", "\xFB\xFC"},
        {"user-defined area", u"\xE000", "\xF0\x40"},
        {"empty", u"", ""},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Utf16ToAnsi(c.text), c.bytes);
        EXPECT_EQ(os::AnsiToUtf16(c.bytes), c.text);
    }
}

TEST(AnsiCodePage, CharacterWithoutAnExactEquivalentBecomesOneQuestionMark) {
    SKIP_UNLESS_CODE_PAGE_932();
    // One question mark stands for a character, not a UTF-16 unit: the four units of a, D83D,
    // DE00, z give the three bytes "a?z".
    const CodePageCase cases[] = {
        {"accented letter", u"é", "?"},
        {"hangul", u"한x", "?x"},
        {"yen sign has only a look-alike", u"¥", "?"},
        {"minus sign has only a look-alike", u"\x2212", "?"},
        {"wave dash has only a look-alike", u"\x301C", "?"},
        {"surrogate pair", u"a\xD83D\xDE00z", "a?z"},
        {"two pairs", u"\xD83D\xDE00\xD83D\xDE01", "??"},
        {"lone high surrogate", u"\xD800z", "?z"},
        {"lone low surrogate", u"\xDC00", "?"},
        {"question mark itself", u"?", "?"},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Utf16ToAnsi(c.text), c.bytes);
    }
}

TEST(AnsiCodePage, InvalidBytesDecodeToReplacementAndDecodingGoesOn) {
    SKIP_UNLESS_CODE_PAGE_932();
    // Only the lead byte is given up, and its follower is read afresh: in 85 90 A1, 85 becomes
    // U+FFFD and 90 A1 still decodes as 寸.
    const CodePageCase cases[] = {
        {"lead byte at the end", u"a\xFFFD", "a\x82"},
        {"lead byte before a space", u"\xFFFD b", "\x82 b"},
        {"unassigned double-byte code", u"\xFFFD@", "\x85\x40"},
        {"unassigned code before a kanji", u"\xFFFD寸", "\x85\x90\xA1"},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::AnsiToUtf16(c.bytes), c.text);
    }
}

TEST(AnsiCodePage, EveryDoubleByteCharacterRoundTrips) {
    SKIP_UNLESS_CODE_PAGE_932();
    // Counted so that a decoder rejecting everything cannot pass by skipping every pair.
    int converted = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = os::AnsiToUtf16(std::string_view(bytes, 2));
            // Drops pairs that are no double-byte character, such as B1 DF, which decodes to two
            // half-width katakana.
            if (text.size() != 1 || text[0] == 0xFFFD)
                continue;
            ++converted;
            // Some codes share a character with another code; the character must come back.
            ASSERT_EQ(os::AnsiToUtf16(os::Utf16ToAnsi(text)), text)
                << std::hex << lead << ' ' << trail;
        }
    }
    // The standard, the NEC and IBM extensions and the user-defined area hold more than 9,000.
    EXPECT_GT(converted, 9000);
}

} // namespace
