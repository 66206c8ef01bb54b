/*
 * Turns a finished layout into drawing commands on TJGdata. EmitValue derives the reading angle
 * from the axis angle, sends the value, then asks PlaceValueLines for the leader and underline.
 * EmitEndMarks settles once for both ends whether the marks are reversed and passes that to
 * EmitMarksAt. Text width, barb length and mark reach are multiplied by S here, whereas vg and ro
 * must arrive in drawing units.
 */
#include "app/Placement.h"

#include "exchange/JwwGaibu.h"
#include "util/ExtMath.h"
#include "util/MyFunc.h"

namespace dim {
namespace {

constexpr std::int32_t kEntityAttr = 4;

// Line arrows and point markers at one end; `beta` points outwards along the line when the
// marks are not reversed.
void EmitMarksAt(TJGdata &jg, Pt end, double beta, int k, bool reversed,
                 const EndMarkSettings &settings) {
    // Unreversed, this points inwards, so the barbs lie along the dimension line. Reversed marks
    // have beta turned by 180, so the barbs and the overshoot fall outside the end.
    const long double back = static_cast<long double>(beta) + 180;
    if (reversed && settings.ro > 1e-10L) {
        EmitLine(jg, end, Offset(end, settings.ro, back));
    }
    if (k == 0) {
        const long double barb = static_cast<long double>(settings.la) * settings.S;
        EmitLine(jg, end, Offset(end, barb, back + settings.aa));
        EmitLine(jg, end, Offset(end, barb, back - settings.aa));
    } else {
        jg.S_Attr(kEntityAttr);
        jg.S_Mark(end.x, end.y, settings.m, beta, k);
    }
}

double MarkAngle(Pt from, Pt to, bool reversed) {
    // An outward angle of 270 becomes 450 when reversed and is brought back to 90.
    double beta = VectorAngleDeg(from.x - to.x, from.y - to.y) + (reversed ? 180 : 0);
    if (beta >= 360) {
        beta -= 360;
    }
    return beta;
}

} // namespace

void EmitLine(TJGdata &jg, Pt a, Pt b) {
    jg.S_Attr(kEntityAttr);
    jg.S_Line(a.x, a.y, b.x, b.y);
}

double ReadingAngle(double theta) {
    // An axis angle of 0 reads at 90, 30 gives 120 and is turned to 300, and 90 gives 180 and
    // becomes 0. The small margin above 90 keeps a rounding error from flipping vertical text.
    double phi = NormalizeDeg(theta + 90);
    if (phi >= 180) {
        phi -= 180;
    }
    if (phi > 90.0000000001) {
        phi += 180;
    }
    return phi;
}

ValueLines PlaceValueLines(const ValueLayout &layout) {
    const double phi = ReadingAngle(layout.theta);
    // In the reading direction, A lies vg before T and vg below it. The line then runs the text
    // width plus vg at both ends: width 12, S 50 and vg 100 give 600 + 200 = 800.
    const Pt back = Rot({-layout.vg, -layout.vg}, {0, 0}, phi);
    const Pt A{layout.T.x + back.x, layout.T.y + back.y};
    const long double length =
        static_cast<long double>(layout.width) * layout.S + 2 * static_cast<long double>(layout.vg);
    const Pt B = Offset(A, length, phi);
    const Pt M{(layout.D1.x + layout.D2.x) / 2, (layout.D1.y + layout.D2.y) / 2};
    // Turned by -phi, x grows in the reading direction. If the underline's far end lies past the
    // middle of the dimension line, the leader goes to its start A, otherwise to B.
    const bool beyondMiddle = Rot(B, M, -phi).x > M.x;
    return {{M, beyondMiddle ? A : B}, {A, B}};
}

void EmitValue(TJGdata &jg, const ValueLayout &layout) {
    const double phi = ReadingAngle(layout.theta);
    const double dx = static_cast<double>(10 * CosDeg(phi));
    const double dy = static_cast<double>(10 * SinDeg(phi));
    const TextType &type = layout.type;
    if (layout.dimensionEntity) {
        jg.S_Mjs(type.n, type.W, type.H, type.D, type.C, 0);
        jg.S_Dim(layout.D1.x, layout.D1.y, layout.D2.x, layout.D2.y, layout.T.x, layout.T.y, dx, dy,
                 layout.text);
    } else {
        EmitLine(jg, layout.D1, layout.D2);
        jg.S_Mjs(type.n, type.W, type.H, type.D, type.C, 0);
        jg.S_Mbs(0);
        jg.S_Attr(kEntityAttr);
        jg.S_Text(2, layout.T.x, layout.T.y, dx, dy, layout.text);
    }
    const ValueLines lines = PlaceValueLines(layout);
    EmitLine(jg, lines.leader.a, lines.leader.b);
    EmitLine(jg, lines.underline.a, lines.underline.b);
}

double MarkReach(int k, const EndMarkSettings &settings) {
    long double reach;
    switch (k) {
    case 0:
        // A line arrow ignores the marker scale m: la 3 and aa 15 at S 50 reach about 144.9. Mark
        // 1 with m 1 reaches 7.5 * 50 = 375.
        reach = settings.la * CosDeg(settings.aa);
        break;
    case 1:
    case 6:
    case 9:
    case 11:
        reach = 7.5L;
        break;
    case 8:
    case 10:
        reach = 1.25L * ext::Sqrt(2);
        break;
    default:
        reach = 1.25L;
        break;
    }
    if (k > 0) {
        reach *= settings.m;
    }
    return static_cast<double>(reach * settings.S);
}

bool MarksReversed(Pt D1, Pt D2, const EndMarkSettings &settings) {
    const long double reach = static_cast<long double>(MarkReach(settings.k1, settings)) +
                              MarkReach(settings.k2, settings);
    // Two such line arrows need about 289.8, so a line of 250 has them reversed and one of 300
    // does not. An exact fit is not reversed.
    return reach > PointDistance(D1.x, D1.y, D2.x, D2.y);
}

void EmitEndMarks(TJGdata &jg, Pt D1, Pt D2, const EndMarkSettings &settings) {
    const bool reversed = MarksReversed(D1, D2, settings);
    EmitMarksAt(jg, D1, MarkAngle(D1, D2, reversed), settings.k1, reversed, settings);
    jg.S_Attr(kEntityAttr);
    EmitMarksAt(jg, D2, MarkAngle(D2, D1, reversed), settings.k2, reversed, settings);
}

} // namespace dim
