// The extent of what a picture shows and the view fitted to it.

#include "render/ViewFit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace render {

using ui::draw::PixelRect;
using ui::draw::Pt;
using ui::draw::View;

void Extent::Add(double x, double y) {
    // A point with one bad coordinate is dropped whole. A NaN stored as the first point would
    // stay, since no later comparison with it is true, and an infinity would make the span
    // infinite.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    // The first point replaces the zero defaults. Merged with them, a lone point at (1000, 500)
    // would give an extent reaching back to the origin.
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

void Extent::Add(const Extent &other) {
    // An empty extent reports zeros for its corners, so adding them would pull in the origin.
    if (!other.Empty()) {
        Add(other.MinX(), other.MinY());
        Add(other.MaxX(), other.MaxY());
    }
}

void Extent::AddAround(double x, double y, double reach) {
    Add(x - reach, y - reach);
    Add(x + reach, y + reach);
}

namespace {

constexpr long double kMarginShare = 0.05L;

double ClampFinite(long double v) {
    return static_cast<double>(
        std::clamp(v, -static_cast<long double>(DBL_MAX), static_cast<long double>(DBL_MAX)));
}

// DBL_MIN is the smallest normal positive double, not the most negative one. It keeps sizes and
// scales above zero, which FitBox needs when it divides by them.
double ClampPositive(long double v) {
    return std::max(ClampFinite(v), DBL_MIN);
}

// The size of the box's longer side before the margin: the extent's, or, for a single point, a
// size relative to where it lies.
long double Span(const Extent &e) {
    // Widened before subtracting: from -1e308 to 1e308 the difference overflows a double, though
    // not a wider long double.
    const long double span = std::max(static_cast<long double>(e.MaxX()) - e.MinX(),
                                      static_cast<long double>(e.MaxY()) - e.MinY());
    if (span > 0) {
        return span;
    }
    const long double where = std::max(std::fabs(static_cast<long double>(e.MinX())),
                                       std::fabs(static_cast<long double>(e.MinY())));
    return where > 0 ? where * 1e-3L : 1.0L;
}

// Padding on each side of an axis: the margin, plus, on an axis the extent has no size along, half
// the span.
long double Pad(long double size, long double span, long double margin) {
    return size > 0 ? margin : margin + span / 2;
}

} // namespace

// A level line from (0, 0) to (100, 0) has span 100 and margin 5. It is padded by 5 in x and 55 in
// y, giving a box at (-5, -55) of 110 by 110.
Box FramedBox(const Extent &e) {
    Extent origin;
    origin.Add(0, 0);
    const Extent &used = e.Empty() ? origin : e;
    const long double span = Span(used);
    const long double margin = span * kMarginShare;
    const long double width = static_cast<long double>(used.MaxX()) - used.MinX();
    const long double height = static_cast<long double>(used.MaxY()) - used.MinY();
    const long double padX = Pad(width, span, margin);
    const long double padY = Pad(height, span, margin);
    Box box;
    box.x = ClampFinite(used.MinX() - padX);
    box.y = ClampFinite(used.MinY() - padY);
    box.width = ClampPositive(width + 2 * padX);
    box.height = ClampPositive(height + 2 * padY);
    return box;
}

View CentreAt(Pt centre, double scale, const PixelRect &area) {
    const long double s = ClampPositive(scale);
    View view;
    view.scale = static_cast<double>(s);
    view.originX = ClampFinite((area.left + area.right) / 2.0L - s * centre.x);
    // The sign differs from originX because drawing y grows upwards and pixel y downwards.
    view.originY = ClampFinite((area.top + area.bottom) / 2.0L + s * centre.y);
    return view;
}

View FitBox(const Box &box, const PixelRect &area) {
    const long double width = std::max(area.Width(), 1.0);
    const long double height = std::max(area.Height(), 1.0);
    // The smaller ratio lets both sides fit: a 110 by 110 box in 200 by 100 pixels takes 100/110.
    const long double scale = std::min(width / box.width, height / box.height);
    const Pt centre{ClampFinite(box.x + box.width / 2.0L), ClampFinite(box.y + box.height / 2.0L)};
    return CentreAt(centre, ClampPositive(scale), area);
}

PixelSize PictureSize(const Box &box, int longSide) {
    const long double longer = std::max<long double>(box.width, box.height);
    auto side = [&](long double size) {
        // A 1000 by 0.1 box at longSide 800 gives 0.08, which rounds to 0 and is raised to 1.
        return std::max(1, static_cast<int>(std::lround(longSide * (size / longer))));
    };
    return {side(box.width), side(box.height)};
}

} // namespace render
