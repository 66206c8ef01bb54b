/*
 * Checks the two conversions between UTF-8 and UTF-16 with tables of valid and broken input, then
 * sends code points through both in turn. Neither direction reports an error: what cannot be
 * converted comes out as U+FFFD, which is EF BF BD in UTF-8. The broken rows therefore hold in one
 * direction only, and each table is used for just one.
 */
#include "os/TextFile.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char *name;
    std::string_view bytes;
    std::u16string_view text;
};

TEST(Utf8ToUtf16, DecodesValidAndReplacesEachMaximalInvalidSubpart) {
    // A beginning that could still have become a character is replaced as a whole: F0 9F 98 before
    // "z" gives one U+FFFD. After E0 an 80 is not allowed, so E0 80 80 gives three.
    const Utf8Case cases[] = {
        {"ascii", "a b~", u"a b~"},
        {"two bytes", "\xC3\xA9", u"é"},
        {"three bytes", "\xE5\xAF\xB8\xE6\xB3\x95", u"寸法"},
        {"four bytes become a pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"stray continuation", "a\x80z", u"a\xFFFDz"},
        {"overlong two-byte form", "\xC0\x80", u"\xFFFD\xFFFD"},
        {"overlong three-byte form", "\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"truncated at the end", "x\xE3\x81", u"x\xFFFD"},
        {"truncated before ASCII", "\xF0\x9F\x98z", u"\xFFFDz"},
        {"bytes never used", "\xFE\xFF\xF8", u"\xFFFD\xFFFD\xFFFD"},
        {"empty", "", u""},
    };
    for (const Utf8Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Utf8ToUtf16(c.bytes), c.text);
    }
}

TEST(Utf16ToUtf8, EncodesPairsAndReplacesLoneSurrogates) {
    const Utf8Case cases[] = {
        {"ascii", "a b~", u"a b~"},
        {"two bytes", "\xC3\xA9", u"é"},
        {"three bytes", "\xE5\xAF\xB8", u"寸"},
        {"pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        {"lone high surrogate", "\xEF\xBF\xBD", u"\xD800"},
        {"lone low surrogate", "\xEF\xBF\xBDz", u"\xDC00z"},
        {"high surrogate then letter",
         "\xEF\xBF\xBD"
         "a",
         u"\xD83D"
         "a"},
        {"pair in the wrong order", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
        {"empty", "", u""},
    };
    for (const Utf8Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::Utf16ToUtf8(c.text), c.bytes);
    }
}

TEST(Utf8, EveryScalarValueRoundTrips) {
    // Each code point below U+3000 is tried, and above that every 97th, which keeps the run short.
    for (char32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x3000 ? 1 : 97)) {
        // Surrogates are no characters by themselves and would come back as U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::u16string text;
        if (cp < 0x10000) {
            text.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D and its lower ten,
            // 0x200, give DE00.
            text.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        ASSERT_EQ(os::Utf8ToUtf16(os::Utf16ToUtf8(text)), text)
            << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

} // namespace
