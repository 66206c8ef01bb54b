// Collects SVG elements in drawing units and the extent of what they draw.

#include "tools/preview/SvgCanvas.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/preview/SvgFormat.h"

namespace preview {

namespace {

using Attr = std::pair<std::string_view, std::string>;

// Writes each shape as SVG text and adds its points to an extent shared with other canvases. A
// shape with a coordinate that is not finite is dropped before it touches either. Filled shapes
// outside a group are collected apart from the rest, so that they can be placed underneath; group
// tags go with the strokes. Open leaves its tag unfinished for the caller to end, and skips
// attributes with an empty value, which is how optional ones are left out.
std::string Open(std::string_view name, std::initializer_list<Attr> attrs) {
    std::string out = "<";
    out += name;
    for (const Attr &a : attrs) {
        if (a.second.empty())
            continue;
        out += ' ';
        out += a.first;
        out += "=\"";
        out += a.second;
        out += '"';
    }
    return out;
}

std::string Empty(std::string_view name, std::initializer_list<Attr> attrs) {
    return Open(name, attrs) + "/>\n";
}

std::string PointList(const std::vector<Pt> &points) {
    std::string out;
    for (Pt p : points) {
        if (!out.empty())
            out += ' ';
        out += Num(p.x) + "," + Num(p.y);
    }
    return out;
}

std::string XY(Pt p) {
    return Num(p.x) + " " + Num(p.y);
}

bool Finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Corners of the box around a round shape, so that the extent holds all of it.
std::vector<Pt> BoxAround(Pt c, double r) {
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

constexpr double kArcPieceDeg = 120; // SVG arc commands of at most this sweep stay unambiguous
// Sampled points stand in for the true curve in the extent. On a circle the arc bulges past its
// chord by less than 0.1 percent of the radius, 1 - cos(2.5 degrees).
constexpr double kExtentStepDeg = 5;

} // namespace

void SvgCanvas::AddExtent(const std::vector<Pt> &points) {
    for (Pt p : points)
        extent_.Add(p.x, p.y);
}

std::string &SvgCanvas::Target(bool filled) {
    // Inside a group a filled shape must stay with the strokes, because the group's tags are
    // there; in fills_ it would land outside its group and lose its place among the other parts.
    return filled && groupDepth_ == 0 ? fills_ : strokes_;
}

void SvgCanvas::Line(std::string_view cls, Pt a, Pt b, const std::string &colour) {
    if (!AllFinite({a, b}))
        return;
    AddExtent({a, b});
    strokes_ += Empty("line", {{"class", std::string(cls)},
                               {"x1", Num(a.x)},
                               {"y1", Num(a.y)},
                               {"x2", Num(b.x)},
                               {"y2", Num(b.y)},
                               {"stroke", colour}});
}

void SvgCanvas::Polyline(std::string_view cls, const std::vector<Pt> &points,
                         const std::string &colour) {
    if (points.empty() || !AllFinite(points))
        return;
    AddExtent(points);
    strokes_ +=
        Empty("polyline",
              {{"class", std::string(cls)}, {"points", PointList(points)}, {"stroke", colour}});
}

void SvgCanvas::Polygon(std::string_view cls, const std::vector<Pt> &points,
                        const std::string &colour, bool filled) {
    if (points.empty() || !AllFinite(points))
        return;
    AddExtent(points);
    // Without a fill the attribute is empty and left out, and the shape then inherits the fill of
    // the element around it.
    Target(filled) += Empty("polygon", {{"class", std::string(cls)},
                                        {"points", PointList(points)},
                                        {"stroke", colour},
                                        {"fill", filled ? colour : ""}});
}

void SvgCanvas::Circle(std::string_view cls, Pt centre, double r, const std::string &colour,
                       bool filled) {
    r = std::fabs(r);
    // A finite centre and radius can still overflow when added, so the box is checked as well.
    if (r == 0 || !Finite({centre.x, centre.y, r}) || !AllFinite(BoxAround(centre, r)))
        return;
    AddExtent(BoxAround(centre, r));
    Target(filled) += Empty("circle", {{"class", std::string(cls)},
                                       {"cx", Num(centre.x)},
                                       {"cy", Num(centre.y)},
                                       {"r", Num(r)},
                                       {"stroke", colour},
                                       {"fill", filled ? colour : ""}});
}

void SvgCanvas::Ellipse(std::string_view cls, const TiltedEllipse &e, const std::string &colour) {
    double rx = std::fabs(e.r), ry = std::fabs(e.r * e.he);
    if (std::fabs(e.he) == 1) // round: the tilt does not show
        return Circle(cls, e.centre, rx, colour, false);
    // SVG does not render an ellipse with a zero radius, so the two ends of its axis are joined by
    // a line: for r 10 and no tilt, from 10 left of the centre to 10 right of it.
    if (ry == 0) // flattened to its diameter
        return Line(cls, e.At(180), e.At(0), colour);
    std::vector<Pt> outline = SampleArc(e, 0, 360, kExtentStepDeg);
    if (!Finite({e.ka, rx, ry}) || !AllFinite(outline))
        return;
    AddExtent(outline);
    std::string tilt = e.ka == 0 ? "" : "rotate(" + Num(e.ka) + " " + XY(e.centre) + ")";
    strokes_ += Empty("ellipse", {{"class", std::string(cls)},
                                  {"cx", Num(e.centre.x)},
                                  {"cy", Num(e.centre.y)},
                                  {"rx", Num(rx)},
                                  {"ry", Num(ry)},
                                  {"transform", tilt},
                                  {"stroke", colour}});
}

// The direction flag depends only on the sign of e.he, so sweepDeg must be positive; a negative
// sweep would bend the pieces the wrong way.
void SvgCanvas::Arc(std::string_view cls, const TiltedEllipse &e, double startDeg, double sweepDeg,
                    const std::string &colour) {
    // The path needs only the ends of its pieces. A sweep of 270 gives three pieces of 90 degrees
    // and four ends; as no piece reaches 180, the large-arc flag can stay 0. The finer outline
    // serves the checks and the extent.
    std::vector<Pt> ends = SampleArc(e, startDeg, sweepDeg, kArcPieceDeg);
    std::vector<Pt> outline = SampleArc(e, startDeg, sweepDeg, kExtentStepDeg);
    double rx = std::fabs(e.r), ry = std::fabs(e.r * e.he);
    if (rx == 0 || !Finite({e.ka, rx, ry}) || !AllFinite(outline))
        return;
    AddExtent(outline);
    // The ellipse runs counter-clockwise with its angle unless its cross radius is negative.
    std::string piece =
        " A " + Num(rx) + " " + Num(ry) + " " + Num(e.ka) + (e.he > 0 ? " 0 1 " : " 0 0 ");
    std::string d = "M " + XY(ends.front());
    for (std::size_t i = 1; i < ends.size(); ++i)
        d += piece + XY(ends[i]);
    strokes_ += Empty("path", {{"class", std::string(cls)}, {"d", d}, {"stroke", colour}});
}

void SvgCanvas::Area(std::string_view cls, const std::vector<std::vector<Pt>> &outlines,
                     const std::string &colour) {
    std::string d;
    for (const std::vector<Pt> &outline : outlines) {
        // One bad outline drops the whole area, since a ring without its inner edge would be
        // filled solid. The extent is therefore left alone until all outlines have passed.
        if (outline.empty() || !AllFinite(outline))
            return;
        for (std::size_t i = 0; i < outline.size(); ++i)
            d += (i == 0 ? "M " : " L ") + XY(outline[i]);
        d += " Z ";
    }
    if (d.empty())
        return;
    for (const std::vector<Pt> &outline : outlines)
        AddExtent(outline);
    // Removes the space after the last Z, which is there to separate one outline from the next.
    d.pop_back();
    // With even-odd filling an outline inside another cuts a hole, whichever way the two run.
    Target(true) += Empty("path", {{"class", std::string(cls)},
                                   {"d", d},
                                   {"fill-rule", "evenodd"},
                                   {"stroke", colour},
                                   {"fill", colour}});
}

void SvgCanvas::Text(std::string_view cls, const TextPlacement &at, std::u16string_view text,
                     const std::string &colour) {
    Pt along = UnitVector(at.angleDeg);
    // The reading direction turned a quarter left, so the box grows towards the top of the glyphs.
    // At angle 0, width 5 and height 2.5 it spans (0,0) to (5,2.5) from the start.
    Pt up{-along.y, along.x};
    Pt s = at.start;
    double w = at.width, h = at.height;
    std::vector<Pt> box = {s,
                           {s.x + along.x * w, s.y + along.y * w},
                           {s.x + up.x * h, s.y + up.y * h},
                           {s.x + along.x * w + up.x * h, s.y + along.y * w + up.y * h}};
    // The negated comparisons reject NaN too. A width of 0 is allowed, but a height of 0 is not.
    if (!(h > 0) || !(w >= 0) || !Finite({at.angleDeg}) || !AllFinite(box))
        return;
    AddExtent(box);
    // The outer group turns y up; scale(1 -1) turns it back so the glyphs stand upright.
    std::string place = "translate(" + XY(s) + ") rotate(" + Num(at.angleDeg) + ") scale(1 -1)";
    // A known width makes the viewer stretch or squeeze the glyphs to it, whatever font it finds.
    // For width 0 both length attributes are left out and the text keeps its natural width.
    std::string fit = w > 0 ? Num(w) : "";
    // Text is painted by its fill, unlike the line shapes, so the colour goes there and the stroke
    // is switched off.
    strokes_ += Open("text", {{"class", std::string(cls)},
                              {"transform", place},
                              {"font-size", Num(h)},
                              {"textLength", fit},
                              {"lengthAdjust", w > 0 ? "spacingAndGlyphs" : ""},
                              {"fill", colour},
                              {"stroke", "none"},
                              {"xml:space", "preserve"}}) +
                ">" + XmlText(text) + "</text>\n";
}

void SvgCanvas::BeginGroup(std::string_view cls) {
    strokes_ += Open("g", {{"class", std::string(cls)}}) + ">\n";
    // Each call needs a matching EndGroup; while the depth is above 0, later filled shapes would
    // keep going to the strokes.
    ++groupDepth_;
}

void SvgCanvas::EndGroup() {
    strokes_ += "</g>\n";
    --groupDepth_;
}

} // namespace preview
