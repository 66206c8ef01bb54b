#pragma once
// Control models: plain descriptions of the dialog's controls with their current values. A
// backend builds one window per model and keeps the two in step (see ui/Backend.h for when).
//
// Every model registers itself with its form on construction, so the form's `Controls` lists them
// in creation order, parents before children. Positions are pixels relative to the parent panel
// (or to the form's client area when `Parent` is null).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

namespace draw {
class Canvas;
}

class TForm;
class TPanel;

// A colour in the system's RGB form: red in the lowest byte (COLORREF).
using TColor = std::int32_t;
inline constexpr TColor kParentColor = -1; // use the parent's background colour

constexpr TColor ColorFromRGB(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

enum class TControlKind {
    Panel,
    Label,
    ComboBox,
    Edit,
    CheckBox,
    RadioGroup,
    Memo,
    Button,
    PaintBox
};

// Docking within the parent: Bottom keeps the height and spans the parent's width at its
// bottom edge; Client fills what is left. Bounds still hold the resulting rectangle.
enum class TAlign { None, Bottom, Client };

enum class TAlignment { Left, Center };

// Off switches the input method off while the control has the focus; LeftAlone keeps whatever
// state the user chose.
enum class TImeMode { LeftAlone, Off };

enum class TScrollBars { None, Vertical };

struct TFont {
    std::u16string Name;
    int Height = 0; // character height in pixels (a LOGFONT height of -Height)
};

struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TControl {
public:
    TControl(TForm &owner, TControlKind kind, std::u16string name, TPanel *parent, TBounds bounds);
    virtual ~TControl() = default;
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    const TControlKind Kind;
    const std::u16string Name;
    TPanel *const Parent; // null: directly on the form
    TBounds Bounds;
    TAlign Align = TAlign::None;
    TColor Color = kParentColor;
    std::optional<TFont> Font; // empty: the form's font
    int TabOrder = -1;         // place in the parent's tab sequence, from 0; -1 none
    bool TabStop = false;
    bool Enabled = true; // false: shown greyed; it takes no click, no key and no focus
    // Runs after the user changed the control's value: a key typed into an edit, an item chosen
    // from a list, a box checked or a radio button chosen. Not run for changes the program makes.
    std::function<void()> OnChange;
};

class TPanel : public TControl {
public:
    TPanel(TForm &owner, std::u16string name, TBounds bounds, TAlign align);
    bool RaisedBevel = true; // a one-pixel raised border inside the bounds
};

class TLabel : public TControl {
public:
    TLabel(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
           std::u16string caption);
    std::u16string Caption;
    TAlignment Alignment = TAlignment::Left;
};

// A drop-down list: the user picks an item and cannot type.
class TComboBox : public TControl {
public:
    TComboBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
              std::vector<std::u16string> items, int itemIndex);
    std::vector<std::u16string> Items;
    TImeMode ImeMode = TImeMode::Off;

    int ItemIndex() const { return itemIndex_; }
    // As the list control does: an index outside the items (or -1) leaves no selection.
    void SetItemIndex(int index);
    void Clear(); // no items, no selection

private:
    int itemIndex_ = -1;
};

// What a single-line edit keeps of a text: everything before the first CR or LF.
std::u16string_view SingleLine(std::u16string_view text);

// A single-line edit: its text never holds a line break.
class TEdit : public TControl {
public:
    TEdit(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds, std::u16string text,
          int maxLength, TImeMode imeMode);
    int MaxLength = 0; // characters the user may type; 0 no limit. Text set by the program
                       // is not cut to it.
    TImeMode ImeMode = TImeMode::LeftAlone;

    const std::u16string &Text() const { return text_; }
    // Keeps the text before the first CR or LF, as a single-line edit does with a pasted
    // multi-line text.
    void SetText(std::u16string_view text);

private:
    std::u16string text_;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
              std::u16string caption);
    std::u16string Caption;
    bool Checked = false;
};

// A captioned group of radio buttons laid out in `Columns` columns, filled column by column.
class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
                std::u16string caption, std::vector<std::u16string> items, int columns);
    std::u16string Caption;
    std::vector<std::u16string> Items;
    int Columns = 1;

    int ItemIndex() const { return itemIndex_; }
    // As the group does: a negative index selects nothing, one beyond the last choice selects
    // the last.
    void SetItemIndex(int index);

private:
    int itemIndex_ = -1;
};

class TMemo : public TControl {
public:
    TMemo(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
          std::vector<std::u16string> lines);
    std::vector<std::u16string> Lines;
    bool ReadOnly = false;
    TScrollBars ScrollBars = TScrollBars::None;
    bool WordWrap = true;
    bool WantReturns = true; // false: Enter is not taken as a line break (it reaches the form)
};

class TButton : public TControl {
public:
    TButton(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds,
            std::u16string caption);
    std::u16string Caption; // "&Y" marks Alt+Y as the button's access key
    bool Default = false;   // Enter presses it
    bool Cancel = false;    // Esc presses it
    std::function<void()> OnClick;
};

// A rectangle that the program paints itself, on a canvas the size of the control (its pixels at
// the control's dpi). It takes no focus. The backend calls OnPaint whenever the control's picture
// is needed; Invalidate on the form asks for a new one.
class TPaintBox : public TControl {
public:
    TPaintBox(TForm &owner, std::u16string name, TPanel *parent, TBounds bounds);
    std::function<void(draw::Canvas &)> OnPaint;
};

} // namespace ui
