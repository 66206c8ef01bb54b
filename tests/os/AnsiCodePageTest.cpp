#include "AnsiCodePageTest.h"

namespace {

struct CodePageCase {
    const char *name;
    std::u16string_view text;
    std::string_view bytes;
};

TEST(AnsiCodePage, KnownCharactersConvertBothWays) {
    SKIP_UNLESS_CODE_PAGE_932();
    const CodePageCase cases[] = {
        {"ASCII, backslash and tilde included", u"a Z\\~0", "a Z\\~0"},
        {"kanji", u"寸法", "\x90\xA1\x96\x40"},
        {"hiragana", u"あ", "\x82\xA0"},
        {"half-width katakana", u"ｱﾟ", "\xB1\xDF"},
        {"full-width minus and wave dash", u"－～", "\x81\x7C\x81\x60"},
        {"ideographic space", u"\x3000", "\x81\x40"},
        {"full-width cent and pound", u"\uFFE0\uFFE1", "\x81\x91\x81\x92"},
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

// A character the code page lacks is written as Windows writes it: its look-alike of best fit,
// or "?"; both builds write the same bytes.
TEST(AnsiCodePage, ACharacterTheCodePageLacksIsWrittenAsWindowsWritesIt) {
    SKIP_UNLESS_CODE_PAGE_932();
    const CodePageCase cases[] = {
        {"cent, pound and not signs: their full-width forms", u"¢£¬", "\x81\x91\x81\x92\x81\xCA"},
        {"a pound sign after a number", u"12£", "12\x81\x92"},
        {"accented letters: the letter", u"éÀü", "eAu"},
        {"sharp s: s", u"ß", "s"},
        {"yen sign: the byte that shows it", u"¥", "\\"},
        {"broken bar: the bar", u"\u00A6", "|"},
        {"section, degree, plus-minus, multiplication", u"§°±×",
         "\x81\x98\x81\x8B\x81\x7D\x81\x7E"},
        {"hangul: no look-alike", u"한x", "?x"},
        {"minus sign: no look-alike", u"\u2212", "?"},
        {"wave dash: no look-alike", u"\u301C", "?"},
        {"a surrogate pair: one ? for each half", u"a\xD83D\xDE00z", "a??z"},
        {"lone high surrogate", u"\xD800z", "?z"},
        {"lone low surrogate", u"\xDC00", "?"},
        {"question mark itself", u"?", "?"},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Utf16ToAnsi(c.text), c.bytes);
    }
}

// Bytes the code page leaves undefined read as Windows reads them, and reading goes on.
TEST(AnsiCodePage, UndefinedBytesReadAsWindowsReadsThem) {
    SKIP_UNLESS_CODE_PAGE_932();
    const CodePageCase cases[] = {
        {"80", u"a\u0080b",
         "a\x80"
         "b"},
        {"A0", u"\uF8F0", "\xA0"},
        {"FD, FE, FF", u"\uF8F1\uF8F2\uF8F3", "\xFD\xFE\xFF"},
        {"lead byte at the end", u"a\u30FB", "a\x82"},
        {"lead byte before a space: both taken",
         u"\u30FB"
         u"b",
         "\x82 b"},
        {"lead byte before 00: alone", std::u16string_view(u"\u30FB\0b", 3),
         std::string_view("\x82\0b", 3)},
        {"unassigned double-byte code", u"\u30FB", "\x85\x40"},
        {"unassigned lead byte before a kanji", u"\u30FB\uFF61", "\x85\x90\xA1"},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::AnsiToUtf16(c.bytes), c.text);
    }
}

TEST(AnsiCodePage, EveryDoubleByteCharacterRoundTrips) {
    SKIP_UNLESS_CODE_PAGE_932();
    int converted = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::u16string text = os::AnsiToUtf16(std::string_view(bytes, 2));
            if (text.size() != 1 || text[0] == 0x30FB)
                continue; // an undefined code (or the one that stands for it, 81 45)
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
