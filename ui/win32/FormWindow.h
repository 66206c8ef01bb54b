#pragma once
// The window classes of the form and of the containers (panels, radio groups).

#include <windows.h>

namespace ui::win32 {

class Win32Backend;

// Registers both classes once per process; false when that failed.
bool RegisterWindowClasses();

// Posted to the form window once it is shown: its backend then runs the form's shown event.
inline constexpr UINT kShownMessage = WM_APP + 1;

// The form window is created with its backend as the creation parameter.
Win32Backend *BackendOf(HWND anyWindowOfTheForm);

} // namespace ui::win32
