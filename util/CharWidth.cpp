// Half- and full-width characters and the drawn width of a text.

#include "util/MyFunc.h"

namespace {

bool IsHalfWidthUnit(char16_t c) {
    return (c >= u' ' && c <= u'~') || (c >= u'｡' && c <= u'ﾟ');
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

bool IsHalfWidth(std::u16string_view ch) {
    // The whole text is compared with the bounds, as texts; for one character this is a range test.
    return (ch >= u" " && ch <= u"~") || (ch >= u"｡" && ch <= u"ﾟ");
}

int SurrogateKind(std::u16string_view ch) {
    if (ch.empty()) {
        return 0;
    }
    if (IsHigh(ch.front())) {
        return 1;
    }
    return IsLow(ch.front()) ? 2 : 0;
}

double TextWidthUnits(std::u16string_view text, double width, double gap) {
    double sum = 0;
    std::size_t p = 0;
    while (p < text.size()) {
        const char16_t c = text[p];
        const bool pair = IsHigh(c) && p + 1 < text.size() && IsLow(text[p + 1]);
        const bool half = IsHalfWidthUnit(c);
        p += pair ? 2 : 1;
        sum += half ? width / 2 : width;
        if (p < text.size()) {
            sum += half ? gap / 2 : gap;
        }
    }
    return sum;
}
