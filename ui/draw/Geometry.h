#pragma once
// Plane geometry of a picture: angles in degrees, counter-clockwise, y up.

#include <vector>

namespace ui::draw {

struct Pt {
    double x = 0, y = 0;
    bool operator==(const Pt &) const = default;
};

// Cosine and sine of an angle in degrees, exact at whole multiples of 90.
Pt UnitVector(double degrees);

// `p` turned by `degrees` about the origin, scaled by `scale`, then moved by `origin`.
Pt Place(Pt p, Pt origin, double degrees, double scale);

// The sweep from a start to an end angle going counter-clockwise, in (0, 360]: equal angles (and
// angles a whole turn apart) make a full turn.
double SweepDeg(double startDeg, double endDeg);

// An ellipse of radius r along the tilt direction ka and r * he across it. A point is given by its
// angle in the ellipse's own frame, measured from the tilt direction.
struct TiltedEllipse {
    Pt centre;
    double r = 0, he = 1, ka = 0;
    Pt At(double degrees) const;
};

// Points along the ellipse from `startDeg` over `sweepDeg` (either sign), both ends included, no
// more than `maxStepDeg` apart.
std::vector<Pt> SampleArc(const TiltedEllipse &e, double startDeg, double sweepDeg,
                          double maxStepDeg);

bool AllFinite(const std::vector<Pt> &points);

} // namespace ui::draw
