// Integers and flags to and from text: BoolToDigit, IntToText, StrToIntZero.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "util/DecimalDigits.h"
#include "util/MyFunc.h"

namespace {

constexpr std::int64_t magnitudeLimit = std::int64_t{1} << 31; // |INT32_MIN|

// A byte of 0x80 or more, read as unsigned, is no digit.
template <class Char> int DigitValue(Char unit, int base) {
    const auto c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(unit));
    // 99 is above both bases in use, so a unit that matches no range fails the last test just as
    // "a" (10) does in base 10.
    int v = 99;
    if (c >= u'0' && c <= u'9') {
        v = static_cast<int>(c - u'0');
    } else if (c >= u'a' && c <= u'f') {
        v = static_cast<int>(c - u'a' + 10);
    } else if (c >= u'A' && c <= u'F') {
        v = static_cast<int>(c - u'A' + 10);
    }
    return v < base ? v : -1;
}

// Length of the hexadecimal prefix ($, x, X, 0x, 0X) at the start of `rest`, or 0.
template <class Char> std::size_t HexPrefixLength(std::basic_string_view<Char> rest) {
    if (rest.size() >= 2 && rest[0] == Char('0') &&
        (rest[1] == Char('x') || rest[1] == Char('X'))) {
        return 2;
    }
    if (!rest.empty() && (rest[0] == Char('$') || rest[0] == Char('x') || rest[0] == Char('X'))) {
        return 1;
    }
    return 0;
}

// The magnitude of the digits, or -1 when they are missing, malformed or beyond 2^31.
template <class Char> std::int64_t ReadMagnitude(std::basic_string_view<Char> digits, int base) {
    if (digits.empty()) {
        return -1;
    }
    std::int64_t magnitude = 0;
    for (const Char c : digits) {
        const int v = DigitValue(c, base);
        if (v < 0) {
            return -1;
        }
        magnitude = magnitude * base + v;
        // Checking after each digit keeps the 64-bit sum from overflowing: it enters a step at
        // 2^31 at most and leaves it at no more than 2^31 * 16 + 15.
        if (magnitude > magnitudeLimit) {
            return -1;
        }
    }
    return magnitude;
}

// Strips leading spaces, one sign and a hexadecimal prefix, in that order, and leaves the rest to
// ReadMagnitude: "-$10" gives -16, but "$-10" gives 0 because the sign is then no digit. A bare
// "0x" leaves no digits and also gives 0.
template <class Char> std::int32_t ReadInteger(std::basic_string_view<Char> text) {
    const auto start = text.find_first_not_of(Char(' '));
    if (start == std::basic_string_view<Char>::npos) {
        return 0;
    }
    std::basic_string_view<Char> rest = text.substr(start);
    const bool negative = rest.starts_with(Char('-'));
    if (negative || rest.starts_with(Char('+'))) {
        rest.remove_prefix(1);
    }
    const std::size_t hex = HexPrefixLength(rest);
    const std::int64_t magnitude = ReadMagnitude(rest.substr(hex), hex > 0 ? 16 : 10);
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The magnitude is tested itself because negating its failure mark -1 would turn "-abc" into
    // 1. The limit lets 2147483648 through for the lowest integer, so without a minus sign it is
    // refused here.
    if (magnitude < 0 || value > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::u16string BoolToDigit(bool flag) {
    return flag ? u"1" : u"0";
}

std::u16string IntToText(std::int32_t n) {
    // The longest text, "-2147483648", has 11 characters, so the conversion cannot run out of
    // room. std::to_chars writes no terminator, so the length comes from written.ptr.
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, n);
    return decimal::Widen(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)));
}

std::int32_t StrToIntZero(std::u16string_view text) {
    return ReadInteger(text);
}

std::int32_t StrToIntZero(std::string_view ascii) {
    return ReadInteger(ascii);
}
