#pragma once
// The form model: a fixed-size window holding control models, with show and close events. A
// backend shows it by building the window from these fields and `Controls`, then calling Show();
// the close box, like the form logic, calls Close().

#include <string>
#include <string_view>
#include <vector>

#include "ui/Backend.h"
#include "ui/Controls.h"

namespace ui {

class TForm {
public:
    TForm(Backend &backend, std::u16string name);
    virtual ~TForm() = default;
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    const std::u16string Name;
    std::u16string Caption;
    // Window position on the screen as it is stored: in pixels of the desktop scaled to 96 dpi by
    // the system's dpi (ui/Dpi.h); on a 96-dpi screen, plain screen pixels.
    int Left = 0, Top = 0;
    // The client area's size as designed, at 96 dpi; a backend scales it to the screen's dpi.
    int ClientWidth = 0, ClientHeight = 0;
    TColor Color = ColorFromRGB(240, 240, 240);
    TFont Font;
    bool SingleBorder = true; // fixed, single border: the window cannot be resized
    bool SystemMenu = true;   // with the close box
    bool MinimizeButton = true;
    bool MaximizeButton = true;
    bool ScalesWithResolution = false;

    // Every control in creation order, parents before children. Filled by the controls.
    std::vector<TControl *> Controls;

    TControl *FindControl(std::u16string_view name) const; // null when absent
    Backend &GetBackend() const { return backend_; }

    // Runs the show event; then, unless the event closed the form (IsClosed() tells), moves a
    // position from which the title bar cannot be reached onto the screen (ReachablePosition, on
    // the real screen at the system's dpi).
    void Show();
    // Runs the shown event once the window is on the screen (a backend without windows: right
    // after Show), unless the form was closed. Further calls do nothing.
    void Shown();
    // Runs the close event once, then asks the backend to hide the window and end the loop.
    // Further calls do nothing.
    void Close();
    bool IsClosed() const { return closed_; }

    // Focus, message boxes and repainting through the backend, for the form's event handlers.
    void SetFocusTo(TControl &control) { backend_.SetFocus(control); }
    void ShowMessage(const std::u16string &text) { backend_.ShowMessage(text); }
    void ShowConfirmation(const std::u16string &text) { backend_.ShowConfirmation(text); }
    void Repaint(TControl &control) { backend_.Repaint(control); }
    void Invalidate(TControl &control) { backend_.Invalidate(control); }

protected:
    virtual void FormShow() {}
    // Work that may wait until the dialog is on the screen, so that it shows no later for it.
    virtual void FormShown() {}
    virtual void FormClose() {}

private:
    Backend &backend_;
    bool closed_ = false;
    bool shown_ = false;
};

} // namespace ui
