#pragma once
// A surface a picture is painted on: the dialog's paint box on the screen (ui/win32), an SVG
// document (tools/preview), or a measure of what a picture covers. Shapes are given in drawing
// coordinates, millimetres on paper with y up; the view set last places them on the canvas, whose
// pixels count from its top-left corner with y down. Rectangles, clips and captions are given in
// pixels.
//
// Layers group what is painted between BeginLayer and EndLayer (an SVG group of that id): a layer
// takes the view that was current when it began. Pixel calls (FillRect, FrameRect, BeginClip,
// EndClip, Caption) are made outside layers only. A shape with a number that is not finite is left
// out whole.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/draw/Geometry.h"

namespace ui::draw {

// A colour as the system packs it: red in the lowest byte, then green, then blue.
using Colour = std::int32_t;

constexpr Colour Rgb(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

// Where drawing coordinates land: pixel x = originX + scale * x, pixel y = originY - scale * y.
struct View {
    double scale = 1; // pixels per millimetre
    double originX = 0, originY = 0;

    Pt ToPixels(Pt p) const { return {originX + scale * p.x, originY - scale * p.y}; }
    Pt ToDrawing(Pt pixel) const {
        return {(pixel.x - originX) / scale, (originY - pixel.y) / scale};
    }
};

struct PixelRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// A line of text as the host lays it out: `start` is the lower left corner of the first
// character's cell and the text reads along `angleDeg`. Every cell is `height` high and
// `charWidth` wide, a half-width character's half as wide; `gap` follows every character but the
// last (half of it a half-width character).
struct TextBox {
    Pt start;
    double angleDeg = 0;
    double height = 0;
    double charWidth = 0;
    double gap = 0;
};

// Where each character of `text` begins along its line, from the start of the first, in the
// units of `charWidth` and `gap` (a pair of surrogates is one character, placed at its first
// unit; its second unit gets the same place); the last entry is the width of the whole line.
std::vector<double> CharacterStarts(std::u16string_view text, double charWidth, double gap);

// The four corners of a text's box: start, along the line, then the two above them.
std::vector<Pt> TextCorners(const TextBox &box, double width);

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;  // pixels
    virtual int Height() const = 0; // pixels
    virtual int Dpi() const = 0;    // 96 for pixels of the design's size

    virtual void SetView(const View &view) = 0;
    virtual void BeginLayer(std::string_view id) = 0;
    virtual void EndLayer() = 0;

    // Shapes in drawing coordinates; `cls` names what a shape shows (an SVG class).
    virtual void Line(std::string_view cls, Pt a, Pt b, Colour colour) = 0;
    virtual void Polyline(std::string_view cls, const std::vector<Pt> &points, Colour colour) = 0;
    // A closed outline, filled with its colour when `filled`.
    virtual void Polygon(std::string_view cls, const std::vector<Pt> &points, Colour colour,
                         bool filled) = 0;
    virtual void Circle(std::string_view cls, Pt centre, double r, Colour colour, bool filled) = 0;
    // The whole ellipse.
    virtual void Ellipse(std::string_view cls, const TiltedEllipse &e, Colour colour) = 0;
    // Part of the ellipse from `startDeg` over `sweepDeg` degrees, 0 < sweepDeg < 360.
    virtual void Arc(std::string_view cls, const TiltedEllipse &e, double startDeg, double sweepDeg,
                     Colour colour) = 0;
    // A filled area of closed outlines; where outlines nest, the inner one is a hole.
    virtual void Area(std::string_view cls, const std::vector<std::vector<Pt>> &outlines,
                      Colour colour) = 0;
    virtual void Text(std::string_view cls, const TextBox &box, std::u16string_view text,
                      Colour colour) = 0;
    // Shapes painted between these two belong together (one marker); `cls` names the group.
    virtual void BeginGroup(std::string_view cls) = 0;
    virtual void EndGroup() = 0;

    // In pixels, outside layers.
    virtual void FillRect(const PixelRect &rect, Colour colour) = 0;
    virtual void FrameRect(const PixelRect &rect, Colour colour) = 0;
    // Until EndClip, nothing shows outside `rect`. Clips do not nest.
    virtual void BeginClip(std::string_view id, const PixelRect &rect) = 0;
    virtual void EndClip() = 0;
    // One line of the user's language, its cells `heightPx` high, its top left at `topLeft`.
    virtual void Caption(Pt topLeft, double heightPx, std::u16string_view text, Colour colour) = 0;
};

} // namespace ui::draw
