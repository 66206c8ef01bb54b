#include "ui/headless/HeadlessBackend.h"

#include "ui/Application.h"
#include "ui/Controls.h"

namespace ui {

void HeadlessBackend::ShowMessage(const std::u16string &text) {
    Events.push_back({UiEventKind::Message, text, Application.Title});
}

void HeadlessBackend::ShowConfirmation(const std::u16string &text) {
    Events.push_back({UiEventKind::Confirmation, text, u"確認"});
}

void HeadlessBackend::SetFocus(TControl &control) {
    Focused = &control;
    Events.push_back({UiEventKind::Focus, control.Name, u""});
}

void HeadlessBackend::Repaint(TControl &control) {
    // The cast gives null for a control that is no label, and its event then carries an empty
    // caption.
    const auto *label = dynamic_cast<const TLabel *>(&control);
    Events.push_back({UiEventKind::Repaint, control.Name, label ? label->Caption : u""});
}

void HeadlessBackend::Invalidate(TControl &control) {
    Invalidated.push_back(control.Name);
}

ScreenInfo HeadlessBackend::Screen(const TForm &) const {
    return Display;
}

void HeadlessBackend::Close(TForm &) {
    // Repeated calls add no second Close event.
    if (!Closed) {
        Closed = true;
        Events.push_back({UiEventKind::Close, u"", u""});
    }
}

} // namespace ui
