#pragma once
// The extent of what is drawn, and the view fitted to it.

namespace preview {

// Smallest box holding every finite point added; non-finite points are ignored.
class Extent {
public:
    void Add(double x, double y);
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

// The view in SVG's frame (y down, so drawing y is negated), its outer size in pixels and a line
// width that shows at that size. Every number is finite and every size positive, whatever the
// extent: an empty extent gives a small view around the origin.
struct View {
    double x = 0, y = 0, width = 1, height = 1;
    double lineWidth = 0.001;
    int pixelWidth = 1, pixelHeight = 1;
};

View FitView(const Extent &extent);

} // namespace preview
