#pragma once
// The dimension line with its value (or one dimension entity), the horizontal line under the
// value with its leader, and the marks at both ends.

#include <string>

#include "app/DimGeometry.h"
#include "app/ValueText.h"

class TJGdata;

namespace dim {

// Sends one line of the dimension, preceded by its own attribute line.
void EmitLine(TJGdata &jg, Pt a, Pt b);

// The direction the value reads in, degrees: along the dimension line, never upside down.
double ReadingAngle(double theta);

struct ValueLayout {
    Pt D1, D2; // the dimension line, from its lower end
    Pt T;      // the value's reference point
    double theta = 0;
    double S = 1;  // scale of the current layer group
    double vg = 0; // gap under the value and margin at its ends, drawing units
    bool dimensionEntity = false;
    std::u16string text;
    TextType type;
    double width = 0; // drawn width of the text, paper millimetres
};

struct ValueLines {
    Segment leader, underline;
};

// Where the horizontal line under the value and the leader from the middle of the dimension
// line go.
ValueLines PlaceValueLines(const ValueLayout &layout);

// Sends the dimension line and its value, then the leader and the horizontal line.
void EmitValue(TJGdata &jg, const ValueLayout &layout);

struct EndMarkSettings {
    int k1 = 0, k2 = 0;     // item of the start and end mark lists; 0 a line arrow
    double m = 1;           // marker scale
    double la = 3, aa = 15; // barb length (paper millimetres) and angle
    double S = 1;           // scale of the current layer group
    double ro = 0;          // overshoot beyond a reversed end, drawing units
};

// How far mark `k` reaches along the dimension line, drawing units.
double MarkReach(int k, const EndMarkSettings &settings);

// True when the marks do not fit between the ends and are drawn reversed.
bool MarksReversed(Pt D1, Pt D2, const EndMarkSettings &settings);

// Sends the marks at D1, one attribute line of its own, then the marks at D2.
void EmitEndMarks(TJGdata &jg, Pt D1, Pt D2, const EndMarkSettings &settings);

} // namespace dim
