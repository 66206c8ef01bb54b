#include "ui/Screen.h"

#include <algorithm>
#include <cstdint>

namespace ui {

namespace {

// Rectangles in 64 bits, so that stored positions anywhere in the integer range and the window's
// size added to them cannot overflow.
struct Box {
    std::int64_t left, top, right, bottom;
};

Box Wide(const TRect &r) {
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The part of the title bar that must lie on a work area for the window to be grabbed and moved.
constexpr std::int64_t kGripWidth = 40;

bool TitleBarReachable(const Box &titleBar, const Box &area) {
    const std::int64_t width =
        std::min(titleBar.right, area.right) - std::max(titleBar.left, area.left);
    const std::int64_t height =
        std::min(titleBar.bottom, area.bottom) - std::max(titleBar.top, area.top);
    const std::int64_t barHeight = titleBar.bottom - titleBar.top;
    return width >= std::min(kGripWidth, titleBar.right - titleBar.left) && height > 0 &&
           2 * height >= barHeight;
}

std::int64_t GapBetween(std::int64_t lowEnd, std::int64_t highStart) {
    return std::max<std::int64_t>(0, highStart - lowEnd);
}

// The squared distance between two rectangles; 0 when they meet. Differences stay below 2^34, so
// their squares fit.
std::int64_t DistanceSquared(const Box &a, const Box &b) {
    const std::int64_t dx = std::max(GapBetween(a.right, b.left), GapBetween(b.right, a.left));
    const std::int64_t dy = std::max(GapBetween(a.bottom, b.top), GapBetween(b.bottom, a.top));
    return dx * dx + dy * dy;
}

// Moves the start of a span of `size` into [low, high) as far as needed; to `low` when it does
// not fit.
std::int64_t Fit(std::int64_t start, std::int64_t size, std::int64_t low, std::int64_t high) {
    return std::max(low, std::min(start, high - size));
}

} // namespace

TPoint ReachablePosition(TPoint position, int clientWidth, int clientHeight,
                         const ScreenInfo &screen) {
    if (screen.WorkAreas.empty()) {
        return position;
    }
    const Box frame = Wide(screen.Frame);
    const std::int64_t width = frame.left + clientWidth + frame.right;
    const std::int64_t height = frame.top + clientHeight + frame.bottom;
    const Box window{position.X, position.Y, position.X + width, position.Y + height};
    // The title bar: the top of the frame, within the side edges and below the outer edge.
    const Box titleBar{window.left + frame.left, window.top + frame.bottom,
                       window.right - frame.right, window.top + frame.top};

    const TRect *nearest = nullptr;
    std::int64_t nearestDistance = 0;
    for (const TRect &area : screen.WorkAreas) {
        if (TitleBarReachable(titleBar, Wide(area))) {
            return position;
        }
        const std::int64_t distance = DistanceSquared(window, Wide(area));
        if (!nearest || distance < nearestDistance) {
            nearest = &area;
            nearestDistance = distance;
        }
    }
    return {static_cast<int>(Fit(window.left, width, nearest->Left, nearest->Right)),
            static_cast<int>(Fit(window.top, height, nearest->Top, nearest->Bottom))};
}

} // namespace ui
