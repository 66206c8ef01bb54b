#pragma once
// Where the next dimension of a vertical chain goes: the previous dimension brought to the
// current scale, the new point judged against its ends, the lengthened record, the new
// dimension line and the extension lines.

#include "app/DimGeometry.h"

namespace dim {

// The previous dimension as the settings file stores it: two measured points and a point on its
// dimension line, in drawing units at scale `psc`, taken with axis angle `pjk`.
struct ChainRecord {
    double psc = 1.0, pjk = 0.0;
    Pt p1, p2, p3;
};

enum class NewPointSide { Below, Above, Inside };

struct ChainStep {
    NewPointSide side = NewPointSide::Inside;
    ChainRecord stored; // the whole chain including the new dimension (only when not Inside)
    Pt P1, P2, P3;      // the new dimension's measured points, lower first, and P3
    Pt D1, D2;          // its dimension line, from the lower end
};

// `S` is the current layer group's scale, `theta` the axis angle and `Q` the new measured point.
ChainStep PlaceNextDimension(const ChainRecord &previous, double S, double theta, Pt Q);

// A point of the record taken at scale `from`, at scale `to`: the same place on the paper.
Pt AtScale(Pt p, double from, double to);

// The point on the dimension line through P3 at the height of P, along the axis `theta`.
Pt FootOnDimensionLine(Pt P, Pt P3, double theta);

// True when the axis angle differs from the previous dimension's beyond the tolerance.
bool AxisAngleChanged(double theta, double pjk);

// The extension line of measured point `P` towards the dimension line through `P3`: it starts
// `originGap` from P and ends `overshoot` beyond the dimension line.
Segment ExtensionLine(Pt P, Pt P3, double theta, double originGap, double overshoot);

} // namespace dim
