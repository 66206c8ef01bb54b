/*
 * Converts lengths and positions between 96 dpi and a screen's dpi. Every conversion first
 * replaces an unusable dpi by 96 and then goes through one rounding helper, so all results round
 * alike and the divisor is never 0.
 */
#include "ui/Dpi.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ui {

namespace {

int UsableDpi(int dpi) {
    return dpi > 0 ? dpi : kDesignDpi;
}

// value × numerator / denominator in 64 bits, rounded to nearest with halves away from zero,
// clamped to the integer range. The denominator is positive.
int MulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    // Integer division truncates towards zero, so a negative product is negated, rounded and
    // negated back. For 100 × 96 / 144, (9600 + 72) / 144 gives 67, and -100 gives -67.
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(std::clamp<std::int64_t>(rounded, INT_MIN, INT_MAX));
}

} // namespace

int ScaleToDpi(int designed, int dpi) {
    return MulDivRounded(designed, UsableDpi(dpi), kDesignDpi);
}

TPoint StoredToScreen(TPoint stored, int systemDpi) {
    const int dpi = UsableDpi(systemDpi);
    return {MulDivRounded(stored.X, dpi, kDesignDpi), MulDivRounded(stored.Y, dpi, kDesignDpi)};
}

TPoint ScreenToStored(TPoint screen, int systemDpi) {
    const int dpi = UsableDpi(systemDpi);
    return {MulDivRounded(screen.X, kDesignDpi, dpi), MulDivRounded(screen.Y, kDesignDpi, dpi)};
}

TPoint ShownPlace::ToScreen(TPoint stored, int systemDpi) {
    // Only the position is compared, not the dpi. After ToStored took 100 at 144 dpi the pair is
    // 67 and 100, so asking for 67 returns 100 without a conversion.
    if (!known_ || stored != stored_) {
        stored_ = stored;
        screen_ = StoredToScreen(stored, systemDpi);
        known_ = true;
    }
    return screen_;
}

TPoint ShownPlace::ToStored(TPoint screen, int systemDpi) {
    if (!known_ || screen != screen_) {
        screen_ = screen;
        stored_ = ScreenToStored(screen, systemDpi);
        known_ = true;
    }
    return stored_;
}

int FirstKnownDpi(std::initializer_list<std::function<int()>> sources) {
    for (const std::function<int()> &source : sources) {
        // Each source must hold a callable, since calling an empty std::function throws.
        const int dpi = source();
        if (dpi > 0) {
            return dpi;
        }
    }
    return kDesignDpi;
}

} // namespace ui
