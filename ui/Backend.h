#pragma once
// What the form logic asks of the window system. The form never touches a window; it changes its
// control models and calls these.
//
// Keeping models and windows in step is the backend's job, and works by copying at event
// boundaries:
//   - before it runs an event (TForm::Show, TForm::Close, a button's OnClick) the backend copies
//     what the user can change (TEdit::Text, the ItemIndex of combo boxes and radio groups,
//     TCheckBox::Checked, the form's Left and Top) from the windows into the models;
//   - after the event returns it copies every model out to its window (texts, captions, items,
//     selections, checks, the form's position), unless the form was closed meanwhile;
//   - Repaint(control) copies that one model out at once and paints it before returning, for
//     progress shown while an event is still running.
// Models are therefore the truth while an event runs, and windows the truth in between. A backend
// may run the show event before it has made any window, and make them from the models after it.

#include <string>

#include "ui/Screen.h"

namespace ui {

class TControl;
class TForm;

class Backend {
public:
    virtual ~Backend() = default;

    // A plain modal message box: the application's title as caption, no icon, one OK button.
    // Returns when the user has acknowledged it.
    virtual void ShowMessage(const std::u16string &text) = 0;

    // A modal message box of the confirmation kind: question icon, the caption "確認", one OK
    // button, centred on the screen. Returns when the user has acknowledged it.
    virtual void ShowConfirmation(const std::u16string &text) = 0;

    // Gives the keyboard focus to the control's window.
    virtual void SetFocus(TControl &control) = 0;

    // Copies the control's model to its window and paints it now.
    virtual void Repaint(TControl &control) = 0;

    // Asks for the control to be painted anew once the events waiting have been dealt with (for a
    // paint box, its OnPaint runs then); several requests before that give one painting.
    virtual void Invalidate(TControl &control) = 0;

    // The monitors' work areas and the frame that the form's window has around its client area.
    virtual ScreenInfo Screen(const TForm &form) const = 0;

    // Hides the form's window and ends its message loop. Called by TForm::Close after the form's
    // close event has run; a second call does nothing.
    virtual void Close(TForm &form) = 0;
};

} // namespace ui
