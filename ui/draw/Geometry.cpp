// Plane geometry of a picture.

#include "ui/draw/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::draw {

Pt UnitVector(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    if (turn == 0)
        return {1, 0};
    if (turn == 90)
        return {0, 1};
    if (turn == 180)
        return {-1, 0};
    if (turn == 270)
        return {0, -1};
    double radians = turn * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

Pt Place(Pt p, Pt origin, double degrees, double scale) {
    Pt u = UnitVector(degrees);
    return {origin.x + scale * (p.x * u.x - p.y * u.y), origin.y + scale * (p.x * u.y + p.y * u.x)};
}

double SweepDeg(double startDeg, double endDeg) {
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (!(sweep > 0))
        sweep += 360.0;
    return std::isfinite(sweep) ? sweep : 360.0;
}

Pt TiltedEllipse::At(double degrees) const {
    Pt u = UnitVector(degrees);
    return Place({r * u.x, r * he * u.y}, centre, ka, 1.0);
}

std::vector<Pt> SampleArc(const TiltedEllipse &e, double startDeg, double sweepDeg,
                          double maxStepDeg) {
    constexpr double kMaxSteps = 3600;
    double steps = std::clamp(std::ceil(std::fabs(sweepDeg) / maxStepDeg), 1.0, kMaxSteps);
    if (!std::isfinite(steps))
        steps = 1;
    int n = static_cast<int>(steps);
    std::vector<Pt> points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        points.push_back(e.At(startDeg + sweepDeg * i / n));
    return points;
}

bool AllFinite(const std::vector<Pt> &points) {
    return std::all_of(points.begin(), points.end(),
                       [](Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

} // namespace ui::draw
