// RoundDigits and SwapReal: the rounding of the dimension value.

#include <cmath>
#include <cstdint>
#include <utility>

#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace {

constexpr int maxScaledDigits = 14;
constexpr int modeCut = 0;
constexpr int modeUp = 1;

// A sum that lies below a whole number by at most this part of itself, and by at most
// wholeUnitSlackAbsolute of one unit, counts as that whole number.
constexpr long double wholeUnitSlack = 0x1p-44L;
constexpr long double wholeUnitSlackAbsolute = 0x1p-10L;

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

// The drafter's number is decimal, the stored value binary: 0.3 is stored as
// 0.2999999999999999889 and 1.005 as 1.00499999999999989. A sum (the scaled magnitude plus the
// mode's amount) that lies a hair below a whole number stands for that number, so that a cut of
// 0.3 keeps its 3 tenths and 1.005 rounds half up to 1.01. Genuine fractions lie outside this
// slack; the bound in units keeps it from swallowing one where the sum is so large that its
// relative slack reaches a unit.
long double SnapToWholeAbove(long double sum) {
    const long double whole = WholePart(sum);
    const long double above = whole == sum ? whole : whole + 1;
    const long double gap = above - sum;
    return gap <= sum * wholeUnitSlack && gap <= wholeUnitSlackAbsolute ? above : sum;
}

long double AddedForMode(int mode) {
    if (mode == modeCut) {
        return 0;
    }
    return mode == modeUp ? 0.9L : 0.5L;
}

} // namespace

double RoundDigits(int digits, int mode, double value) {
    const ext::ExtendedPrecision extended(digits, mode, value); // on whatever thread it runs
    const long double scale = Scale(digits);
    const long double m = static_cast<long double>(std::fabs(value)) * scale;
    const long double rounded = WholePart(SnapToWholeAbove(m + AddedForMode(mode))) / scale;
    const auto result = extended.Keep(static_cast<double>(rounded));
    return value < 0 ? -result : result;
}

void SwapReal(double &a, double &b) {
    std::swap(a, b);
}
