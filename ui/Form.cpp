#include "ui/Form.h"

#include "ui/Dpi.h"

#include <utility>

namespace ui {

TForm::TForm(Backend &backend, std::u16string name) : Name(std::move(name)), backend_(backend) {}

TControl *TForm::FindControl(std::u16string_view name) const {
    for (TControl *control : Controls) {
        if (control->Name == name) {
            return control;
        }
    }
    return nullptr;
}

void TForm::Show() {
    if (closed_) {
        return;
    }
    FormShow();
    if (closed_) {
        return;
    }
    // The stored position is kept as it is unless the window must move to be reached, so that a
    // window that is not moved stores the same numbers again.
    const ScreenInfo screen = backend_.Screen(*this);
    const TPoint shown = StoredToScreen({Left, Top}, screen.SystemDpi);
    const TPoint reachable = ReachablePosition(shown, ScaleToDpi(ClientWidth, screen.SystemDpi),
                                               ScaleToDpi(ClientHeight, screen.SystemDpi), screen);
    if (reachable != shown) {
        const TPoint stored = ScreenToStored(reachable, screen.SystemDpi);
        Left = stored.X;
        Top = stored.Y;
    }
}

void TForm::Shown() {
    if (closed_ || shown_) {
        return;
    }
    shown_ = true;
    FormShown();
}

void TForm::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    FormClose();
    backend_.Close(*this);
}

} // namespace ui
