#pragma once
// Where a form's window may stand on the screen: the work areas of the monitors, the size of the
// window's frame, and the rule that keeps the title bar within reach.

#include <vector>

namespace ui {

// A rectangle in screen pixels; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect &) const = default;
};

// The screen as a form sees it, in real screen pixels.
struct ScreenInfo {
    std::vector<TRect> WorkAreas; // one per monitor, the primary one first
    // How far the window's frame reaches beyond the client area on each side; the top one holds
    // the title bar.
    TRect Frame;
    // The system's dpi: the form's stored position is scaled by it (ui/Dpi.h), and the form's
    // size with it.
    int SystemDpi = 96;
};

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint &) const = default;
};

// The left and top at which a window with this frame and client size shows. A position that puts
// a piece of the title bar at least 40 pixels wide and half its height tall on some work area is
// kept exactly; any other (from a monitor no longer there, or simply out of range) is moved onto
// the nearest work area (of two equally near, the one listed first: the primary), as far as needed
// to hold the whole window when it fits. No work area at all keeps the position.
TPoint ReachablePosition(TPoint position, int clientWidth, int clientHeight,
                         const ScreenInfo &screen);

} // namespace ui
