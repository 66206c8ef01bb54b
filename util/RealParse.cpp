// StrToFloatZero: every real read from the exchange file, the settings file and the dialog. The
// same routine reads UTF-16 text and ASCII bytes (the reader's lines that hold no other character),
// so both give the same value for the same characters.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/MyFunc.h"
#include "util/RealReadAhead.h"

namespace {

// Texts up to this length are converted without touching the heap.
constexpr std::size_t stackChars = 128;

// The digit's value, or a value above 9 for any other character. A byte of 0x80 or more, read
// as unsigned, is no digit either.
template <class Char> unsigned DigitOf(Char c) {
    return static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(c)) - u'0';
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
template <class Char>
std::size_t ReadDigits(std::basic_string_view<Char> text, std::size_t i, int step, Decimal &d) {
    const Char *chars = text.data();
    const std::size_t size = text.size();
    const std::size_t start = i;
    if (d.digits == 0) {
        while (i < size && chars[i] == Char('0')) {
            ++i;
        }
    }
    std::uint64_t significand = d.significand;
    int digits = d.digits;
    for (; i < size; ++i) {
        const unsigned digit = DigitOf(chars[i]);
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
template <class Char>
bool ReadExponent(std::basic_string_view<Char> text, std::size_t i, Decimal &d) {
    const bool negative = i < text.size() && text[i] == Char('-');
    if (negative || (i < text.size() && text[i] == Char('+'))) {
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    int exponent = 0;
    for (; i < text.size(); ++i) {
        const unsigned digit = DigitOf(text[i]);
        if (digit > 9) {
            return false;
        }
        exponent = std::min(exponent * 10 + static_cast<int>(digit), exponentCap);
    }
    d.exponent += negative ? -exponent : exponent;
    return true;
}

// Reads `number` (spaces and sign already removed): digits, an optional "." with more digits,
// at least one digit in all, and an optional exponent E[sign]digits. False for anything else.
template <class Char> bool ReadDecimal(std::basic_string_view<Char> number, Decimal &d) {
    std::size_t i = ReadDigits(number, 0, 0, d);
    std::size_t digitCount = i;
    if (i < number.size() && number[i] == Char('.')) {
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
    return (number[i] == Char('e') || number[i] == Char('E')) && ReadExponent(number, i + 1, d);
}

// The integers up to this are exact doubles.
constexpr std::uint64_t maxExactInteger = std::uint64_t{1} << 53;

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
template <class Char> double ConvertGenerally(std::basic_string_view<Char> number, bool negative) {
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
// with more digits, nothing else, and few enough digits for ConvertExactly. Read in one pass over
// the text, whose end is known, so that the loop ends on the count and not on a character.
// False, with `value` untouched, for anything else, which the general reading then takes.
template <class Char> bool ReadPlainNumber(std::basic_string_view<Char> text, double &value) {
    const Char *at = text.data();
    const Char *const end = at + text.size();
    const bool negative = at < end && *at == Char('-');
    at += negative ? 1 : 0;
    const Char *const first = at;
    const Char *point = nullptr;
    std::uint64_t significand = 0;
    bool other = false; // a character that is neither a digit nor the first point
    for (; at < end; ++at) {
        const unsigned digit = DigitOf(*at);
        const bool isDigit = digit <= 9;
        const bool isPoint = *at == Char('.');
        significand = isDigit ? significand * 10 + digit : significand;
        other |= !isDigit & !(isPoint & (point == nullptr));
        point = isPoint ? at : point;
    }
    // Leading zeros count among the digits here: a number that may not fit goes the general way.
    const std::ptrdiff_t fraction = point != nullptr ? end - point - 1 : 0;
    const std::ptrdiff_t digits = (end - first) - (point != nullptr ? 1 : 0);
    if (other || digits == 0 || digits > maxSignificandDigits) {
        return false;
    }
    Decimal decimal;
    decimal.significand = significand;
    decimal.exponent = -static_cast<int>(fraction);
    return ConvertExactly(decimal, negative, value);
}

// Spaces, a sign and the number in any of its forms; 0 for anything else. Kept out of line: the
// plain reading before it then needs no room on the stack.
template <class Char> [[gnu::noinline]] double ReadGenerally(std::basic_string_view<Char> text) {
    std::size_t start = 0;
    while (start < text.size() && text[start] == Char(' ')) {
        ++start;
    }
    if (start == text.size()) {
        return 0;
    }
    const bool negative = text[start] == Char('-');
    if (negative || text[start] == Char('+')) {
        ++start;
    }
    const std::basic_string_view<Char> number = text.substr(start);
    Decimal decimal;
    if (!ReadDecimal(number, decimal)) {
        return 0;
    }
    double value = 0;
    return ConvertExactly(decimal, negative, value) ? value : ConvertGenerally(number, negative);
}

template <class Char> double ReadReal(std::basic_string_view<Char> text) {
    double plain = 0;
    return ReadPlainNumber(text, plain) ? plain : ReadGenerally(text);
}

#if defined(__SSE2__) && defined(__SIZEOF_INT128__)

using Bytes16 = unsigned __int128;

// Eight digit values (0 to 9), one a byte, the first in the lowest byte: their number.
std::uint64_t EightDigits(std::uint64_t v) {
    v = v * 10 + (v >> 8); // pairs
    constexpr std::uint64_t kPairs = 0x000000FF000000FFull;
    return ((v & kPairs) * (100 + (1000000ull << 32)) +
            ((v >> 16) & kPairs) * (1 + (10000ull << 32))) >>
           32;
}

// The plain form of ReadPlainNumber for at most sixteen characters after the sign, read from one
// load of sixteen characters: a mask of the digits and one of the points tell the form; the digits,
// with the point taken out, are right-aligned in 128 bits and turned into a number eight at a
// time. False, with `value` untouched, for anything else.
// Sixteen characters as sixteen bytes: UTF-16 units from 0x100 on become 0xFF, no digit or point.
__m128i LoadSixteen(const char *at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
}

__m128i LoadSixteen(const char16_t *at) {
    return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(at)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 8)));
}

template <class Char> bool ReadPlainNumberAhead(std::basic_string_view<Char> text, double &value) {
    // The first character may be read even of an empty text. Its sign and its point are taken
    // without a branch: a mispredicted one would cost more than the whole reading.
    const unsigned negative = text.data()[0] == Char('-') ? 1 : 0;
    const Char *at = text.data() + negative;
    const auto length = static_cast<unsigned>(text.size() - negative);
    if (text.empty() || length - 1 >= 16) // none, or more than sixteen
        return false;
    const __m128i chars = LoadSixteen(at);
    const __m128i digits = _mm_sub_epi8(chars, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    const unsigned inText = (1u << length) - 1;
    const unsigned digitBits = static_cast<unsigned>(_mm_movemask_epi8(isDigit)) & inText;
    const unsigned pointBits =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8('.')))) &
        inText;
    // Digits and at most one point, and at least one digit.
    if ((digitBits | pointBits) != inText || (pointBits & (pointBits - 1)) != 0 || digitBits == 0)
        return false;
    const unsigned point = static_cast<unsigned>(__builtin_ctz(pointBits | 1u << length));
    const unsigned hasPoint = pointBits != 0 ? 1 : 0;
    const unsigned count = length - hasPoint;
    const unsigned fraction = length - point - hasPoint;
    Bytes16 values;
    static_assert(sizeof values == sizeof digits);
    std::memcpy(&values, &digits, sizeof values);
    // The digits before the point stay; those after it move down over it. Shifts of at most 64 at
    // a time: 128 would be undefined.
    const Bytes16 before = ~((~Bytes16{0} << (4 * point)) << (4 * point));
    Bytes16 joined = (values & before) | ((values >> 8) & ~before);
    joined <<= 8 * (16 - count); // right-aligned: what lay beyond the digits is gone
    const std::uint64_t significand = EightDigits(static_cast<std::uint64_t>(joined)) * 100000000 +
                                      EightDigits(static_cast<std::uint64_t>(joined >> 64));
    // ConvertExactly's case, without a branch on the sign or on the point: a division by 1 is
    // exact too, and the sign goes straight into its bit (a zero read as -0 stays -0).
    if (significand > maxExactInteger)
        return false;
    const double magnitude = static_cast<double>(significand) / exactPowers[fraction];
    value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                                  static_cast<std::uint64_t>(negative) << 63);
    return true;
}

#else

template <class Char> bool ReadPlainNumberAhead(std::basic_string_view<Char> text, double &value) {
    return ReadPlainNumber(text, value);
}

#endif

template <class Char> double ReadRealAhead(std::basic_string_view<Char> text) {
    double plain = 0;
    return ReadPlainNumberAhead(text, plain) ? plain : ReadReal(text);
}

} // namespace

double StrToFloatZeroReadingAhead(std::string_view ascii) {
    return ReadRealAhead(ascii);
}

double StrToFloatZeroReadingAhead(std::u16string_view text) {
    return ReadRealAhead(text);
}

double StrToFloatZero(std::u16string_view text) {
    return ReadReal(text);
}

double StrToFloatZero(std::string_view ascii) {
    return ReadReal(ascii);
}
