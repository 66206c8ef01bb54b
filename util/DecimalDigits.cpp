#include "util/DecimalDigits.h"

#include <charconv>
#include <limits>

namespace decimal {
namespace {

// Enough for the exact expansion of any double: at most 767 significant digits.
constexpr int exactPrecision = 766;
constexpr int bufferSize = exactPrecision + 16;

// Reads "d.ddde+XX" (or "de+XX") as written by std::to_chars in scientific format.
struct Scanned {
    char digit[exactPrecision + 1];
    int count;
    int exponent;
};

void Scan(const char *first, const char *last, Scanned &out) {
    out.count = 0;
    const char *p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') {
            out.digit[out.count++] = *p;
        }
    }
    int power = 0;
    std::from_chars(p + (*(p + 1) == '+' ? 2 : 1), last, power);
    out.exponent = power + 1;
}

void ScanWithPrecision(double magnitude, int precision, Scanned &out) {
    char buffer[bufferSize];
    const auto written = std::to_chars(buffer, buffer + bufferSize, magnitude,
                                       std::chars_format::scientific, precision);
    Scan(buffer, written.ptr, out);
}

// Adds one unit in the last place; 99..9 becomes 10..0 with the exponent one higher.
void RoundUp(Digits &d) {
    if (AddOneUnit(d.digit, d.digit + d.count)) {
        d.digit[0] = '1';
        ++d.exponent;
    }
}

Digits Head(const Scanned &s, int count) {
    Digits d{};
    d.count = count;
    d.exponent = s.exponent;
    for (int i = 0; i < count; ++i) {
        d.digit[i] = i < s.count ? s.digit[i] : '0';
    }
    return d;
}

} // namespace

bool AddOneUnit(char *first, char *last) {
    for (char *p = last; p != first;) {
        --p;
        if (*p != '9') {
            ++*p;
            return false;
        }
        *p = '0';
    }
    return true;
}

Digits RoundSignificant(double magnitude, int count) {
    Scanned s;
    // For a normal value and up to 15 digits, the shortest text that reads back as the value is
    // already the value rounded to `count` digits whenever it is no longer: it lies within half a
    // binary unit of the value, far inside half a unit of the 15th decimal digit.
    if (count <= 15 && magnitude >= std::numeric_limits<double>::min()) {
        char buffer[bufferSize];
        const auto written =
            std::to_chars(buffer, buffer + bufferSize, magnitude, std::chars_format::scientific);
        Scan(buffer, written.ptr, s);
        if (s.count <= count) {
            return Head(s, count);
        }
    }
    // Two more digits, rounded to nearest, decide the rounding unless they read exactly 50: only
    // then may the exact value lie on either side of the half, and its exact digits are needed.
    ScanWithPrecision(magnitude, count + 1, s);
    if (s.digit[count] == '5' && s.digit[count + 1] == '0') {
        ScanWithPrecision(magnitude, exactPrecision, s);
    }
    Digits d = Head(s, count);
    if (s.digit[count] >= '5') {
        RoundUp(d);
    }
    return d;
}

void DropTrailingZeros(Digits &d) {
    while (d.count > 1 && d.digit[d.count - 1] == '0') {
        --d.count;
    }
}

std::string Scientific(const Digits &d) {
    std::string text(1, d.digit[0]);
    if (d.count > 1) {
        text += '.';
        text.append(d.digit + 1, d.digit + d.count);
    }
    text += 'E';
    char power[8];
    const auto written = std::to_chars(power, power + sizeof power, d.exponent - 1);
    text.append(power, written.ptr);
    return text;
}

std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace decimal
