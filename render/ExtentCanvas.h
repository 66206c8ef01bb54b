#pragma once
// A canvas that paints nothing and measures what is painted on it: the extent of each layer, and
// the box of every text, in drawing coordinates. Pixel calls are ignored.

#include <map>
#include <string>
#include <vector>

#include "render/ViewFit.h"
#include "ui/draw/Canvas.h"

namespace render {

struct MeasuredText {
    std::vector<ui::draw::Pt> corners; // the four corners of its box
    double height = 0;                 // its cells' height, drawing units
};

class ExtentCanvas : public ui::draw::Canvas {
public:
    int Width() const override { return 1; }
    int Height() const override { return 1; }
    int Dpi() const override { return 96; }
    void SetView(const ui::draw::View &) override {}
    void BeginLayer(std::string_view id) override { layer_ = std::string(id); }
    void EndLayer() override { layer_.clear(); }

    void Line(std::string_view cls, ui::draw::Pt a, ui::draw::Pt b,
              ui::draw::Colour colour) override;
    void Polyline(std::string_view cls, const std::vector<ui::draw::Pt> &points,
                  ui::draw::Colour colour) override;
    void Polygon(std::string_view cls, const std::vector<ui::draw::Pt> &points,
                 ui::draw::Colour colour, bool filled) override;
    void Circle(std::string_view cls, ui::draw::Pt centre, double r, ui::draw::Colour colour,
                bool filled) override;
    void Ellipse(std::string_view cls, const ui::draw::TiltedEllipse &e,
                 ui::draw::Colour colour) override;
    void Arc(std::string_view cls, const ui::draw::TiltedEllipse &e, double startDeg,
             double sweepDeg, ui::draw::Colour colour) override;
    void Area(std::string_view cls, const std::vector<std::vector<ui::draw::Pt>> &outlines,
              ui::draw::Colour colour) override;
    void Text(std::string_view cls, const ui::draw::TextBox &box, std::u16string_view text,
              ui::draw::Colour colour) override;
    void BeginGroup(std::string_view) override {}
    void EndGroup() override {}

    void FillRect(const ui::draw::PixelRect &, ui::draw::Colour) override {}
    void FrameRect(const ui::draw::PixelRect &, ui::draw::Colour) override {}
    void BeginClip(std::string_view, const ui::draw::PixelRect &) override {}
    void EndClip() override {}
    void Caption(ui::draw::Pt, double, std::u16string_view, ui::draw::Colour) override {}

    // What the layer of this id covers; empty for a layer with nothing in it.
    Extent Of(const std::string &layer) const;
    // Everything painted, in every layer.
    Extent All() const;
    // The texts of the layer, in the order they were painted.
    std::vector<MeasuredText> TextsOf(const std::string &layer) const;

private:
    void AddAll(const std::vector<ui::draw::Pt> &points);

    std::string layer_;
    std::map<std::string, Extent> extents_;
    std::map<std::string, std::vector<MeasuredText>> texts_;
};

} // namespace render
