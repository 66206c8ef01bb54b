#pragma once
// Copying between control models and their windows (when: see ui/Backend.h).

#include <windows.h>

#include "ui/Dpi.h"
#include "ui/Form.h"
#include "ui/win32/ControlWindow.h"

namespace ui::win32 {

// Model to window: texts, captions, items, selections, checks. Only what differs is touched, so
// an edit keeps its caret and a list its scroll position when nothing changed.
void CopyOut(ControlWindow &control);

// Window to model: what the user can change (edit texts, selections, checks).
void CopyIn(ControlWindow &control);

// The form's caption and position, both ways; the position is converted between the stored
// coordinates of the model and the real screen with the system's dpi only where it changed,
// `place` keeping the window's place in screen pixels meanwhile.
void CopyFormOut(const TForm &form, HWND window, ShownPlace &place);
void CopyFormIn(TForm &form, HWND window, ShownPlace &place);

} // namespace ui::win32
