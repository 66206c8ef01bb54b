// RoundDigits and SwapReal: the rounding of the dimension value.

#include <cmath>
#include <cstdint>
#include <utility>

#include "util/MyFunc.h"

namespace {

constexpr int maxScaledDigits = 14;
constexpr int modeCut = 0;
constexpr int modeUp = 1;

// Relative distance below a whole number within which a cut product counts as that number.
constexpr long double wholeUnitSlack = 0x1p-44L;

// 10^digits for 1 to 14 digits (all exact), otherwise 1.
long double Scale(int digits) {
    long double scale = 1;
    if (digits >= 1 && digits <= maxScaledDigits) {
        for (int i = 0; i < digits; ++i) {
            scale *= 10;
        }
    }
    return scale;
}

// Whole part of a non-negative extended value. At 2^63 and above every value is whole; NaN and
// infinity pass through unchanged.
long double WholePart(long double m) {
    if (!(m < 0x1p63L)) {
        return m;
    }
    return static_cast<long double>(static_cast<std::uint64_t>(m));
}

// The product of a cut that lies a hair below a whole number stands for that number: a value
// such as 0.3 is stored as 0.2999999999999999889, and cutting 2.999... to 2 would drop a whole
// unit the user never saw. Genuine fractions lie far outside this slack.
long double SnapToWholeAbove(long double m) {
    const long double whole = WholePart(m);
    const long double above = whole == m ? whole : whole + 1;
    return above - m <= m * wholeUnitSlack ? above : m;
}

long double AddedForMode(int mode) {
    if (mode == modeCut) {
        return 0;
    }
    return mode == modeUp ? 0.9L : 0.5L;
}

} // namespace

double RoundDigits(int digits, int mode, double value) {
    const long double scale = Scale(digits);
    long double m = static_cast<long double>(std::fabs(value)) * scale;
    if (mode == modeCut) {
        m = SnapToWholeAbove(m);
    }
    const long double rounded = WholePart(m + AddedForMode(mode)) / scale;
    const auto result = static_cast<double>(rounded);
    return value < 0 ? -result : result;
}

void SwapReal(double &a, double &b) {
    std::swap(a, b);
}
