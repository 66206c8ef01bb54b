#pragma once
// A canvas that writes an SVG document of its size in pixels. Each layer is a group whose id is
// the layer's and whose transform is the layer's view, so that the shapes inside it keep their
// drawing coordinates (paper millimetres, y up); within a layer the filled areas come first, so
// that lines and texts stay on top of them. Pixel calls write pixel coordinates.

#include <string>
#include <string_view>
#include <vector>

#include "ui/draw/Canvas.h"

namespace preview {

class SvgCanvas : public ui::draw::Canvas {
public:
    SvgCanvas(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Dpi() const override { return 96; }
    void SetView(const ui::draw::View &view) override { view_ = view; }
    void BeginLayer(std::string_view id) override;
    void EndLayer() override;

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
    void BeginGroup(std::string_view cls) override;
    void EndGroup() override;

    void FillRect(const ui::draw::PixelRect &rect, ui::draw::Colour colour) override;
    void FrameRect(const ui::draw::PixelRect &rect, ui::draw::Colour colour) override;
    void BeginClip(std::string_view id, const ui::draw::PixelRect &rect) override;
    void EndClip() override;
    void Caption(ui::draw::Pt topLeft, double heightPx, std::u16string_view text,
                 ui::draw::Colour colour) override;

    // The whole document, with every layer painted so far.
    std::string Document() const;

private:
    std::string &Target(bool filled);

    int width_, height_;
    ui::draw::View view_;
    std::string body_;            // everything outside the open layer, in order
    std::string fills_, strokes_; // the open layer's
    bool inLayer_ = false;
    int groupDepth_ = 0;
};

} // namespace preview
