/*
 * Measures a painting instead of showing it: each shape is reduced to points that trace or enclose
 * it, and these widen the extent of the layer open at that moment. Texts also leave their corners
 * and height, by which the scene decides on an inset. Shapes painted outside a layer are kept
 * under the empty id and still count in the total. Painting a layer id again adds to what it
 * already holds.
 */
#include "render/ExtentCanvas.h"

#include <cmath>

namespace render {

using ui::draw::Colour;
using ui::draw::Pt;
using ui::draw::TiltedEllipse;

namespace {

constexpr double kExtentStepDeg = 5;

} // namespace

void ExtentCanvas::AddAll(const std::vector<Pt> &points) {
    if (!ui::draw::AllFinite(points)) {
        return; // a shape with a number that is not finite is left out whole
    }
    Extent &extent = extents_[layer_];
    for (Pt p : points) {
        extent.Add(p);
    }
}

void ExtentCanvas::Line(std::string_view, Pt a, Pt b, Colour) {
    AddAll({a, b});
}

void ExtentCanvas::Polyline(std::string_view, const std::vector<Pt> &points, Colour) {
    AddAll(points);
}

void ExtentCanvas::Polygon(std::string_view, const std::vector<Pt> &points, Colour, bool) {
    AddAll(points);
}

void ExtentCanvas::Circle(std::string_view, Pt centre, double r, Colour, bool) {
    r = std::fabs(r);
    // A circle without a positive, finite radius adds nothing, not even its centre.
    if (r > 0 && std::isfinite(r)) {
        AddAll({{centre.x - r, centre.y - r}, {centre.x + r, centre.y + r}});
    }
}

void ExtentCanvas::Ellipse(std::string_view, const TiltedEllipse &e, Colour) {
    // The samples lie on the curve, so the extent may fall slightly short of its true edge between
    // two of them.
    AddAll(ui::draw::SampleArc(e, 0, 360, kExtentStepDeg));
}

void ExtentCanvas::Arc(std::string_view, const TiltedEllipse &e, double startDeg, double sweepDeg,
                       Colour) {
    AddAll(ui::draw::SampleArc(e, startDeg, sweepDeg, kExtentStepDeg));
}

void ExtentCanvas::Area(std::string_view, const std::vector<std::vector<Pt>> &outlines, Colour) {
    for (const std::vector<Pt> &outline : outlines) {
        AddAll(outline);
    }
}

void ExtentCanvas::Text(std::string_view, const ui::draw::TextBox &box, std::u16string_view text,
                        Colour) {
    // The last entry is taken as the text's full width; a negative gap can take it below zero,
    // hence the clamp in the next step.
    const double width = ui::draw::CharacterStarts(text, box.charWidth, box.gap).back();
    const std::vector<Pt> corners = ui::draw::TextCorners(box, std::fmax(width, 0.0));
    // Recorded heights are thus always positive, which matters because PaintInset divides by them.
    if (!(box.height > 0) || !std::isfinite(box.angleDeg) || !ui::draw::AllFinite(corners)) {
        return;
    }
    AddAll(corners);
    texts_[layer_].push_back({corners, box.height});
}

Extent ExtentCanvas::Of(const std::string &layer) const {
    const auto found = extents_.find(layer);
    return found == extents_.end() ? Extent{} : found->second;
}

Extent ExtentCanvas::All() const {
    Extent all;
    for (const auto &[layer, extent] : extents_) {
        all.Add(extent);
    }
    return all;
}

std::vector<MeasuredText> ExtentCanvas::TextsOf(const std::string &layer) const {
    const auto found = texts_.find(layer);
    return found == texts_.end() ? std::vector<MeasuredText>{} : found->second;
}

} // namespace render
