// Plane geometry: rotation, vector directions, angle normalisation, distance, tolerance. Each
// routine computes in extended precision on whatever thread it runs (ext::ExtendedPrecision).

#include <cmath>

#include "util/ExtMath.h"
#include "util/MyFunc.h"
#include "util/RepeatStep.h"

namespace {

// Pi truncated after 14 decimals, over 180: the tool's degree-to-radian factor in both directions.
constexpr long double degreeFactor = 3.14159265358979L / 180.0L;
constexpr long double fullTurnRad = 6.28318530717958L;
constexpr long double sameTolerance = 1e-10L;
constexpr long double zeroVectorTolerance = 1e-14L;
constexpr double fullTurnDeg = 360;

bool NearExt(long double a, long double b) {
    const ext::ExtendedPrecision extended(a, b);
    return extended.Keep(std::fabs(a - b) <= sameTolerance);
}

} // namespace

void RotatePoint(double x, double y, double cx, double cy, double angle, double &rx, double &ry) {
    const ext::ExtendedPrecision extended(x, y, cx, cy, angle);
    const long double t = angle * degreeFactor;
    const long double c = ext::Cos(t);
    const long double s = ext::Sin(t);
    const long double dx = static_cast<long double>(x) - cx;
    const long double dy = static_cast<long double>(y) - cy;
    rx = static_cast<double>(cx + c * dx - s * dy);
    ry = static_cast<double>(cy + s * dx + c * dy);
}

double VectorAngleRad(double dx, double dy) {
    const ext::ExtendedPrecision extended(dx, dy);
    if (std::fabs(dx) < zeroVectorTolerance && std::fabs(dy) < zeroVectorTolerance) {
        return 0;
    }
    // -0 counts as +0: the arc tangent of (-0, negative) would be -pi, which turned into the
    // positive range lands short of pi.
    const auto r = static_cast<double>(ext::Atan2(dy == 0 ? 0.0 : dy, dx));
    if (SameReal(r, 0)) {
        return 0;
    }
    return extended.Keep(r < 0 ? static_cast<double>(r + fullTurnRad) : r);
}

double VectorAngleDeg(double dx, double dy) {
    double rad = VectorAngleRad(dx, dy);
    const ext::ExtendedPrecision extended(rad);
    return extended.Keep(static_cast<double>(rad / degreeFactor));
}

double NormalizeDeg(double angle) {
    if (!std::isfinite(angle)) {
        return 0;
    }
    double a = angle;
    if (a < 0) {
        a = RepeatStep(a, fullTurnDeg, 0);
    }
    if (a >= fullTurnDeg) {
        a = RepeatStep(a, -fullTurnDeg, fullTurnDeg);
    }
    // A NaN here means the steps could never change the angle: such a magnitude gives 0.
    if (std::isnan(a) || NearExt(a, 0) || NearExt(a, fullTurnDeg)) {
        return 0;
    }
    return a;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    const ext::ExtendedPrecision extended(x1, y1, x2, y2);
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return extended.Keep(static_cast<double>(ext::Sqrt(dx * dx + dy * dy)));
}

bool SameReal(double a, double b) {
    return NearExt(a, b);
}
