#pragma once
// Decimal digits of a double, rounded the way the tool's number texts need them.

#include <string>
#include <string_view>

namespace decimal {

constexpr int maxSignificant = 18;

// value = 0.d1 d2 ... d(count) x 10^exponent, with d1 not zero.
struct Digits {
    char digit[maxSignificant]; // '0' to '9'
    int count;
    int exponent;
};

// The finite, non-zero magnitude rounded to `count` (1 to 18) significant digits: a 5 or more in
// the first dropped digit of the exact binary value rounds away from zero. Trailing zeros are
// kept, so the result always has `count` digits.
Digits RoundSignificant(double magnitude, int count);

// Adds one to the decimal digits [first, last) as to a whole number; true when it carried out of
// the first digit, leaving all zeros.
bool AddOneUnit(char *first, char *last);

// Drops trailing zeros of the digits (at least one digit stays).
void DropTrailingZeros(Digits &d);

// d1[.d2...]E[-]exponent-1, the scientific layout of the tool's number texts.
std::string Scientific(const Digits &d);

// The ASCII text widened to UTF-16.
std::u16string Widen(std::string_view ascii);

} // namespace decimal
