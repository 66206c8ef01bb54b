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
    void Close(TForm &form) override;

    std::vector<UiEvent> Events;
    const TControl *Focused = nullptr;
    bool Closed = false;
};

} // namespace ui
