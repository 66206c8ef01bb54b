// One picture of a drawing: fitted, with its notices, and its answer's text enlarged where it would
// be too small to read.

#include "render/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "render/DrawingPainter.h"
#include "render/ExtentCanvas.h"
#include "util/MyFunc.h"

namespace render {

using ui::draw::Canvas;
using ui::draw::PixelRect;
using ui::draw::Pt;
using ui::draw::Rgb;
using ui::draw::View;

namespace {

constexpr ui::draw::Colour kBackground = Rgb(255, 255, 255);
constexpr ui::draw::Colour kInsetFrame = Rgb(0x60, 0x60, 0x60);
constexpr double kMarginPx = 6;         // around the drawing, and around the notices
constexpr double kNoticePx = 12;        // the notices' character height
constexpr double kNoticeLeading = 1.35; // line pitch, in character heights
constexpr double kInsetPaddingPx = 6;
constexpr double kInsetMaxWidth = 0.9;  // of the drawing's area
constexpr double kInsetMaxHeight = 0.6; // of the drawing's area

// Paints the scene's drawings in their layers with `view`; `pixel` is the size, in drawing units,
// of a pixel of the 96-dpi design (0 when only measuring).
void PaintLayers(const Scene &scene, Canvas &canvas, const View &view, const std::string &prefix,
                 double pixel) {
    canvas.SetView(view);
    if (scene.host) {
        canvas.BeginLayer(prefix + kHostLayer);
        PaintDrawing(*scene.host, *scene.state, Role::Host, canvas);
        canvas.EndLayer();
    }
    if (scene.answer) {
        canvas.BeginLayer(prefix + kAnswerLayer);
        PaintDrawing(*scene.answer, *scene.state, Role::Answer, canvas);
        canvas.EndLayer();
    }
    if (scene.indicated) {
        canvas.BeginLayer(prefix + kIndicatedLayer);
        PaintIndicatedPoints(*scene.indicated, pixel, canvas);
        canvas.EndLayer();
    }
}

ExtentCanvas Measure(const Scene &scene) {
    ExtentCanvas measured;
    PaintLayers(scene, measured, View{}, "", 0);
    return measured;
}

bool IsClosingMark(char16_t c) {
    return std::u16string_view(u"、。，．）」』】〕・ー").find(c) != std::u16string_view::npos;
}

double Ems(char16_t c) {
    return IsHalfWidth(std::u16string_view(&c, 1)) ? 0.5 : 1.0;
}

// The pixel rectangle that the extent covers in `view`.
PixelRect OnCanvas(const Extent &e, const View &view) {
    const Pt a = view.ToPixels({e.MinX(), e.MaxY()});
    const Pt b = view.ToPixels({e.MaxX(), e.MinY()});
    return {a.x, a.y, b.x, b.y};
}

double Overlap(const PixelRect &a, const PixelRect &b) {
    const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Where the inset goes: the corner of `area` where it hides least of the answer and the indicated
// points; of equal ones, the first of top left, top right, bottom left, bottom right.
PixelRect InsetPlace(double width, double height, const PixelRect &area,
                     const std::vector<PixelRect> &keepVisible) {
    const std::array<PixelRect, 4> corners = {
        PixelRect{area.left, area.top, area.left + width, area.top + height},
        PixelRect{area.right - width, area.top, area.right, area.top + height},
        PixelRect{area.left, area.bottom - height, area.left + width, area.bottom},
        PixelRect{area.right - width, area.bottom - height, area.right, area.bottom},
    };
    PixelRect best = corners[0];
    double bestHidden = -1;
    for (const PixelRect &corner : corners) {
        double hidden = 0;
        for (const PixelRect &kept : keepVisible) {
            hidden += Overlap(corner, kept);
        }
        if (bestHidden < 0 || hidden < bestHidden) {
            best = corner;
            bestHidden = hidden;
        }
    }
    return best;
}

// The answer's first text once more, enlarged to be read, framed in a corner of `area`.
void PaintInset(const Scene &scene, const ExtentCanvas &measured, const View &overview,
                const PixelRect &area, double px, Canvas &canvas) {
    const MeasuredText text = measured.TextsOf(kAnswerLayer).front();
    Extent around;
    for (Pt corner : text.corners) {
        around.AddAround(corner.x, corner.y, 0.75 * text.height);
    }
    double scale = kInsetTextPx * px / text.height;
    const double padding = kInsetPaddingPx * px;
    const double needWidth = (around.MaxX() - around.MinX()) * scale + 2 * padding;
    const double needHeight = (around.MaxY() - around.MinY()) * scale + 2 * padding;
    const double shrink = std::min({1.0, kInsetMaxWidth * area.Width() / needWidth,
                                    kInsetMaxHeight * area.Height() / needHeight});
    if (!(shrink > 0) || !std::isfinite(scale)) {
        return;
    }
    scale *= shrink;
    const PixelRect inset = InsetPlace(needWidth * shrink, needHeight * shrink, area,
                                       {OnCanvas(measured.Of(kAnswerLayer), overview),
                                        OnCanvas(measured.Of(kIndicatedLayer), overview)});
    const Pt centre{(around.MinX() + around.MaxX()) / 2, (around.MinY() + around.MaxY()) / 2};
    canvas.FillRect(inset, kBackground);
    canvas.BeginClip("inset", inset);
    PaintLayers(scene, canvas, CentreAt(centre, scale, inset), kInsetPrefix, px / scale);
    canvas.EndClip();
    canvas.FrameRect(inset, kInsetFrame);
}

bool NeedsInset(const Scene &scene, const ExtentCanvas &measured, const View &overview, double px) {
    if (!scene.readableAnswerText) {
        return false;
    }
    const std::vector<MeasuredText> texts = measured.TextsOf(kAnswerLayer);
    return !texts.empty() && texts.front().height * overview.scale < kReadableTextPx * px;
}

// Paints the notices from the top; returns how far down they reach.
double PaintNotices(const Scene &scene, double px, Canvas &canvas) {
    const double height = kNoticePx * px;
    const double margin = kMarginPx * px;
    const double ems = (canvas.Width() - 2 * margin) / height;
    double top = margin;
    for (const Notice &notice : scene.notices) {
        for (const std::u16string &line : WrapText(notice.text, ems)) {
            canvas.Caption({margin, top}, height, line, notice.colour);
            top += height * kNoticeLeading;
        }
    }
    return scene.notices.empty() ? 0 : top;
}

} // namespace

std::vector<std::u16string> WrapText(std::u16string_view text, double ems) {
    std::vector<std::u16string> lines;
    std::u16string line;
    double used = 0;
    for (char16_t c : text) {
        const double width = Ems(c);
        if (!line.empty() && used + width > ems && !IsClosingMark(c)) {
            lines.push_back(line);
            line.clear();
            used = 0;
        }
        line += c;
        used += width;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

Extent MeasureScene(const Scene &scene) {
    return Measure(scene).All();
}

void PaintScene(const Scene &scene, Canvas &canvas) {
    const double px = canvas.Dpi() / 96.0;
    const PixelRect whole{0, 0, static_cast<double>(canvas.Width()),
                          static_cast<double>(canvas.Height())};
    canvas.FillRect(whole, kBackground);
    const double noticesEnd = PaintNotices(scene, px, canvas);
    const double margin = kMarginPx * px;
    const PixelRect area{margin, std::max(noticesEnd, margin), whole.right - margin,
                         whole.bottom - margin};

    const ExtentCanvas measured = Measure(scene);
    const View overview = FitBox(FramedBox(measured.All()), area);
    PaintLayers(scene, canvas, overview, "", px / overview.scale);
    if (NeedsInset(scene, measured, overview, px)) {
        PaintInset(scene, measured, overview, area, px, canvas);
    }
}

} // namespace render
