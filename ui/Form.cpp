#include "ui/Form.h"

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
    if (!closed_) {
        const TPoint at =
            ReachablePosition({Left, Top}, ClientWidth, ClientHeight, backend_.Screen(*this));
        Left = at.X;
        Top = at.Y;
    }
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
