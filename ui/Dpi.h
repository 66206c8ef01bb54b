#pragma once
// Display scaling. The dialog is designed in pixels at 96 dpi; on a screen of another dpi every
// length of it is scaled by dpi / 96. The window's stored position is shared with sibling tools
// that are not DPI aware: they see the desktop scaled to 96 dpi by the system's dpi, so the
// position is stored in those coordinates and converted at the edge.

#include <functional>
#include <initializer_list>

#include "ui/Screen.h"

namespace ui {

inline constexpr int kDesignDpi = 96;

// `designed` pixels at `dpi`: designed × dpi / 96, rounded to the nearest pixel, halves away
// from zero (as the system's MulDiv rounds). A dpi of 0 or less counts as 96.
int ScaleToDpi(int designed, int dpi);

// A stored position on the real screen of system dpi `systemDpi`, and a position on the real
// screen in stored coordinates. For a dpi of 96 or more, a position taken there and back comes
// back the same. Results beyond the integer range are clamped to it.
TPoint StoredToScreen(TPoint stored, int systemDpi);
TPoint ScreenToStored(TPoint screen, int systemDpi);

// The place of a shown window, kept in screen pixels. Above 96 dpi a screen position does not
// always come back from its stored form (at 144 dpi x = 100 is stored as 67, which shows at
// 101), so a window that stays where it is must not go through the stored form on every event:
// a position is converted only when it changes, a stored one the form was given or a screen one
// the window was moved to. Both ways, what was last given comes back exactly.
class ShownPlace {
public:
    // Where the window with the stored position `stored` stands on the screen.
    TPoint ToScreen(TPoint stored, int systemDpi);
    // The stored position of the window standing at `screen`.
    TPoint ToStored(TPoint screen, int systemDpi);

private:
    bool known_ = false;
    TPoint stored_, screen_; // the pair last given or converted
};

// The dpi that a window is laid out at: the first answer above 0 of `sources`, asked in turn and
// no further than needed (each stands for a way of asking the system, which may be missing or
// fail, answering 0); the design's 96 when none answers.
int FirstKnownDpi(std::initializer_list<std::function<int()>> sources);

} // namespace ui
