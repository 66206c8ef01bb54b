#pragma once
// A backend without windows: every message box is acknowledged at once, and message boxes, focus
// changes, repaints and the close are recorded in order for tests and the headless runner.

#include <string>
#include <vector>

#include "ui/Backend.h"

namespace ui {

enum class UiEventKind { Message, Confirmation, Focus, Repaint, Close };

struct UiEvent {
    UiEventKind Kind;
    std::u16string Text;    // message text, or the focused / repainted control's name
    std::u16string Caption; // the message box's caption; for a repaint, the label's caption
    bool operator==(const UiEvent &) const = default;
};

class HeadlessBackend : public Backend {
public:
    void ShowMessage(const std::u16string &text) override;
    void ShowConfirmation(const std::u16string &text) override;
    void SetFocus(TControl &control) override;
    void Repaint(TControl &control) override;
    void Invalidate(TControl &control) override;
    ScreenInfo Screen(const TForm &form) const override;
    void Close(TForm &form) override;

    // The screen the form is shown on: by default one monitor of 1024 x 768 pixels, all of it
    // work area, and the fixed single frame of the classic window look (a 3-pixel edge, a
    // 19-pixel title bar), as the real program has on the test machines' virtual display.
    ScreenInfo Display{{{0, 0, 1024, 768}}, {3, 22, 3, 3}};

    std::vector<UiEvent> Events;
    // The names of the controls asked to be painted anew, in order (not among Events: painting
    // is no event of the dialog).
    std::vector<std::u16string> Invalidated;
    const TControl *Focused = nullptr;
    bool Closed = false;
};

} // namespace ui
