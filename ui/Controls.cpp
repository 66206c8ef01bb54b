/*
 * Builds the control models and keeps their values within what the matching window could hold.
 * Each constructor passes its kind, name, parent and bounds to the `TControl` constructor, which
 * enters the model in its form's list, and then sets its own fields. Selections and edit text are
 * private and pass through setters that correct a bad value instead of reporting it.
 */
#include "ui/Controls.h"

#include <utility>

#include "ui/Form.h"

namespace ui {

TControl::TControl(TForm &owner, TControlKind kind, std::u16string name, TPanel *parent,
                   TBounds bounds)
    : Kind(kind), Name(std::move(name)), Parent(parent), Bounds(bounds) {
    // The list receives the bare address while only the base part exists, so the derived members
    // must not be used through it yet.
    owner.Controls.push_back(this);
}

TPanel::TPanel(TForm &owner, std::u16string name, TBounds bounds, TAlign align)
    : TControl(owner, TControlKind::Panel, std::move(name), nullptr, bounds) {
    Align = align;
}

TLabel::TLabel(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
               std::u16string caption)
    : TControl(owner, TControlKind::Label, std::move(name), parent, bounds),
      Caption(std::move(caption)) {}

TComboBox::TComboBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
                     std::vector<std::u16string> items, int itemIndex)
    : TControl(owner, TControlKind::ComboBox, std::move(name), parent, bounds),
      Items(std::move(items)) {
    TabStop = true;
    // Needs `Items` filled already, since the index is checked against its size.
    SetItemIndex(itemIndex);
}

void TComboBox::SetItemIndex(int index) {
    // With 3 items, 2 is kept while 3 and -5 both become -1.
    itemIndex_ = (index >= 0 && index < static_cast<int>(Items.size())) ? index : -1;
}

void TComboBox::Clear() {
    Items.clear();
    // `Items` is public and changing it does not recheck the index, so both are reset together
    // here.
    itemIndex_ = -1;
}

TEdit::TEdit(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds, std::u16string text,
             int maxLength, TImeMode imeMode)
    : TControl(owner, TControlKind::Edit, std::move(name), parent, bounds), MaxLength(maxLength),
      ImeMode(imeMode) {
    TabStop = true;
    SetText(text);
}

std::u16string_view SingleLine(std::u16string_view text) {
    // Without a line break the search gives `npos` and the whole text is kept; "ab\r\ncd" gives
    // "ab". The result views the caller's characters and must not outlive them.
    return text.substr(0, text.find_first_of(u"\r\n"));
}

void TEdit::SetText(std::u16string_view text) {
    text_.assign(SingleLine(text));
}

TCheckBox::TCheckBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
                     std::u16string caption)
    : TControl(owner, TControlKind::CheckBox, std::move(name), parent, bounds),
      Caption(std::move(caption)) {
    TabStop = true;
}

TRadioGroup::TRadioGroup(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
                         std::u16string caption, std::vector<std::u16string> items, int columns)
    : TControl(owner, TControlKind::RadioGroup, std::move(name), parent, bounds),
      Caption(std::move(caption)), Items(std::move(items)), Columns(columns) {
    TabStop = true;
}

void TRadioGroup::SetItemIndex(int index) {
    const int last = static_cast<int>(Items.size()) - 1;
    // With 3 choices, 5 becomes 2. With none, `last` is -1, so every index ends as -1.
    itemIndex_ = index < 0 ? -1 : (index > last ? last : index);
}

TMemo::TMemo(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
             std::vector<std::u16string> lines)
    : TControl(owner, TControlKind::Memo, std::move(name), parent, bounds),
      Lines(std::move(lines)) {
    TabStop = true;
}

TButton::TButton(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
                 std::u16string caption)
    : TControl(owner, TControlKind::Button, std::move(name), parent, bounds),
      Caption(std::move(caption)) {
    TabStop = true;
}

TPaintBox::TPaintBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds)
    : TControl(owner, TControlKind::PaintBox, std::move(name), parent, bounds) {}

} // namespace ui
