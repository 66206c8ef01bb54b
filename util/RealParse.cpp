// StrToFloatZero: every real read from the exchange file, the settings file and the dialog.

#include <charconv>
#include <cstddef>
#include <string>

#include "util/MyFunc.h"

namespace {

// Texts up to this length are converted without touching the heap.
constexpr std::size_t stackChars = 128;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::size_t SkipDigits(std::u16string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// True when `number` (spaces and sign already removed) is digits, an optional "." with more
// digits, at least one digit in all, and an optional exponent E[sign]digits.
bool IsDecimalNumber(std::u16string_view number) {
    std::size_t i = SkipDigits(number, 0);
    std::size_t digitCount = i;
    if (i < number.size() && number[i] == u'.') {
        const std::size_t fractionEnd = SkipDigits(number, i + 1);
        digitCount += fractionEnd - i - 1;
        i = fractionEnd;
    }
    if (digitCount == 0) {
        return false;
    }
    if (i < number.size() && (number[i] == u'e' || number[i] == u'E')) {
        ++i;
        if (i < number.size() && (number[i] == u'+' || number[i] == u'-')) {
            ++i;
        }
        const std::size_t exponentEnd = SkipDigits(number, i);
        if (exponentEnd == i) {
            return false;
        }
        i = exponentEnd;
    }
    return i == number.size();
}

// The validated number in ASCII, sign included; 0 when its value is beyond a double's range.
double Convert(const char *first, const char *last) {
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last ? value : 0;
}

} // namespace

double StrToFloatZero(std::u16string_view text) {
    const auto start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) {
        return 0;
    }
    std::u16string_view number = text.substr(start);
    const bool negative = number.starts_with(u'-');
    if (negative || number.starts_with(u'+')) {
        number.remove_prefix(1);
    }
    if (!IsDecimalNumber(number)) {
        return 0;
    }
    // Every character is now ASCII, so narrowing each code unit is exact.
    const std::size_t length = number.size() + 1;
    char small[stackChars];
    std::string large;
    char *ascii = small;
    if (length > stackChars) {
        large.resize(length);
        ascii = large.data();
    }
    ascii[0] = '-';
    for (std::size_t i = 0; i < number.size(); ++i) {
        ascii[i + 1] = static_cast<char>(number[i]);
    }
    const char *first = negative ? ascii : ascii + 1;
    return Convert(first, ascii + length);
}
