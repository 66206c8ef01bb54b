#pragma once
// The backend of real windows: one top-level window for the form, one child window per control
// model (panels and radio groups hold their own children), the standard dialog keyboard (Tab,
// Enter, Esc, access keys) and the system's message boxes.

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "ui/Backend.h"
#include "ui/Dpi.h"
#include "ui/Form.h"
#include "ui/win32/Brushes.h"
#include "ui/win32/ControlWindow.h"
#include "ui/win32/Fonts.h"

namespace ui::win32 {

class Win32Backend : public Backend {
public:
    Win32Backend() = default;
    ~Win32Backend() override;
    Win32Backend(const Win32Backend &) = delete;
    Win32Backend &operator=(const Win32Backend &) = delete;

    // Runs the form's show event, then (unless the event closed the form) builds the form's
    // windows from the models as the event left them and shows them, and runs the message loop
    // until the form closes. Returns the process exit code; 1 when the windows could not be made.
    int Run(TForm &form, int showCommand);

    void ShowMessage(const std::u16string &text) override;
    void ShowConfirmation(const std::u16string &text) override;
    void SetFocus(TControl &control) override;
    void Repaint(TControl &control) override;
    void Invalidate(TControl &control) override;
    ScreenInfo Screen(const TForm &form) const override;
    void Close(TForm &form) override;

    // ---- For the window procedures (FormWindow.cpp) ----
    // A button's click runs its OnClick; a change the user made to a setting runs the control's
    // OnChange.
    void OnCommand(WPARAM wParam, LPARAM lParam);
    // Paints a paint box's picture through its model's OnPaint, in memory first, then at once.
    void OnPaintBox(HWND window);
    LRESULT OnGetDefaultId() const;
    void OnCloseBox();
    // The form's shown event, posted to the form window once it is on the screen.
    void OnShown();
    void OnDpiChanged(int dpi, const RECT &suggested);
    // The window's outer size for the form's client area at `dpi`, with the frame drawn there.
    SIZE OuterSizeAt(int dpi) const;
    // Keeps the focused control across deactivation; true when it put the focus back.
    bool OnActivate(bool active);
    // Colours of a control's own painting; null to leave them to the system.
    HBRUSH ControlColors(HWND child, HDC dc);
    // The background of the form or of a container, and whether a container has a raised bevel.
    HBRUSH Background(HWND window);
    bool HasRaisedBevel(HWND container) const;

private:
    bool BuildWindows(int showCommand);
    bool CreateChildren(const TPanel *parent, HWND parentWindow);
    void RunEvent(const std::function<void()> &event);
    void CopyAllIn();
    void CopyAllOut();
    void MarkBusy(int change);
    HFONT FontOf(const TControl &model);
    void FitClientArea();

    ControlWindow *Find(const TControl &model);
    const ControlWindow *FindByWindow(HWND window) const; // also by a radio button or frame
    HWND FocusTarget(const ControlWindow &control) const;
    COLORREF BackColor(const TControl *control) const;
    TButton *ButtonWhere(const std::function<bool(const TButton &)> &test) const;

    TForm *form_ = nullptr;
    HWND formWindow_ = nullptr;
    int dpi_ = 96;     // the dpi of the monitor the form shows on: every length is scaled to it
    ShownPlace place_; // the window's place on the screen, and its stored form
    std::vector<ControlWindow> controls_; // by the model's index in TForm::Controls
    FontCache fonts_;
    BrushCache brushes_;
    HWND firstTabStop_ = nullptr;
    HWND lastFocus_ = nullptr;
    int busyDepth_ = 0;
    bool eventRunning_ = false;
    bool built_ = false; // every window made: changes from now on are the user's
    bool quitPosted_ = false;
};

} // namespace ui::win32
