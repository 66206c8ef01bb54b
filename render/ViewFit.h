#pragma once
// The extent of what a picture shows, the box around it with a margin, and the view that fits that
// box into an area of a canvas.

#include "ui/draw/Canvas.h"

namespace render {

// Smallest box holding every finite point added; non-finite points are ignored.
class Extent {
public:
    void Add(double x, double y);
    void Add(ui::draw::Pt p) { Add(p.x, p.y); }
    void Add(const Extent &other);
    // Adds the square of half side `reach` around (x, y).
    void AddAround(double x, double y, double reach);
    bool Empty() const { return empty_; }
    double MinX() const { return minX_; }
    double MinY() const { return minY_; }
    double MaxX() const { return maxX_; }
    double MaxY() const { return maxY_; }

private:
    bool empty_ = true;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

// A box in drawing coordinates: its lower left corner and its size.
struct Box {
    double x = 0, y = 0, width = 1, height = 1;
};

// The box a picture of `extent` shows: the extent with a margin of a twentieth of its longer side
// all round, and on a side along which it has no size, half that side more each way, so that a
// straight line or a single point still has room around it. A single point's box takes its size
// from where the point lies (1 at the origin); an empty extent gives a small box around the
// origin. Every number is finite and both sizes positive, whatever the extent.
Box FramedBox(const Extent &extent);

// The view showing `box` whole, as large as it fits and centred, in `area` (pixels). Its scale is
// finite and positive.
ui::draw::View FitBox(const Box &box, const ui::draw::PixelRect &area);

// The view at `scale` that puts drawing point `centre` at the centre of `area`.
ui::draw::View CentreAt(ui::draw::Pt centre, double scale, const ui::draw::PixelRect &area);

struct PixelSize {
    int width = 1, height = 1;
};

// A picture of the box's proportions whose longer side is `longSide` pixels; each side at least 1.
PixelSize PictureSize(const Box &box, int longSide);

} // namespace render
