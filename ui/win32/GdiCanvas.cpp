/*
 * Draws shapes, texts and pixel rectangles on a GDI device context that the caller owns. Points of
 * shapes and texts run through the view last given to SetView, are turned down when not finite and
 * are clamped to GDI's range; rectangles, clips and captions arrive in pixels and bypass the view.
 * Lines, ellipses and arcs all end in Polyline, and the two kinds of text share MakeFont. Pens are
 * cached by colour until the destructor, which first gives the context its former objects back, so
 * the context must outlive the canvas.
 */
#include "ui/win32/GdiCanvas.h"

#include <algorithm>
#include <cmath>

#include "ui/Dpi.h"
#include "ui/win32/Fonts.h"

namespace ui::win32 {

using draw::Colour;
using draw::PixelRect;
using draw::Pt;

namespace {

// GDI keeps coordinates within 27 bits; a shape reaching farther is cut at that border.
constexpr double kDeviceLimit = 1 << 26;
// The step handed to draw::SampleArc for ellipses and arcs alike, so both come out equally smooth.
constexpr double kArcStepDeg = 5;
constexpr double kSmallestCellPx = 2; // a text smaller than this shows as nothing

// Clamping comes before rounding, so the result fits a LONG: 1e9 becomes 67108864. A NaN would
// pass through the clamp, which is why ToDevice, Circle and Text turn away numbers that are not
// finite first.
LONG DeviceCoordinate(double pixel) {
    return static_cast<LONG>(std::lround(std::clamp(pixel, -kDeviceLimit, kDeviceLimit)));
}

// The face of every text of a drawing: the host writes them in its Gothic.
const std::u16string &DrawingFace() {
    // Resolved on the first text and kept for the life of the process.
    static const std::u16string face = ResolveFace(u"ＭＳ ゴシック");
    return face;
}

// Tenths of a degree in [0, 3600), as a font's escapement takes them.
LONG Tenths(double degrees) {
    // fmod keeps the sign of its argument, hence the correction below: -90 degrees gives -900,
    // then 2700.
    double tenths = std::fmod(std::round(degrees * 10), 3600.0);
    if (tenths < 0) {
        tenths += 3600;
    }
    return static_cast<LONG>(tenths);
}

HFONT MakeFont(double cellHeight, double halfWidth, double angleDeg) {
    LOGFONTW spec{};
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the whole cell and give smaller glyphs. At least 1, because 0 would select a
    // default size.
    spec.lfHeight = -std::max<LONG>(1, std::lround(cellHeight));
    // A width of 0 lets GDI choose the one natural to the height, as Caption wants it.
    spec.lfWidth = halfWidth > 0 ? std::max<LONG>(1, std::lround(halfWidth)) : 0;
    // Both angles are set alike because GDI's compatible graphics mode does not support differing
    // ones.
    spec.lfEscapement = spec.lfOrientation = Tenths(angleDeg);
    spec.lfWeight = FW_NORMAL;
    spec.lfCharSet = DEFAULT_CHARSET;
    spec.lfOutPrecision = OUT_TT_PRECIS;
    spec.lfQuality = ANTIALIASED_QUALITY;
    // Copies at most 31 units; the zeroed structure supplies the terminator.
    DrawingFace().copy(reinterpret_cast<char16_t *>(spec.lfFaceName), LF_FACESIZE - 1);
    return CreateFontIndirectW(&spec);
}

} // namespace

// Remembers the objects found in the context, for the destructor and for releasing fonts. Text is
// drawn without a background box, and the alternate fill mode leaves a hole where one outline of
// an area lies inside another.
GdiCanvas::GdiCanvas(HDC dc, int width, int height, int dpi)
    : dc_(dc), width_(width), height_(height), dpi_(dpi),
      lineWidth_(std::max(1, ScaleToDpi(1, dpi))) {
    originalPen_ = SelectObject(dc_, GetStockObject(NULL_PEN));
    originalBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
    SetBkMode(dc_, TRANSPARENT);
    SetPolyFillMode(dc_, ALTERNATE);
}

GdiCanvas::~GdiCanvas() {
    SelectObject(dc_, originalPen_);
    SelectObject(dc_, originalBrush_);
    SelectObject(dc_, originalFont_);
    SelectClipRgn(dc_, nullptr);
    // Only now is none of these pens selected any more; GDI does not delete a pen that is still
    // selected into a context.
    for (auto &[colour, pen] : pens_) {
        DeleteObject(pen);
    }
}

// Also false for an empty list, so callers may rely on at least one point after success. On
// failure `device` may hold the points converted so far and must not be drawn.
bool GdiCanvas::ToDevice(const std::vector<Pt> &points, std::vector<POINT> &device) const {
    device.clear();
    for (Pt p : points) {
        const Pt pixel = view_.ToPixels(p);
        if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) {
            return false;
        }
        device.push_back({DeviceCoordinate(pixel.x), DeviceCoordinate(pixel.y)});
    }
    return !device.empty();
}

// All pens have the width fixed in the constructor, so the colour alone serves as the key.
void GdiCanvas::UsePen(Colour colour) {
    auto found = pens_.find(colour);
    if (found == pens_.end()) {
        found =
            pens_.emplace(colour, CreatePen(PS_SOLID, lineWidth_, static_cast<COLORREF>(colour)))
                .first;
    }
    SelectObject(dc_, found->second);
}

void GdiCanvas::UseBrush(Colour colour) {
    // The stock DC brush takes its colour from the context, so there is no brush to create or
    // delete per colour.
    SelectObject(dc_, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc_, static_cast<COLORREF>(colour));
}

void GdiCanvas::Line(std::string_view cls, Pt a, Pt b, Colour colour) {
    Polyline(cls, {a, b}, colour);
}

void GdiCanvas::Polyline(std::string_view, const std::vector<Pt> &points, Colour colour) {
    std::vector<POINT> device;
    if (!ToDevice(points, device)) {
        return;
    }
    UsePen(colour);
    // A single point is doubled, so that the step below finds a point before the last one.
    if (device.size() == 1) {
        device.push_back(device.front());
    }
    // GDI leaves out a line's last pixel; a pixel more in the line's direction shows it.
    POINT &last = device.back();
    // From (10,10) to (20,10) the end moves to (21,10), and pixel 20 is drawn. These references
    // are taken after the push above, which could have moved the points.
    const POINT &before = device[device.size() - 2];
    last.x += last.x > before.x ? 1 : (last.x < before.x ? -1 : 0);
    last.y += last.y > before.y ? 1 : (last.y < before.y ? -1 : 0);
    // Still equal only if the two points coincided: (5,5) twice becomes a line to (6,5), which
    // shows one pixel.
    if (last.x == before.x && last.y == before.y) {
        last.x += 1;
    }
    ::Polyline(dc_, device.data(), static_cast<int>(device.size()));
}

void GdiCanvas::Polygon(std::string_view, const std::vector<Pt> &points, Colour colour,
                        bool filled) {
    std::vector<POINT> device;
    if (!ToDevice(points, device)) {
        return;
    }
    UsePen(colour);
    if (filled) {
        UseBrush(colour);
    } else {
        // An earlier filled shape leaves its brush selected; without this an outline would be
        // filled with it.
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    ::Polygon(dc_, device.data(), static_cast<int>(device.size()));
}

void GdiCanvas::Circle(std::string_view, Pt centre, double r, Colour colour, bool filled) {
    const Pt c = view_.ToPixels(centre);
    const double radius = std::fabs(r) * view_.scale;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(radius) || radius == 0) {
        return;
    }
    UsePen(colour);
    if (filled) {
        UseBrush(colour);
    } else {
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    // A tiny circle keeps a radius of half a pixel, so that it does not vanish. GDI leaves out the
    // right and bottom edge of the box, hence the added 1: centre 100 with radius 20 spans 80 to
    // 121.
    const double shown = std::max(radius, 0.5);
    ::Ellipse(dc_, DeviceCoordinate(c.x - shown), DeviceCoordinate(c.y - shown),
              DeviceCoordinate(c.x + shown) + 1, DeviceCoordinate(c.y + shown) + 1);
}

void GdiCanvas::Ellipse(std::string_view cls, const draw::TiltedEllipse &e, Colour colour) {
    // GDI's own ellipse only fits upright boxes, so a tilted one is drawn as a chain of short
    // lines.
    Polyline(cls, draw::SampleArc(e, 0, 360, kArcStepDeg), colour);
}

void GdiCanvas::Arc(std::string_view cls, const draw::TiltedEllipse &e, double startDeg,
                    double sweepDeg, Colour colour) {
    Polyline(cls, draw::SampleArc(e, startDeg, sweepDeg, kArcStepDeg), colour);
}

void GdiCanvas::Area(std::string_view, const std::vector<std::vector<Pt>> &outlines,
                     Colour colour) {
    std::vector<POINT> all;
    std::vector<INT> counts;
    for (const std::vector<Pt> &outline : outlines) {
        std::vector<POINT> device;
        // One outline that is empty or not finite drops the whole area; drawing the rest could
        // fill what should be a hole.
        if (!ToDevice(outline, device)) {
            return;
        }
        all.insert(all.end(), device.begin(), device.end());
        counts.push_back(static_cast<INT>(device.size()));
    }
    if (counts.empty()) {
        return;
    }
    UsePen(colour);
    UseBrush(colour);
    // All outlines go into one call, since holes only arise between outlines filled together.
    PolyPolygon(dc_, all.data(), counts.data(), static_cast<int>(counts.size()));
}

void GdiCanvas::Text(std::string_view, const draw::TextBox &box, std::u16string_view text,
                     Colour colour) {
    const double cell = box.height * view_.scale;
    const Pt start = view_.ToPixels(box.start);
    // Written as a negated comparison so that a NaN height is turned away too.
    if (text.empty() || !(cell >= kSmallestCellPx) || !std::isfinite(cell) ||
        !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(box.angleDeg)) {
        return;
    }
    // The starts come in the units of the box and are scaled to pixels here, still unrounded;
    // DrawCells does the rounding.
    std::vector<double> starts = draw::CharacterStarts(text, box.charWidth, box.gap);
    for (double &at : starts) {
        at *= view_.scale;
    }
    DrawCells({DeviceCoordinate(start.x), DeviceCoordinate(start.y)}, box.angleDeg, cell,
              box.charWidth * view_.scale / 2, text, starts, colour);
}

// `starts` needs one entry more than `text` has units, because ExtTextOutW reads an advance for
// each unit.
void GdiCanvas::DrawCells(POINT origin, double angleDeg, double cellHeight, double halfWidth,
                          std::u16string_view text, const std::vector<double> &starts,
                          Colour colour) {
    HFONT font = MakeFont(cellHeight, halfWidth, angleDeg);
    if (!font) {
        return;
    }
    SelectObject(dc_, font);
    SetTextColor(dc_, static_cast<COLORREF>(colour));
    SetTextAlign(dc_, TA_LEFT | TA_BOTTOM | TA_NOUPDATECP);
    // Each character's advance, rounded where it ends so that no error adds up along the line.
    std::vector<INT> advances;
    // Starts 0, 10.4, 20.8, 31.2 give advances 10, 11, 10, which end at 31; rounding each width by
    // itself would end at 30.
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        advances.push_back(static_cast<INT>(std::lround(starts[i + 1]) - std::lround(starts[i])));
    }
    ExtTextOutW(dc_, origin.x, origin.y, 0, nullptr, reinterpret_cast<LPCWSTR>(text.data()),
                static_cast<UINT>(text.size()), advances.data());
    // The font must leave the context before it can be deleted.
    SelectObject(dc_, originalFont_);
    DeleteObject(font);
}

void GdiCanvas::FillRect(const PixelRect &rect, Colour colour) {
    const RECT area{DeviceCoordinate(rect.left), DeviceCoordinate(rect.top),
                    DeviceCoordinate(rect.right), DeviceCoordinate(rect.bottom)};
    // The brush is passed directly and not selected; the changed colour does no harm to later
    // shapes, as UseBrush sets its own each time.
    SetDCBrushColor(dc_, static_cast<COLORREF>(colour));
    ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::FrameRect(const PixelRect &rect, Colour colour) {
    const RECT area{DeviceCoordinate(rect.left), DeviceCoordinate(rect.top),
                    DeviceCoordinate(rect.right), DeviceCoordinate(rect.bottom)};
    // The frame is one pixel thick at every dpi, unlike the lines, which take lineWidth_.
    SetDCBrushColor(dc_, static_cast<COLORREF>(colour));
    ::FrameRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::BeginClip(std::string_view, const PixelRect &rect) {
    // Narrows the clip already in force, so a second call before EndClip leaves only the overlap.
    IntersectClipRect(dc_, DeviceCoordinate(rect.left), DeviceCoordinate(rect.top),
                      DeviceCoordinate(rect.right), DeviceCoordinate(rect.bottom));
}

void GdiCanvas::EndClip() {
    // Removes the clip region altogether, however many BeginClip calls came before.
    SelectClipRgn(dc_, nullptr);
}

void GdiCanvas::Caption(Pt topLeft, double heightPx, std::u16string_view text, Colour colour) {
    if (text.empty() || !(heightPx >= 1) || !std::isfinite(heightPx)) {
        return;
    }
    HFONT font = MakeFont(heightPx, 0, 0);
    if (!font) {
        return;
    }
    SelectObject(dc_, font);
    SetTextColor(dc_, static_cast<COLORREF>(colour));
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // `topLeft` is already in pixels. Without an advance array the characters take the font's own
    // spacing, not the cells of Text.
    ExtTextOutW(dc_, DeviceCoordinate(topLeft.x), DeviceCoordinate(topLeft.y), 0, nullptr,
                reinterpret_cast<LPCWSTR>(text.data()), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc_, originalFont_);
    DeleteObject(font);
}

} // namespace ui::win32
