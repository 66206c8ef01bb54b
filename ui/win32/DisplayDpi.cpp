#include "ui/win32/DisplayDpi.h"

#include "ui/Dpi.h"

namespace ui::win32 {

namespace {

using GetDpiForSystemFn = UINT(WINAPI *)();
using GetDpiForWindowFn = UINT(WINAPI *)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
using AdjustForDpiFn = BOOL(WINAPI *)(LPRECT, DWORD, BOOL, DWORD, UINT);

// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI: the monitor's scaling as the user set it.
constexpr int kEffectiveDpi = 0;

template <typename Function> Function ModuleFunction(HMODULE module, const char *name) {
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)))
               : nullptr;
}

// A function of user32 that older systems lack; null there.
template <typename Function> Function User32Function(const char *name) {
    return ModuleFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

// shcore's GetDpiForMonitor (Windows 8.1 on), loaded on first need from the system's folder only;
// null where there is none.
GetDpiForMonitorFn DpiForMonitorFunction() {
    static const auto function = ModuleFunction<GetDpiForMonitorFn>(
        LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
    return function;
}

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi;
}

int DpiForSystem() {
    static const auto getDpiForSystem = User32Function<GetDpiForSystemFn>("GetDpiForSystem");
    return getDpiForSystem ? static_cast<int>(getDpiForSystem()) : 0;
}

// Windows 10 (1607) on.
int DpiForWindow(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    return getDpiForWindow && window ? static_cast<int>(getDpiForWindow(window)) : 0;
}

// Windows 8.1 on: the dpi of the monitor that shows most of the window.
int DpiForMonitor(HWND window) {
    const GetDpiForMonitorFn getDpiForMonitor = window ? DpiForMonitorFunction() : nullptr;
    UINT x = 0;
    UINT y = 0;
    if (!getDpiForMonitor || getDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST),
                                              kEffectiveDpi, &x, &y) != S_OK) {
        return 0;
    }
    return static_cast<int>(y);
}

} // namespace

int SystemDpi() {
    return FirstKnownDpi({DpiForSystem, ScreenDpi});
}

int WindowDpi(HWND window) {
    return FirstKnownDpi({[window] { return DpiForWindow(window); },
                          [window] { return DpiForMonitor(window); }, SystemDpi});
}

RECT FrameAtDpi(DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi = User32Function<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, 0, 0};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        frame = {0, 0, 0, 0};
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

} // namespace ui::win32
