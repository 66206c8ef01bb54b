#pragma once
// Display scaling. The dialog is designed in pixels at 96 dpi; on a screen of another dpi every
// length of it is scaled by dpi / 96. The window's stored position is shared with sibling tools
// that are not DPI aware: they see the desktop scaled to 96 dpi by the system's dpi, so the
// position is stored in those coordinates and converted at the edge.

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

} // namespace ui
