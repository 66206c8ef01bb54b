#pragma once
// Collects SVG elements in drawing units (y up) and the extent of what they draw. A shape with a
// number that is not finite is left out whole. Filled areas are kept apart from the rest, so that
// a document can put them underneath.

#include <string>
#include <string_view>
#include <vector>

#include "tools/preview/Geometry.h"
#include "tools/preview/ViewFit.h"

namespace preview {

// A line of text: its start on the base line, its reading direction, its character height and
// the width of the whole line (0: the renderer's own width).
struct TextPlacement {
    Pt start;
    double angleDeg = 0;
    double height = 0;
    double width = 0;
};

class SvgCanvas {
public:
    explicit SvgCanvas(Extent &extent) : extent_(extent) {}

    void Line(std::string_view cls, Pt a, Pt b, const std::string &colour);
    void Polyline(std::string_view cls, const std::vector<Pt> &points, const std::string &colour);
    // A closed outline, filled with its colour when `filled`.
    void Polygon(std::string_view cls, const std::vector<Pt> &points, const std::string &colour,
                 bool filled);
    void Circle(std::string_view cls, Pt centre, double r, const std::string &colour, bool filled);
    // The whole ellipse: a circle when it is round.
    void Ellipse(std::string_view cls, const TiltedEllipse &e, const std::string &colour);
    // Part of the ellipse from `startDeg` over `sweepDeg` degrees, 0 < sweepDeg < 360.
    void Arc(std::string_view cls, const TiltedEllipse &e, double startDeg, double sweepDeg,
             const std::string &colour);
    // A filled area of closed outlines; where outlines nest, the inner one is a hole.
    void Area(std::string_view cls, const std::vector<std::vector<Pt>> &outlines,
              const std::string &colour);
    void Text(std::string_view cls, const TextPlacement &at, std::u16string_view text,
              const std::string &colour);

    // Elements added between these two are grouped under the class `cls`, filled ones included.
    void BeginGroup(std::string_view cls);
    void EndGroup();

    const std::string &Fills() const { return fills_; }
    const std::string &Strokes() const { return strokes_; }

private:
    void AddExtent(const std::vector<Pt> &points);
    std::string &Target(bool filled);

    Extent &extent_;
    std::string fills_;
    std::string strokes_;
    int groupDepth_ = 0;
};

} // namespace preview
