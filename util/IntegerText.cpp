// Integers and flags to and from text: BoolToDigit, IntToText, StrToIntZero.

#include <charconv>
#include <cstdint>
#include <limits>

#include "util/DecimalDigits.h"
#include "util/MyFunc.h"

namespace {

// Converts flags and 32-bit integers to text, and reads integers back with 0 in place of an error.
// StrToIntZero skips leading spaces, takes the sign, then an optional hexadecimal prefix, and
// hands the remaining digits to ReadMagnitude, so -$10 reads as -16. The magnitude may reach 2^31,
// because only the sign decides afterwards whether that fits.
constexpr std::int64_t magnitudeLimit = std::int64_t{1} << 31; // |INT32_MIN|

int DigitValue(char16_t c, int base) {
    // 99 is below neither base in use, so a character that is no digit ends as -1, as does a
    // letter in base 10.
    int v = 99;
    if (c >= u'0' && c <= u'9') {
        v = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
        v = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        v = c - u'A' + 10;
    }
    return v < base ? v : -1;
}

// Length of the hexadecimal prefix ($, x, X, 0x, 0X) at the start of `rest`, or 0.
std::size_t HexPrefixLength(std::u16string_view rest) {
    if (rest.starts_with(u"0x") || rest.starts_with(u"0X")) {
        return 2;
    }
    if (rest.starts_with(u'$') || rest.starts_with(u'x') || rest.starts_with(u'X')) {
        return 1;
    }
    return 0;
}

// The magnitude of the digits, or -1 when they are missing, malformed or beyond 2^31.
std::int64_t ReadMagnitude(std::u16string_view digits, int base) {
    if (digits.empty()) {
        return -1;
    }
    std::int64_t magnitude = 0;
    for (const char16_t c : digits) {
        const int v = DigitValue(c, base);
        if (v < 0) {
            return -1;
        }
        magnitude = magnitude * base + v;
        // Checking after each digit keeps the next multiplication far from overflowing 64 bits,
        // however long the text is.
        if (magnitude > magnitudeLimit) {
            return -1;
        }
    }
    return magnitude;
}

} // namespace

std::u16string BoolToDigit(bool flag) {
    return flag ? u"1" : u"0";
}

std::u16string IntToText(std::int32_t n) {
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, n);
    return decimal::Widen(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

std::int32_t StrToIntZero(std::u16string_view text) {
    const auto start = text.find_first_not_of(u' ');
    if (start == std::u16string_view::npos) {
        return 0;
    }
    std::u16string_view rest = text.substr(start);
    const bool negative = rest.starts_with(u'-');
    if (negative || rest.starts_with(u'+')) {
        rest.remove_prefix(1);
    }
    const std::size_t hex = HexPrefixLength(rest);
    const std::int64_t magnitude = ReadMagnitude(rest.substr(hex), hex > 0 ? 16 : 10);
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Failure is tested on the magnitude, since negating its -1 would give a plausible 1;
    // 2147483648 passes only with a minus.
    if (magnitude < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}
