/*
 * Works in a frame turned about a measured point so that the axis angle vanishes: there, height
 * along the chain is plain y, and results are turned back. The previous record is first brought to
 * the current scale, then the new point is judged against its two ends. Only a point outside them
 * yields a lengthened record and feet on the dimension line.
 */
#include "app/ChainGeometry.h"

#include <cmath>
#include <utility>

#include "util/MyFunc.h"

namespace dim {
namespace {

constexpr long double kTolerance = 1e-10L;

} // namespace

Pt AtScale(Pt p, double from, double to) {
    return {static_cast<double>(static_cast<long double>(p.x) / from * to),
            static_cast<double>(static_cast<long double>(p.y) / from * to)};
}

Pt FootOnDimensionLine(Pt P, Pt P3, double theta) {
    const Pt U = Rot(P3, P, -theta);
    return Rot({U.x, P.y}, P, theta);
}

ChainStep PlaceNextDimension(const ChainRecord &previous, double S, double theta, Pt Q) {
    Pt P1 = AtScale(previous.p1, previous.psc, S);
    Pt P2 = AtScale(previous.p2, previous.psc, S);
    const Pt P3 = AtScale(previous.p3, previous.psc, S);

    // Puts the lower end in P1; the comparisons below rely on it.
    if (P1.y > Rot(P2, P1, -theta).y) {
        std::swap(P1, P2);
    }

    ChainStep step;
    const Pt R1 = Rot(Q, P1, -theta);
    const Pt R2 = Rot(P2, P1, -theta);
    // With theta 0 and ends at heights 0 and 10, a point at 15 is Above: the record then spans 0
    // to 15, the new dimension 10 to 15. A point at 10 exactly counts as Inside.
    if (R1.y < P1.y - kTolerance) {
        step.side = NewPointSide::Below;
        step.stored = {S, theta, Q, P2, P3};
        step.P1 = Q;
        step.P2 = P1;
    } else if (R2.y + kTolerance < R1.y) {
        step.side = NewPointSide::Above;
        step.stored = {S, theta, P1, Q, P3};
        step.P1 = P2;
        step.P2 = Q;
    } else {
        step.side = NewPointSide::Inside;
        return step;
    }
    step.P3 = P3;
    step.D1 = FootOnDimensionLine(step.P1, P3, theta);
    step.D2 = FootOnDimensionLine(step.P2, P3, theta);
    return step;
}

bool AxisAngleChanged(double theta, double pjk) {
    return std::fabs(static_cast<long double>(NormalizeDeg(theta - pjk))) > kTolerance;
}

Segment ExtensionLine(Pt P, Pt P3, double theta, double originGap, double overshoot) {
    const Pt U = Rot(P3, P, -theta);
    // Both offsets follow the direction from P to the dimension line: with P.x 0, U.x -20, gap 2
    // and overshoot 3, the line runs from -2 to -23.
    const double sigma = U.x >= P.x ? 1.0 : -1.0;
    return {Rot({P.x + sigma * originGap, P.y}, P, theta),
            Rot({U.x + sigma * overshoot, P.y}, P, theta)};
}

} // namespace dim
