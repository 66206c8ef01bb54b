#pragma once
// The dpi of the system and of a window, and a window's frame at a dpi, as far as the running
// system can tell: the per-window functions exist from Windows 10 (1607) on, the per-monitor one
// from Windows 8.1 on (in shcore); they are looked up at run time, so the program still starts on
// older systems, where the screen's one dpi stands in.

#include <windows.h>

// Sent before a window goes to a monitor of another dpi, asking for its size there (Windows 10
// 1703 on); older headers lack it.
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace ui::win32 {

// The system's dpi: the one that programs which are not DPI aware are scaled by.
int SystemDpi();

// The dpi of the monitor that `window` shows on: the window's own (Windows 10 1607 on), else its
// monitor's (Windows 8.1 on), else the system's.
int WindowDpi(HWND window);

// How far a window of these styles reaches beyond its client area on each side, at `dpi`.
RECT FrameAtDpi(DWORD style, DWORD exStyle, int dpi);

} // namespace ui::win32
