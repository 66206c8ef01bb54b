/*
 * ToFullWidth is checked group by group: ASCII, half-width katakana, voiced marks and characters
 * it must leave alone. ExpectFull compares both sides as UTF-8. A mark may merge with the kana
 * before it, so the result can be shorter than the input.
 */
#include "tests/util/TestSupport.h"
#include "util/MyFunc.h"

namespace {

struct Case {
    std::u16string_view text;
    std::u16string_view expected;
};

void ExpectFull(std::initializer_list<Case> cases) {
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8(ToFullWidth(c.text)), Utf8(c.expected)) << "text \"" << Utf8(c.text) << '"';
    }
}

// A space becomes U+3000, and the double quote, apostrophe and backslash get characters of their
// own, so a plain shift of the code would be wrong for these four.
TEST(ToFullWidthTest, TurnsAsciiIntoFullWidthForms) {
    ExpectFull({
        {u"-12.50", u"－１２．５０"},
        {u"3 m", u"３　ｍ"},
        {u"ABCxyz!~", u"ＡＢＣｘｙｚ！～"},
        {u"\"'\\", u"\u201D\u2019\uFFE5"},
        {u"1,234", u"１，２３４"},
    });
}

TEST(ToFullWidthTest, ShiftsEveryOtherPrintableAsciiBy0xFEE0) {
    for (char16_t c = u'!'; c <= u'~'; ++c) {
        if (c == u'"' || c == u'\'' || c == u'\\') {
            continue;
        }
        const std::u16string full = ToFullWidth(std::u16string(1, c));
        // An ASSERT stops the test here, before full[0] is read from a text of unexpected length.
        ASSERT_EQ(full.size(), 1u);
        EXPECT_EQ(static_cast<int>(full[0]), c + 0xFEE0) << "character " << static_cast<char>(c);
    }
}

TEST(ToFullWidthTest, TurnsHalfWidthKatakanaIntoFullWidth) {
    ExpectFull({
        {u"｡｢｣､･", u"。「」、・"},
        {u"ｦｧｯｰｱﾝ", u"ヲァッーアン"},
        {u"ﾞ", u"゛"},
        {u"ﾟ", u"°"},
    });
}

// A mark joins only the kana directly before it and is then used up: in "ｶｶﾞ" the first kana stays
// plain, and the second mark of "ｶﾞﾞ" stands alone.
TEST(ToFullWidthTest, CombinesAKanaWithItsVoicedMark) {
    ExpectFull({
        {u"ｶﾞｰﾄﾞ", u"ガード"},
        {u"ﾊﾟﾊﾞ", u"パバ"},
        {u"aｳﾞ", u"ａヴ"},
        {u"ﾁﾞﾂﾞﾎﾟ", u"ヂヅポ"},
        {u"ｶｶﾞ", u"カガ"},
        {u"ｶﾞﾞ", u"ガ゛"},
    });
}

// Both marks are tied to certain kana: "ｶ" takes the voiced mark but not the other one, so "ｶﾟ"
// stays two characters.
TEST(ToFullWidthTest, KeepsMarksWithoutACombinedFormApart) {
    ExpectFull({
        {u"ｱﾞ", u"ア゛"},
        {u"ﾞｶ", u"゛カ"},
        {u"ｶﾟ", u"カ°"},
        {u"ﾜﾞ", u"ワ゛"},
    });
}

TEST(ToFullWidthTest, LeavesOtherCharactersUnchanged) {
    ExpectFull({
        {u"\t", u"\t"},
        {u"寸法", u"寸法"},
        {u"\U0001F600", u"\U0001F600"},
        {u"", u""},
        {u"ア\u3000", u"ア\u3000"},
    });
}

} // namespace
