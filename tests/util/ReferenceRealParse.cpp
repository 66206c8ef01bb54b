// The reading of reals as it stood before its fast path for the reader's lines (kept unchanged but
// for its name): the reference that StrToFloatZero is held to, bit for bit, on every text.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/util/ReferenceRealParse.h"

namespace {

// Texts up to this length are converted without touching the heap.
constexpr std::size_t stackChars = 128;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// A number read as an integer significand times a power of ten. Leading zeros are not counted
// as digits; `exact` turns false once the significand has more digits than it can hold.
struct Decimal {
    std::uint64_t significand = 0;
    int digits = 0;
    int exponent = 0;
    bool exact = true;
};

constexpr int maxSignificandDigits = 19;
// An exponent beyond any double's, and small enough that adding the digit count never overflows.
constexpr int exponentCap = 100000;

// Reads digits from `i` into `d`; returns the index after them. Each digit also adds `step` to
// the exponent (-1 in the fraction). Leading zeros of the number count for the exponent only.
std::size_t ReadDigits(std::u16string_view text, std::size_t i, int step, Decimal &d) {
    const char16_t *chars = text.data();
    const std::size_t size = text.size();
    const std::size_t start = i;
    if (d.digits == 0) {
        while (i < size && chars[i] == u'0') {
            ++i;
        }
    }
    std::uint64_t significand = d.significand;
    int digits = d.digits;
    for (; i < size; ++i) {
        const unsigned digit = static_cast<unsigned>(chars[i]) - u'0';
        if (digit > 9) {
            break;
        }
        if (digits < maxSignificandDigits) {
            significand = significand * 10 + digit;
            ++digits;
        } else {
            d.exact = false;
        }
    }
    d.significand = significand;
    d.digits = digits;
    d.exponent += step * static_cast<int>(i - start);
    return i;
}

// Reads the exponent's [sign]digits from `i` to the end of `text`; false unless that is all.
bool ReadExponent(std::u16string_view text, std::size_t i, Decimal &d) {
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative || (i < text.size() && text[i] == u'+')) {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    int exponent = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
        exponent = std::min(exponent * 10 + (text[i] - u'0'), exponentCap);
    }
    d.exponent += negative ? -exponent : exponent;
    return true;
}

// Reads `number` (spaces and sign already removed): digits, an optional "." with more digits,
// at least one digit in all, and an optional exponent E[sign]digits. False for anything else.
bool ReadDecimal(std::u16string_view number, Decimal &d) {
    std::size_t i = ReadDigits(number, 0, 0, d);
    std::size_t digitCount = i;
    if (i < number.size() && number[i] == u'.') {
        const std::size_t fractionEnd = ReadDigits(number, i + 1, -1, d);
        digitCount += fractionEnd - i - 1;
        i = fractionEnd;
    }
    if (digitCount == 0) {
        return false;
    }
    if (i == number.size()) {
        return true;
    }
    return (number[i] == u'e' || number[i] == u'E') && ReadExponent(number, i + 1, d);
}

// The powers of ten that a double holds exactly.
constexpr int maxExactPower = 22;
constexpr std::array<double, maxExactPower + 1> exactPowers = [] {
    std::array<double, maxExactPower + 1> powers{};
    double power = 1;
    for (double &p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// When the significand is an exact double (at most 2^53) and the power of ten is exact too, one
// correctly rounded multiplication or division gives the correctly rounded value, the same one
// the general conversion finds. Sets `value` and returns true in that case only.
bool ConvertExactly(const Decimal &d, bool negative, double &value) {
    constexpr std::uint64_t maxExactInteger = std::uint64_t{1} << 53;
    if (!d.exact || d.significand > maxExactInteger || d.exponent < -maxExactPower ||
        d.exponent > maxExactPower) {
        return false;
    }
    const double significand = static_cast<double>(d.significand);
    const double power =
        exactPowers[static_cast<std::size_t>(d.exponent < 0 ? -d.exponent : d.exponent)];
    const double magnitude = d.exponent < 0 ? significand / power : significand * power;
    value = negative ? -magnitude : magnitude;
    return true;
}

// The validated number in ASCII, sign included; 0 when its value is beyond a double's range.
double Convert(const char *first, const char *last) {
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return error == std::errc() && end == last ? value : 0;
}

// The general conversion of a validated number, for the values the exact one cannot take.
double ConvertGenerally(std::u16string_view number, bool negative) {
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

// The form almost every number of the files takes: an optional minus, digits, an optional point
// with more digits, nothing else, and few enough digits for ConvertExactly. Read in one pass;
// false, with `value` untouched, for anything else, which the general reading then takes.
bool ReadPlainNumber(std::u16string_view text, double &value) {
    const char16_t *at = text.data();
    const char16_t *const end = at + text.size();
    const bool negative = at < end && *at == u'-';
    at += negative ? 1 : 0;
    const char16_t *const first = at;
    std::uint64_t significand = 0;
    auto readDigits = [&] {
        for (; at < end; ++at) {
            const unsigned digit = static_cast<unsigned>(*at) - u'0';
            if (digit > 9) {
                break;
            }
            significand = significand * 10 + digit;
        }
    };
    readDigits();
    const std::ptrdiff_t whole = at - first;
    std::ptrdiff_t fraction = 0;
    if (at < end && *at == u'.') {
        const char16_t *const afterPoint = ++at;
        readDigits();
        fraction = at - afterPoint;
    }
    // Leading zeros count among the digits here: a number that may not fit goes the general way.
    const std::ptrdiff_t digits = whole + fraction;
    if (at != end || digits == 0 || digits > maxSignificandDigits) {
        return false;
    }
    Decimal decimal;
    decimal.significand = significand;
    decimal.exponent = -static_cast<int>(fraction);
    return ConvertExactly(decimal, negative, value);
}

} // namespace

double ReferenceStrToFloatZero(std::u16string_view text) {
    double plain = 0;
    if (ReadPlainNumber(text, plain)) {
        return plain;
    }
    std::size_t start = 0;
    while (start < text.size() && text[start] == u' ') {
        ++start;
    }
    if (start == text.size()) {
        return 0;
    }
    const bool negative = text[start] == u'-';
    if (negative || text[start] == u'+') {
        ++start;
    }
    const std::u16string_view number = text.substr(start);
    Decimal decimal;
    if (!ReadDecimal(number, decimal)) {
        return 0;
    }
    double value = 0;
    return ConvertExactly(decimal, negative, value) ? value : ConvertGenerally(number, negative);
}
