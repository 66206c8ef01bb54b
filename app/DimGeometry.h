#pragma once
// Points and directions for the construction. Rotations use RotatePoint (its truncated degree
// factor); directions along an angle use pi itself, in extended precision on the x87 unit, so
// both builds write the same digits.

namespace dim {

struct Pt {
    double x = 0, y = 0;
    bool operator==(const Pt &) const = default;
};

struct Segment {
    Pt a, b;
};

// `p` turned counter-clockwise by `angle` degrees about `centre` (RotatePoint).
Pt Rot(Pt p, Pt centre, double angle);

// The cosine and sine of `angle` degrees, taken of angle / 180 * pi.
long double CosDeg(long double angle);
long double SinDeg(long double angle);

// p + length * (cos angle, sin angle), each coordinate rounded to a double once.
Pt Offset(Pt p, long double length, long double angle);

} // namespace dim
