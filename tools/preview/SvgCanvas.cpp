// A canvas that writes an SVG document.

#include "tools/preview/SvgCanvas.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/preview/SvgFormat.h"

namespace preview {

using ui::draw::Colour;
using ui::draw::PixelRect;
using ui::draw::Pt;
using ui::draw::TiltedEllipse;

namespace {

using Attr = std::pair<std::string_view, std::string>;

// Single quotes inside, because Document puts the list in a double-quoted attribute.
const char *const kFontFamily = "IPAGothic, 'IPA Gothic', 'MS Gothic', sans-serif";
constexpr double kLinePixels = 1.25; // the width of every line, in pixels of the picture
// Below half a turn the large-arc flag can stay 0. A full turn has to be split, since an SVG arc
// whose two ends coincide draws nothing.
constexpr double kArcPieceDeg = 120; // SVG arc commands of at most this sweep stay unambiguous
constexpr double kBaseline = 0.88;   // where a caption's base line lies, in character heights

// Leaves the tag unclosed, so the caller adds ">" or "/>". An attribute with an empty value is
// left out, which is how callers make one optional. Values go in as they are, so they must already
// be fit for a quoted attribute.
std::string Open(std::string_view name, std::initializer_list<Attr> attrs) {
    std::string out = "<";
    out += name;
    for (const Attr &a : attrs) {
        if (a.second.empty()) {
            continue;
        }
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
        if (!out.empty()) {
            out += ' ';
        }
        out += Num(p.x) + "," + Num(p.y);
    }
    return out;
}

std::string XY(Pt p) {
    return Num(p.x) + " " + Num(p.y);
}

bool Finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// A negative width or height is an error in SVG, so an inverted rectangle is written with size 0.
std::string RectAttrs(const PixelRect &r) {
    return "x=\"" + Num(r.left) + "\" y=\"" + Num(r.top) + "\" width=\"" +
           Num(std::max(r.Width(), 0.0)) + "\" height=\"" + Num(std::max(r.Height(), 0.0)) + "\"";
}

bool FiniteRect(const PixelRect &r) {
    return Finite({r.left, r.top, r.right, r.bottom});
}

} // namespace

// Picks the buffer a shape is appended to. Inside a layer, filled shapes go to fills_, which
// EndLayer writes first. Within a group they go to strokes_ instead, because the group's opening
// tag is there and the shape would otherwise land outside its group.
std::string &SvgCanvas::Target(bool filled) {
    if (!inLayer_) {
        return body_;
    }
    return filled && groupDepth_ == 0 ? fills_ : strokes_;
}

void SvgCanvas::BeginLayer(std::string_view id) {
    const double s = view_.scale;
    // The layer's transform scales the stroke too, so the width is divided by the scale: at 5
    // pixels a unit, 1.25 / 5 = 0.25 units. The clamp keeps it positive and finite at extreme
    // scales.
    const double lineWidth = std::clamp(kLinePixels / s, DBL_MIN, DBL_MAX);
    // Reads the view set by SetView, which must therefore come first. The matrix maps y to originY
    // - s * y, turning y up: with s = 2 and originY = 300, y = 100 lands on pixel row 100.
    body_ += Open("g", {{"id", std::string(id)},
                        {"transform", "matrix(" + Num(s) + " 0 0 " + Num(-s) + " " +
                                          Num(view_.originX) + " " + Num(view_.originY) + ")"},
                        {"fill", "none"},
                        {"stroke-width", Num(lineWidth)},
                        {"stroke-linecap", "round"},
                        {"stroke-linejoin", "round"}}) +
             ">\n";
    inLayer_ = true;
}

void SvgCanvas::EndLayer() {
    // SVG paints in document order, so what comes later covers what comes earlier. The layer's
    // shapes reach body_ only here, and any group must be closed by now.
    body_ += fills_ + strokes_ + "</g>\n";
    fills_.clear();
    strokes_.clear();
    inLayer_ = false;
}

void SvgCanvas::Line(std::string_view cls, Pt a, Pt b, Colour colour) {
    // Num takes finite values only, so one bad coordinate drops the whole shape; the other shape
    // calls do likewise.
    if (!ui::draw::AllFinite({a, b})) {
        return;
    }
    Target(false) += Empty("line", {{"class", std::string(cls)},
                                    {"x1", Num(a.x)},
                                    {"y1", Num(a.y)},
                                    {"x2", Num(b.x)},
                                    {"y2", Num(b.y)},
                                    {"stroke", HexColour(colour)}});
}

void SvgCanvas::Polyline(std::string_view cls, const std::vector<Pt> &points, Colour colour) {
    if (points.empty() || !ui::draw::AllFinite(points)) {
        return;
    }
    Target(false) += Empty("polyline", {{"class", std::string(cls)},
                                        {"points", PointList(points)},
                                        {"stroke", HexColour(colour)}});
}

void SvgCanvas::Polygon(std::string_view cls, const std::vector<Pt> &points, Colour colour,
                        bool filled) {
    if (points.empty() || !ui::draw::AllFinite(points)) {
        return;
    }
    // Unfilled, the empty value drops the fill attribute and the polygon inherits "none" from the
    // layer.
    Target(filled) += Empty("polygon", {{"class", std::string(cls)},
                                        {"points", PointList(points)},
                                        {"stroke", HexColour(colour)},
                                        {"fill", filled ? HexColour(colour) : ""}});
}

void SvgCanvas::Circle(std::string_view cls, Pt centre, double r, Colour colour, bool filled) {
    r = std::fabs(r);
    // The extremes are tested as well as the centre and radius, because finite numbers can
    // overflow when added: 1e308 + 1e308 is infinite.
    if (r == 0 ||
        !Finite({centre.x, centre.y, r, centre.x - r, centre.x + r, centre.y - r, centre.y + r})) {
        return;
    }
    Target(filled) += Empty("circle", {{"class", std::string(cls)},
                                       {"cx", Num(centre.x)},
                                       {"cy", Num(centre.y)},
                                       {"r", Num(r)},
                                       {"stroke", HexColour(colour)},
                                       {"fill", filled ? HexColour(colour) : ""}});
}

void SvgCanvas::Ellipse(std::string_view cls, const TiltedEllipse &e, Colour colour) {
    // he is the cross radius as a share of r: r = 10 and he = 0.5 give radii 10 and 5. Signs do
    // not matter for a whole ellipse.
    const double rx = std::fabs(e.r), ry = std::fabs(e.r * e.he);
    if (std::fabs(e.he) == 1) { // round: the tilt does not show
        return Circle(cls, e.centre, rx, colour, false);
    }
    if (ry == 0) { // flattened to its diameter
        return Line(cls, e.At(180), e.At(0), colour);
    }
    // Points every 5 degrees are tested too, since the outline can overflow although the radii are
    // finite.
    if (!Finite({e.ka, rx, ry}) || !ui::draw::AllFinite(ui::draw::SampleArc(e, 0, 360, 5))) {
        return;
    }
    const std::string tilt = e.ka == 0 ? "" : "rotate(" + Num(e.ka) + " " + XY(e.centre) + ")";
    Target(false) += Empty("ellipse", {{"class", std::string(cls)},
                                       {"cx", Num(e.centre.x)},
                                       {"cy", Num(e.centre.y)},
                                       {"rx", Num(rx)},
                                       {"ry", Num(ry)},
                                       {"transform", tilt},
                                       {"stroke", HexColour(colour)}});
}

// Writes the arc as one path: a move to the first sampled point, then an arc command to each
// further one. Four points give "M" and three "A" commands, each starting where the last one
// ended.
void SvgCanvas::Arc(std::string_view cls, const TiltedEllipse &e, double startDeg, double sweepDeg,
                    Colour colour) {
    const std::vector<Pt> ends = ui::draw::SampleArc(e, startDeg, sweepDeg, kArcPieceDeg);
    const double rx = std::fabs(e.r), ry = std::fabs(e.r * e.he);
    // The ends alone could be finite while the curve between them is not, hence the finer sampling
    // for the test.
    if (rx == 0 || !Finite({e.ka, rx, ry}) ||
        !ui::draw::AllFinite(ui::draw::SampleArc(e, startDeg, sweepDeg, 5))) {
        return;
    }
    // The ellipse runs counter-clockwise with its angle unless its cross radius is negative.
    const std::string piece =
        " A " + Num(rx) + " " + Num(ry) + " " + Num(e.ka) + (e.he > 0 ? " 0 1 " : " 0 0 ");
    std::string d = "M " + XY(ends.front());
    for (std::size_t i = 1; i < ends.size(); ++i) {
        d += piece + XY(ends[i]);
    }
    Target(false) +=
        Empty("path", {{"class", std::string(cls)}, {"d", d}, {"stroke", HexColour(colour)}});
}

// Puts all outlines into one path with the even-odd rule, so an outline lying inside another cuts
// a hole in it.
void SvgCanvas::Area(std::string_view cls, const std::vector<std::vector<Pt>> &outlines,
                     Colour colour) {
    std::string d;
    for (const std::vector<Pt> &outline : outlines) {
        if (outline.empty() || !ui::draw::AllFinite(outline)) {
            // One bad outline drops the whole area; leaving out just that one could fill what
            // should be a hole.
            return;
        }
        for (std::size_t i = 0; i < outline.size(); ++i) {
            d += (i == 0 ? "M " : " L ") + XY(outline[i]);
        }
        d += " Z ";
    }
    if (d.empty()) {
        return;
    }
    // Each outline ends in " Z " to part it from the next, so the last one leaves a space to
    // remove.
    d.pop_back();
    Target(true) += Empty("path", {{"class", std::string(cls)},
                                   {"d", d},
                                   {"fill-rule", "evenodd"},
                                   {"stroke", HexColour(colour)},
                                   {"fill", HexColour(colour)}});
}

void SvgCanvas::Text(std::string_view cls, const ui::draw::TextBox &box, std::u16string_view text,
                     Colour colour) {
    // The last entry serves as the width of the whole text.
    const double w = ui::draw::CharacterStarts(text, box.charWidth, box.gap).back();
    const double h = box.height;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(h > 0) || !(w >= 0) || !Finite({box.angleDeg}) ||
        !ui::draw::AllFinite(ui::draw::TextCorners(box, w))) {
        return;
    }
    // The layer turns y up; scale(1 -1) turns it back so the glyphs stand upright.
    const std::string place =
        "translate(" + XY(box.start) + ") rotate(" + Num(box.angleDeg) + ") scale(1 -1)";
    // The transforms apply from right to left: flip, turn, then move to the start. textLength
    // makes the viewer fit the glyphs to the computed width whatever font it finds; at width 0 it
    // is left out. Preserved spaces keep runs of blanks from collapsing.
    Target(false) += Open("text", {{"class", std::string(cls)},
                                   {"transform", place},
                                   {"font-size", Num(h)},
                                   {"textLength", w > 0 ? Num(w) : ""},
                                   {"lengthAdjust", w > 0 ? "spacingAndGlyphs" : ""},
                                   {"fill", HexColour(colour)},
                                   {"stroke", "none"},
                                   {"xml:space", "preserve"}}) +
                     ">" + XmlText(text) + "</text>\n";
}

// The depth rises after the tag is written, and from then on filled shapes follow it into
// strokes_. Begin and end must pair up within one layer, since EndLayer does not reset the depth.
void SvgCanvas::BeginGroup(std::string_view cls) {
    Target(false) += Open("g", {{"class", std::string(cls)}}) + ">\n";
    ++groupDepth_;
}

void SvgCanvas::EndGroup() {
    Target(false) += "</g>\n";
    --groupDepth_;
}

// Pixel calls append straight to body_, so they belong outside a layer: within one they would fall
// under its transform and below all its shapes.
void SvgCanvas::FillRect(const PixelRect &rect, Colour colour) {
    if (FiniteRect(rect)) {
        body_ +=
            "<rect class=\"fill\" " + RectAttrs(rect) + " fill=\"" + HexColour(colour) + "\"/>\n";
    }
}

void SvgCanvas::FrameRect(const PixelRect &rect, Colour colour) {
    if (FiniteRect(rect)) {
        body_ += "<rect class=\"frame\" " + RectAttrs(rect) + " fill=\"none\" stroke=\"" +
                 HexColour(colour) + "\" stroke-width=\"1\"/>\n";
    }
}

// Leaves a group open until EndClip. The id also names the clip path, so it must be unique in the
// document, and the rectangle must be finite.
void SvgCanvas::BeginClip(std::string_view id, const PixelRect &rect) {
    const std::string clip = std::string(id) + "-clip";
    body_ += "<clipPath id=\"" + clip + "\"><rect " + RectAttrs(rect) + "/></clipPath>\n" +
             "<g id=\"" + std::string(id) + "\" clip-path=\"url(#" + clip + ")\">\n";
}

void SvgCanvas::EndClip() {
    body_ += "</g>\n";
}

void SvgCanvas::Caption(Pt topLeft, double heightPx, std::u16string_view text, Colour colour) {
    if (!Finite({topLeft.x, topLeft.y, heightPx}) || !(heightPx > 0)) {
        return;
    }
    // SVG places text by its base line, not its top: a caption 20 pixels high with its top at 100
    // gets y = 100 + 0.88 * 20 = 117.6.
    body_ += Open("text", {{"class", "notice"},
                           {"x", Num(topLeft.x)},
                           {"y", Num(topLeft.y + kBaseline * heightPx)},
                           {"font-size", Num(heightPx)},
                           {"fill", HexColour(colour)},
                           {"xml:space", "preserve"}}) +
             ">" + XmlText(text) + "</text>\n";
}

// Call it after EndLayer, as shapes of an open layer are not in body_ yet. The viewBox equals the
// size, so one unit is one pixel.
std::string SvgCanvas::Document() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width_) + "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " +
           std::to_string(width_) + " " + std::to_string(height_) + "\" font-family=\"" +
           kFontFamily + "\">\n" + body_ + "</svg>\n";
}

} // namespace preview
