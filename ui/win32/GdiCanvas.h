#pragma once
// A canvas on a GDI device context: the paint box's picture, painted into a bitmap in memory and
// then shown at once, so that it never flickers. Lines are one pixel of the design wide at the
// canvas's dpi; texts take the Japanese Gothic face, each character in its cell.

#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "ui/draw/Canvas.h"

namespace ui::win32 {

class GdiCanvas : public draw::Canvas {
public:
    GdiCanvas(HDC dc, int width, int height, int dpi);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas &) = delete;
    GdiCanvas &operator=(const GdiCanvas &) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Dpi() const override { return dpi_; }
    void SetView(const draw::View &view) override { view_ = view; }
    void BeginLayer(std::string_view) override {}
    void EndLayer() override {}

    void Line(std::string_view cls, draw::Pt a, draw::Pt b, draw::Colour colour) override;
    void Polyline(std::string_view cls, const std::vector<draw::Pt> &points,
                  draw::Colour colour) override;
    void Polygon(std::string_view cls, const std::vector<draw::Pt> &points, draw::Colour colour,
                 bool filled) override;
    void Circle(std::string_view cls, draw::Pt centre, double r, draw::Colour colour,
                bool filled) override;
    void Ellipse(std::string_view cls, const draw::TiltedEllipse &e, draw::Colour colour) override;
    void Arc(std::string_view cls, const draw::TiltedEllipse &e, double startDeg, double sweepDeg,
             draw::Colour colour) override;
    void Area(std::string_view cls, const std::vector<std::vector<draw::Pt>> &outlines,
              draw::Colour colour) override;
    void Text(std::string_view cls, const draw::TextBox &box, std::u16string_view text,
              draw::Colour colour) override;
    void BeginGroup(std::string_view) override {}
    void EndGroup() override {}

    void FillRect(const draw::PixelRect &rect, draw::Colour colour) override;
    void FrameRect(const draw::PixelRect &rect, draw::Colour colour) override;
    void BeginClip(std::string_view id, const draw::PixelRect &rect) override;
    void EndClip() override;
    void Caption(draw::Pt topLeft, double heightPx, std::u16string_view text,
                 draw::Colour colour) override;

private:
    // The device points of a shape; false when a number is not finite.
    bool ToDevice(const std::vector<draw::Pt> &points, std::vector<POINT> &device) const;
    void UsePen(draw::Colour colour);
    void UseBrush(draw::Colour colour);
    // Draws `text` along `angleDeg` from `origin` (the lower left of its first cell), each
    // character at its place along the line, with a font of `cellHeight` and `halfWidth` pixels.
    void DrawCells(POINT origin, double angleDeg, double cellHeight, double halfWidth,
                   std::u16string_view text, const std::vector<double> &starts,
                   draw::Colour colour);

    HDC dc_;
    int width_, height_, dpi_;
    int lineWidth_;
    draw::View view_;
    std::map<draw::Colour, HPEN> pens_;
    HGDIOBJ originalPen_, originalBrush_, originalFont_;
    int savedState_ = 0;
};

} // namespace ui::win32
