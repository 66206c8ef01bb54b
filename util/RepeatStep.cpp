#include "util/RepeatStep.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

int Binade(double x) {
    int exponent = 0;
    std::frexp(x, &exponent);
    return exponent;
}

// Within one binade, where every double is a whole multiple of the same unit, each step past
// the first rounds the same way, so a run of steps is one multiplication. `from` is the result
// of a step; the jump stops one stride above both the binade's floor and `floor`, so that the
// step that leaves the binade is taken one at a time by the caller.
double JumpWithinBinade(double from, double step, double floor) {
    const double next = from + step;
    const double after = next + step;
    const int binade = Binade(from);
    if (Binade(next) != binade || Binade(after) != binade) {
        return from;
    }
    const double magnitude = std::fabs(after);
    const double binadeFloor = std::ldexp(1.0, binade - 1);
    const double lowest = std::fmax(binadeFloor, floor);
    if (magnitude < lowest) {
        return from;
    }
    // Counted in units of the binade: all whole numbers below 2^53.
    const int toUnits = std::numeric_limits<double>::digits - binade;
    const auto units = static_cast<std::int64_t>(std::ldexp(magnitude, toUnits));
    const auto lowestUnits = static_cast<std::int64_t>(std::ceil(std::ldexp(lowest, toUnits)));
    const double stride = after - next;
    if (stride == 0) {
        return after; // the caller sees that the next step changes nothing
    }
    const auto strideUnits = static_cast<std::int64_t>(std::ldexp(std::fabs(stride), toUnits));
    const std::int64_t count = (units - lowestUnits - strideUnits) / strideUnits;
    if (count <= 0) {
        return after;
    }
    return after + static_cast<double>(count) * stride;
}

} // namespace

double RepeatStep(double a, double step, double bound) {
    const auto goesOn = [&](double x) { return step > 0 ? x < bound : x >= bound; };
    // Magnitudes from here on are certain to go on for another two steps.
    const double farFromBound = std::fabs(bound) + 2 * std::fabs(step);
    while (goesOn(a)) {
        const double next = a + step;
        if (next == a) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        a = next;
        if (std::fabs(a) >= farFromBound + std::fabs(step)) {
            a = JumpWithinBinade(a, step, farFromBound);
        }
    }
    return a;
}
