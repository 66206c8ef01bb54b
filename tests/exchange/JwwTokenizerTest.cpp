// The field splitter of the host's file: separators, the quote and equals sign that switch
// splitting off, dropped control characters, the counted empty last field, surrogate pairs and
// the 400-field table.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwTokenizer.h"
#include "os/TextFile.h"

namespace {

std::vector<std::u16string> FieldsOf(const JwwFields &f) {
    std::vector<std::u16string> fields;
    for (int k = 0; k < f.Count(); ++k)
        fields.emplace_back(f[k]);
    return fields;
}

// The line's bytes when every character is below U+0080, as the reader gives such a line.
std::optional<std::string> AsciiBytes(std::u16string_view line) {
    std::string bytes;
    for (const char16_t c : line) {
        if (c >= 0x80)
            return std::nullopt;
        bytes += static_cast<char>(c);
    }
    return bytes;
}

// The fields of the line split as UTF-16; a line of ASCII must give the same split as bytes.
std::vector<std::u16string> Split(std::u16string_view line) {
    JwwFields f;
    f.Split(line);
    const std::vector<std::u16string> fields = FieldsOf(f);
    if (const std::optional<std::string> bytes = AsciiBytes(line)) {
        JwwFields asBytes;
        asBytes.Split(*bytes);
        EXPECT_EQ(FieldsOf(asBytes), fields) << "split as bytes: " << *bytes;
    }
    return fields;
}

// Fields shown as UTF-8 between bars, with code units outside the BMP's assigned text (lone
// surrogates) written as \uXXXX so that a failure message says exactly what was split.
std::string Shown(const std::vector<std::u16string> &fields) {
    std::string shown;
    for (const std::u16string &field : fields) {
        shown += '|';
        for (char16_t c : field) {
            if (c >= 0xD800 && c <= 0xDFFF) {
                // An escape is six characters and a terminating null, seven in all.
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(c));
                shown += hex;
            } else {
                shown += os::Utf16ToUtf8(std::u16string(1, c));
            }
        }
    }
    // The closing bar makes an empty last field visible: hk followed by an empty field shows as
    // |hk||.
    return shown + '|';
}

struct SplitCase {
    std::u16string line;
    std::vector<std::u16string> fields;
};

// Compares the shown forms, not the vectors, so a failure prints both splits in full.
void ExpectSplits(const std::vector<SplitCase> &cases) {
    for (const SplitCase &c : cases)
        EXPECT_EQ(Shown(Split(c.line)), Shown(c.fields)) << "line " << Shown({c.line});
}

// A run of separators, mixed or not, counts as one, and leading ones open no field. Numbers stay
// as written: 3e2 is not converted.
TEST(JwwFieldsTest, SpacesAndTabsSeparateFields) {
    ExpectSplits({
        {u"hk 30", {u"hk", u"30"}},
        {u"   hk 30", {u"hk", u"30"}},
        {u"hk    30", {u"hk", u"30"}},
        {u"hk\t30", {u"hk", u"30"}},
        {u"hk \t 30", {u"hk", u"30"}},
        {u"1.5 -2 3e2 .5", {u"1.5", u"-2", u"3e2", u".5"}},
    });
}

// However many separators follow, they add one empty field, not one each.
TEST(JwwFieldsTest, ASeparatorAfterTheLastFieldCountsOneEmptyField) {
    ExpectSplits({
        {u"hk 30 ", {u"hk", u"30", u""}},
        {u"hk 30    ", {u"hk", u"30", u""}},
        {u"hk 30\t", {u"hk", u"30", u""}},
        {u"hk ", {u"hk", u""}},
    });
}

// The quote does not start a field by itself: with no blank before it, cn and the font name stay
// one field. After it, blanks and further quotes are content, but a tab is still dropped, so a,
// tab, b gives ab.
TEST(JwwFieldsTest, ADoubleQuoteEndsSplittingAndIsDropped) {
    ExpectSplits({
        {u"ch 1 2 3 0 \"寸法 100  mm", {u"ch", u"1", u"2", u"3", u"0", u"寸法 100  mm"}},
        {u"cn\"$ＭＳ 明朝", {u"cn$ＭＳ 明朝"}},
        {u"ch 1 2 3 0 \"a \"b\" ", {u"ch", u"1", u"2", u"3", u"0", u"a \"b\" "}},
        {u"ch 1 2 3 0 \"", {u"ch", u"1", u"2", u"3", u"0", u""}},
        {u"ch 1 2 3 0 \"a\tb", {u"ch", u"1", u"2", u"3", u"0", u"ab"}},
    });
}

// Unlike the quote, the sign stays in the field. Later quotes are kept as well, and a tab is
// dropped without separating.
TEST(JwwFieldsTest, AnEqualsSignIsKeptAndEndsSplitting) {
    ExpectSplits({
        {u"file=C:\\jww\\a b.jww", {u"file=C:\\jww\\a b.jww"}},
        {u"x y=1 \"2\"\t3", {u"x", u"y=1 \"2\"3"}},
    });
}

// A dropped character does not separate, so h, 0x01, k reads as hk. The literal is broken before
// the 0 because a hex escape would otherwise take it in as another digit.
TEST(JwwFieldsTest, ControlCharactersOtherThanTabAreDropped) {
    ExpectSplits({
        {u"h\x01k 3\x1F"
         u"0",
         {u"hk", u"30"}},
        {u"\x1B hk", {u"hk"}},
        {u"hk\x0B 30", {u"hk", u"30"}},
    });
}

// The ideographic space is an ordinary character here and does not separate. Lone surrogates pass
// through unchanged as well.
TEST(JwwFieldsTest, CharactersFromDelUpAreKeptAsTheyAre) {
    ExpectSplits({
        {u"ｱｲ ｳ", {u"ｱｲ", u"ｳ"}},
        {u"寸法　値 x", {u"寸法　値", u"x"}},
        {u"a\x7F"
         u"b",
         {u"a\x7F"
          u"b"}},
        {u"ch 0 0 1 0 \"\xD83D\xDE00!", {u"ch", u"0", u"0", u"1", u"0", u"\xD83D\xDE00!"}},
        {u"\xD840\xDC0B \xD840\xDC0B", {u"\xD840\xDC0B", u"\xD840\xDC0B"}},
        {u"a\xD800 \xDC00"
         u"b",
         {u"a\xD800", u"\xDC00"
                      u"b"}},
    });
}

// A blank line still counts one field, the empty one. A blank after a quote is content, so that
// line is not blank.
TEST(JwwFieldsTest, ALineWithoutContentIsBlank) {
    JwwFields f;
    for (std::u16string_view line : {u"", u" ", u"   \t  ", u"\x01\x02", u"\""}) {
        f.Split(line);
        EXPECT_TRUE(f.Blank()) << Shown({std::u16string(line)});
        EXPECT_EQ(f.Count(), 1);
    }
    for (std::u16string_view line : {u"a", u" a", u"\" "}) {
        f.Split(line);
        EXPECT_FALSE(f.Blank()) << Shown({std::u16string(line)});
    }
}

// Reading outside the fields, even at -1, gives an empty field or zero, so callers need not
// compare with the count first.
TEST(JwwFieldsTest, FieldsBeyondTheCountAreEmpty) {
    JwwFields f;
    f.Split(u"hk 30");
    EXPECT_EQ(f[2], u"");
    EXPECT_EQ(f[-1], u"");
    EXPECT_EQ(f.Real(1), 30.0);
    EXPECT_EQ(f.Real(5), 0.0);
    EXPECT_EQ(f.Integer(1), 30);
    EXPECT_EQ(f.Integer(9), 0);
}

TEST(JwwFieldsTest, AReusedTableForgetsTheLongerLineBefore) {
    JwwFields f;
    f.Split(u"1 2 3 4 5 6 7 8 9 10 11 12");
    f.Split(u"ab c");
    ASSERT_EQ(f.Count(), 2);
    EXPECT_EQ(f[0], u"ab");
    EXPECT_EQ(f[1], u"c");
    // Field 2 held 3 after the longer line and must not show through.
    EXPECT_EQ(f[2], u"");
}

std::string Utf8Of(std::u16string_view line) {
    return os::Utf16ToUtf8(line).substr(0, 40) + "...";
}

// Makes a line of count fields whose field k reads k, after hrgb in field 0; 400 fields therefore
// end in 399. The text in after is joined on without a separator.
std::u16string Numbers(int count, std::u16string_view after = u"") {
    std::u16string line = u"hrgb";
    for (int k = 1; k < count; ++k)
        line += u" " + os::Utf8ToUtf16(std::to_string(k));
    return line + std::u16string(after);
}

// Lines of random fields and runs of separators, long enough to cross the splitter's blocks of 64
// characters anywhere, against the plain reading of the rule: runs of spaces and tabs separate,
// and a separator at the end adds one empty field.
TEST(JwwFieldsTest, FieldsAcrossTheBlocksOfTheSplitter) {
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        std::u16string line;
        std::vector<std::u16string> expected;
        const int fields = static_cast<int>(random() % 40);
        for (int k = 0; k < fields; ++k) {
            const auto separators = random() % 4;
            for (unsigned i = 0; i < separators || (k > 0 && i == 0); ++i)
                line += random() % 3 == 0 ? u'\t' : u' ';
            std::u16string field;
            for (auto length = 1 + random() % 13; length > 0; --length)
                field += static_cast<char16_t>(u'0' + random() % 10);
            line += field;
            expected.push_back(field);
        }
        if (random() % 2 == 0 || fields == 0) {
            line += u' ';
            expected.emplace_back();
        }
        EXPECT_EQ(Shown(Split(line)), Shown(expected)) << "line " << Shown({line});
        if (HasFailure())
            return;
    }
}

// The splitting rule read literally, one character after the other: the reference for the
// splitter, which takes a line in blocks and only copies what it must.
std::vector<std::u16string> ReferenceSplit(std::u16string_view line) {
    std::vector<std::u16string> fields(1);
    bool splitting = true;
    auto endField = [&fields] {
        if (!fields.back().empty())
            fields.emplace_back();
    };
    for (const char16_t c : line) {
        if (splitting && (c == u' ' || c == u'\t'))
            endField();
        else if (c < 0x20)
            continue; // dropped, and so is a tab once splitting is off
        else if (splitting && c == u'"')
            splitting = false;
        else if (splitting && c == u'=')
            fields.back() += c, splitting = false;
        else
            fields.back() += c;
    }
    if (fields.size() > JwwFields::kMaxFields)
        fields.resize(JwwFields::kMaxFields);
    return fields;
}

// Random lines of every kind of character the splitter tells apart (separators, quotes, equals
// signs, control characters, characters from U+0080 on, a surrogate pair), short and long, some
// with more than 400 fields: split as UTF-16 and, when ASCII, as bytes, as the rule says.
TEST(JwwFieldsTest, RandomLinesSplitAsTheRuleSays) {
    const std::u16string alphabet = u"ab1.-  \t\"=\x01\x1fあ\xD83D";
    std::mt19937 random(35);
    for (int n = 0; n < 20000; ++n) {
        const auto length = random() % 20 == 0 ? random() % 1200 : random() % 90;
        const bool ascii = random() % 2 == 0;
        const std::size_t letters = ascii ? alphabet.size() - 2 : alphabet.size();
        std::u16string line;
        for (std::size_t k = 0; k < length; ++k) {
            const char16_t c = alphabet[random() % letters];
            line += c;
            if (c == 0xD83D)
                line += u'\xDE00';
        }
        EXPECT_EQ(Shown(Split(line)), Shown(ReferenceSplit(line))) << "line " << Shown({line});
        if (HasFailure())
            return;
    }
}

// The fields may be views into the line itself, so each line here outlives its fields' use.
TEST(JwwFieldsTest, ALineReadsAsIfItEndedAfterItsFourHundredthField) {
    struct Case {
        std::u16string line;
        int count;
        std::u16string last; // field 399
    };
    const Case cases[] = {
        {Numbers(400), 400, u"399"},
        {Numbers(399, u" "), 400, u""}, // the empty last field is the 400th
        {Numbers(450, u" \"tail"), 400, u"399"},
        {Numbers(400, u"99 \"tail"), 400, u"39999"}, // the last kept field is whole
        {Numbers(450), 400, u"399"},                 // a plain line ends at its 400th field too
        {Numbers(450, u" "), 400, u"399"},
    };
    for (const Case &c : cases) {
        const std::vector<std::u16string> fields = Split(c.line);
        ASSERT_EQ(static_cast<int>(fields.size()), c.count) << Utf8Of(c.line);
        EXPECT_EQ(fields[399], c.last) << Utf8Of(c.line);
    }
    JwwFields f;
    const std::u16string beyond = Numbers(450);
    f.Split(beyond);
    EXPECT_EQ(f[400], u"");
}

} // namespace
