/*
 * Supplies the rotation, degree-based sine and cosine, and offset that the chain and placement
 * code build on.
 */
#include "app/DimGeometry.h"

#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace dim {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

} // namespace

Pt Rot(Pt p, Pt centre, double angle) {
    Pt r;
    RotatePoint(p.x, p.y, centre.x, centre.y, angle, r.x, r.y);
    return r;
}

long double CosDeg(long double angle) {
    // Divides before multiplying, so 90 gives 0.5 * kPi; another order could change the last
    // digits.
    return ext::Cos(angle / 180 * kPi);
}

long double SinDeg(long double angle) {
    return ext::Sin(angle / 180 * kPi);
}

Pt Offset(Pt p, long double length, long double angle) {
    return {static_cast<double>(p.x + length * CosDeg(angle)),
            static_cast<double>(p.y + length * SinDeg(angle))};
}

} // namespace dim
