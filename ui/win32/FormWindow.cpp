/*
 * Defines the window classes of the dialog and turns their messages into calls on the form's
 * Win32Backend. The form's window keeps the backend pointer, handed over as the creation
 * parameter, and its child windows reach it through their top-level window. Containers send their
 * children's notifications and colour requests up to the form, so those are answered in one place.
 * The classes have to be registered before the first window is created.
 */
#include "ui/win32/FormWindow.h"

#include "ui/Application.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/ControlWindow.h"
#include "ui/win32/DisplayDpi.h"
#include "ui/win32/Win32Backend.h"

namespace ui::win32 {

namespace {

// 1 tells the system that the background is done; 0, when there is no backend, leaves it marked as
// still to be erased.
LRESULT PaintBackground(HWND window, HDC dc) {
    Win32Backend *backend = BackendOf(window);
    if (!backend) {
        return 0;
    }
    RECT area{};
    GetClientRect(window, &area);
    FillRect(dc, &area, backend->Background(window));
    return 1;
}

// BeginPaint and EndPaint run even without a bevel: they mark the area as painted, and without
// them the system would keep sending WM_PAINT.
void PaintBevel(HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    Win32Backend *backend = BackendOf(window);
    if (backend && backend->HasRaisedBevel(window)) {
        RECT area{};
        GetClientRect(window, &area);
        DrawEdge(dc, &area, BDR_RAISEDOUTER, BF_RECT);
    }
    EndPaint(window, &paint);
}

bool IsControlColorMessage(UINT message) {
    return message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT ||
           message == WM_CTLCOLORBTN || message == WM_CTLCOLORLISTBOX;
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT settledMarker = RegisterWindowMessageW(kSettledMarker);
    // A failed registration gives 0, which is also the number of WM_NULL; the second test keeps
    // that message from being taken for the marker.
    if (message == settledMarker && settledMarker != 0) {
        SetPropW(window, kSettledMarker, reinterpret_cast<HANDLE>(wParam));
        return 0;
    }
    // After the pointer is stored, the message still goes on to DefWindowProcW, whose answer lets
    // the creation continue. Messages that arrive before this one find no backend and get the
    // default handling.
    if (message == WM_NCCREATE) {
        const auto *create = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Win32Backend *backend = BackendOf(window);
    if (!backend) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        backend->OnCommand(wParam, lParam);
        return 0;
    case DM_GETDEFID:
        return backend->OnGetDefaultId();
    // Answered without DefWindowProcW, which would destroy the window at once.
    case WM_CLOSE:
        backend->OnCloseBox();
        return 0;
    case kShownMessage:
        backend->OnShown();
        return 0;
    case WM_ACTIVATE:
        // The default handling of an activation puts the focus on the form window itself; a true
        // result skips it.
        if (backend->OnActivate(LOWORD(wParam) != WA_INACTIVE)) {
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (backend->OnActivate(true)) {
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return PaintBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_GETDPISCALEDSIZE:
        // The size the window takes at the new dpi, so that the system places it at that size and
        // no resize follows (near a monitor's edge one could carry it back across).
        *reinterpret_cast<SIZE *>(lParam) = backend->OuterSizeAt(static_cast<int>(wParam));
        return TRUE;
    case WM_DPICHANGED:
        backend->OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
        return 0;
    default:
        if (IsControlColorMessage(message)) {
            HBRUSH brush = backend->ControlColors(reinterpret_cast<HWND>(lParam),
                                                  reinterpret_cast<HDC>(wParam));
            if (brush) {
                return reinterpret_cast<LRESULT>(brush);
            }
        }
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Containers paint themselves and pass their children's notifications on to the form, where the
// controls are known.
LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Sent, not posted, because the control waits for the brush that answers a colour message.
    // lParam still names the control, so the form handles it like a direct child.
    if (message == WM_COMMAND || IsControlColorMessage(message)) {
        return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return PaintBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
        PaintBevel(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Paint boxes paint their picture whole in one go, so the background is never erased first.
LRESULT CALLBACK PaintBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        if (Win32Backend *backend = BackendOf(window)) {
            backend->OnPaintBox(window);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The application's icon at the size the system shows for `sizeMetric`; the system's default
// application icon when there is none.
HICON ApplicationIcon(int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    HANDLE icon = nullptr;
    if (Application.IconResource != 0) {
        // A shared icon belongs to the system and must not be destroyed by the program.
        icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Application.IconResource),
                          IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED);
    }
    return icon ? static_cast<HICON>(icon) : LoadIconW(nullptr, IDI_APPLICATION);
}

// The class gets no background brush, so erasing is up to the window procedures. A class that is
// already registered counts as success, so a repeated call does not fail.
bool Register(const wchar_t *name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = ApplicationIcon(SM_CXICON);     // task-bar button, Alt+Tab
    windowClass.hIconSm = ApplicationIcon(SM_CXSMICON); // title bar
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

bool RegisterWindowClasses() {
    return Register(kFormClass, FormProc) && Register(kContainerClass, ContainerProc) &&
           Register(kPaintBoxClass, PaintBoxProc);
}

// A form is its own root, so this works for the form and its children alike.
Win32Backend *BackendOf(HWND anyWindowOfTheForm) {
    HWND form = GetAncestor(anyWindowOfTheForm, GA_ROOT);
    return form ? reinterpret_cast<Win32Backend *>(GetWindowLongPtrW(form, GWLP_USERDATA))
                : nullptr;
}

} // namespace ui::win32
