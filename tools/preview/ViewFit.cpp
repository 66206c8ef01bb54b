// The extent of what is drawn, and the view fitted to it.

#include "tools/preview/ViewFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace preview {

void Extent::Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (empty_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        empty_ = false;
        return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

void Extent::AddAround(double x, double y, double reach) {
    Add(x - reach, y - reach);
    Add(x + reach, y + reach);
}

namespace {

constexpr int kLongSidePixels = 1000;
constexpr long double kMarginShare = 0.05L;
constexpr long double kLineShare = 1.0L / 800;

double ClampFinite(long double v) {
    return static_cast<double>(
        std::clamp(v, -static_cast<long double>(DBL_MAX), static_cast<long double>(DBL_MAX)));
}

// The size of the view's longer side before the margin: the extent's, or, for a single point, a
// size relative to where it lies.
long double Span(const Extent &e) {
    long double span = std::max(static_cast<long double>(e.MaxX()) - e.MinX(),
                                static_cast<long double>(e.MaxY()) - e.MinY());
    if (span > 0)
        return span;
    long double where = std::max(std::fabs(static_cast<long double>(e.MinX())),
                                 std::fabs(static_cast<long double>(e.MinY())));
    return where > 0 ? where * 1e-3L : 1.0L;
}

int Pixels(long double share) {
    return std::max(1, static_cast<int>(std::lround(kLongSidePixels * share)));
}

// Padding on each side of an axis: the margin, plus, on an axis the extent has no size along, half
// the span, so that a point or a straight line still gets a view around it.
long double Pad(long double size, long double span, long double margin) {
    return size > 0 ? margin : margin + span / 2;
}

} // namespace

View FitView(const Extent &e) {
    Extent origin;
    origin.Add(0, 0);
    const Extent &used = e.Empty() ? origin : e;
    long double span = Span(used);
    long double margin = span * kMarginShare;
    long double width = static_cast<long double>(used.MaxX()) - used.MinX();
    long double height = static_cast<long double>(used.MaxY()) - used.MinY();
    long double padX = Pad(width, span, margin);
    long double padY = Pad(height, span, margin);
    long double viewWidth = width + 2 * padX;
    long double viewHeight = height + 2 * padY;
    long double longSide = std::max(viewWidth, viewHeight);

    View v;
    v.x = ClampFinite(used.MinX() - padX);
    v.y = ClampFinite(-static_cast<long double>(used.MaxY()) - padY);
    v.width = ClampFinite(viewWidth);
    v.height = ClampFinite(viewHeight);
    v.lineWidth = std::max(ClampFinite(span * kLineShare), DBL_MIN);
    v.pixelWidth = Pixels(viewWidth / longSide);
    v.pixelHeight = Pixels(viewHeight / longSide);
    return v;
}

} // namespace preview
