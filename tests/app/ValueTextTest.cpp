/*
 * Checks how a length becomes the text of a dimension and which text type that text gets. Both
 * tests are tables: FormValueText is called with a length and a format, and ChooseTextType with a
 * TJGdata whose current type changes from case to case.
 */
#include <gtest/gtest.h>

#include "app/ValueText.h"
#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"

namespace {

struct ValueCase {
    double L;
    dim::ValueFormat format;
    const char16_t *text;
};

dim::ValueFormat Format(int kp, int kr, int kz, int ku, bool grouping, bool unit,
                        bool fullWidth = false, std::u16string prefix = {},
                        std::u16string suffix = {}) {
    return {kp, kr, kz, ku, grouping, unit, fullWidth, std::move(prefix), std::move(suffix)};
}

TEST(ValueTextTest, FormsTheValueInTheDocumentedOrder) {
    // With ku 1 the length is divided by 1000 before rounding, so 1234.5 cut to two places gives
    // 1.23. Rounding comes before grouping: 999.9996 becomes 1000.000 and only then gets its
    // comma. Full width changes the digits, comma and point, but not the prefix or "mm".
    const ValueCase cases[] = {
        {1234.5, Format(3, 2, 0, 0, true, true), u"1,234.5mm"},
        {1234.5, Format(3, 2, 1, 0, true, true), u"1,234.500mm"},
        {1234, Format(3, 2, 0, 0, true, true), u"1,234mm"},
        {1234.5, Format(2, 0, 0, 1, false, true), u"1.23ｍ"},
        {1234.5, Format(0, 2, 0, 0, false, false), u"1235"},
        {1234.5, Format(0, 0, 0, 0, false, false), u"1234"},
        {1234.5, Format(1, 2, 0, 0, true, false, true, u"L="), u"L=１，２３４．５"},
        {1234.5, Format(1, 2, 0, 0, true, true, true, u"L="), u"L=１，２３４．５mm"},
        {1234.5, Format(1, 2, 0, 1, false, true, true), u"１．２ｍ"},
        {300, Format(1, 0, 0, 1, false, true), u"0.3ｍ"},
        {1.05, Format(1, 1, 0, 0, false, false), u"1.1"},
        {1.001, Format(1, 1, 1, 0, false, false), u"1.0"},
        {500, Format(3, 2, 1, 0, false, false, false, u" A", u" 参考"), u" A500.000 参考"},
        {999.9996, Format(3, 2, 1, 0, true, false), u"1,000.000"},
    };
    for (const ValueCase &c : cases) {
        EXPECT_EQ(os::Utf16ToUtf8(dim::FormValueText(c.L, c.format)), os::Utf16ToUtf8(c.text))
            << "L = " << c.L << ", kp " << c.format.kp << ", kr " << c.format.kr;
    }
}

struct TypeCase {
    std::int32_t curMjs;
    int kt;
    dim::TextType type;
};

TEST(ValueTextTest, ChoosesTheTextType) {
    TJGdata jg;
    jg.CurMjsW = 2.5;
    jg.CurMjsH = 3.5;
    jg.CurMjsD = 0.25;
    jg.CurMjsC = 6;
    for (int n = 1; n <= 10; ++n) {
        // The rows differ in each field, so a value taken from the wrong row shows.
        jg.Mojisyu[n] = {static_cast<double>(n), n + 0.5, n / 10.0, n + 20};
    }
    // A kt other than 0 wins over CurMjs. With kt 0, CurMjs 0 takes the free sizes set above, 1 to
    // 10 picks its row, and the outside values 11 and -1 fall back to row 1.
    const TypeCase cases[] = {
        {0, 0, {0, 2.5, 3.5, 0.25, 6}}, {3, 0, {3, 3, 3.5, 0.3, 23}},
        {11, 0, {1, 1, 1.5, 0.1, 21}},  {-1, 0, {1, 1, 1.5, 0.1, 21}},
        {0, 5, {5, 5, 5.5, 0.5, 25}},   {3, 10, {10, 10, 10.5, 1, 30}},
    };
    for (const TypeCase &c : cases) {
        jg.CurMjs = c.curMjs;
        EXPECT_EQ(dim::ChooseTextType(jg, c.kt), c.type)
            << "CurMjs " << c.curMjs << ", kt " << c.kt;
    }
}

} // namespace
