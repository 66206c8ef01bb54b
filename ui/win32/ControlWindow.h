#pragma once
// The real windows of one control model, and how they are made.

#include <string>
#include <vector>

#include <windows.h>

#include "ui/Controls.h"

namespace ui::win32 {

inline constexpr wchar_t kFormClass[] = L"Zt47Form";
// Panels and radio groups: a plain window that paints its colour and hands its children's
// notifications to the form.
inline constexpr wchar_t kContainerClass[] = L"Zt47Container";
// Paint boxes: a plain window whose picture the backend paints through the model's OnPaint.
inline constexpr wchar_t kPaintBoxClass[] = L"Zt47PaintBox";

struct ControlWindow {
    TControl *model = nullptr;
    HWND window = nullptr;
    std::vector<HWND> radios;               // a radio group's buttons, by item
    std::vector<std::u16string> shownItems; // a combo box's items as last copied out
    std::u16string shownText;               // the window's text as last copied out or in
    int dpi = 96;                           // the dpi its place and size are scaled to
};

// The model's bounds, designed at 96 dpi, at `dpi`: each of left, top, width and height scaled
// alike (ui/Dpi.h).
TBounds ScaledBounds(const TBounds &designed, int dpi);

// The text a control's window shows for its model: a caption, an edit's text, a memo's lines
// joined by CR LF; empty for the other kinds.
std::u16string ModelText(const TControl &model);

// Creates the window of `model` as a child of `parent`, with the control identifier `id`, the
// font `font` (made for `dpi`), everything from the model that never changes (styles, place and
// size scaled to `dpi`, limits, the input method) and the text and list items the model holds
// now, so that a window is made once with what it shows; a left-aligned label is made wide
// enough for its caption. Selections and checks are left to CopyOut. A null window on failure.
ControlWindow CreateControlWindow(TControl &model, HWND parent, int id, HFONT font, int dpi);

// Moves and sizes a control's windows for another dpi, with `font` made for it (the window went
// to a monitor of another scaling).
void RescaleControlWindow(ControlWindow &control, HFONT font, int dpi);

// The rectangle of radio button `item` within its group: `columns` columns of equal width, filled
// column by column, below the group's caption of height `captionHeight`.
RECT RadioItemRect(int item, int count, int columns, SIZE group, int captionHeight);

// A left-aligned label: it is widened or heightened so that its caption shows whole in its font,
// and never shrinks below its designed size (given at the label's dpi). FittedLabelSize measures
// the size it needs, FitLabelToText gives it to the label's window.
bool IsFittedLabel(const TControl &model);
SIZE FittedLabelSize(HFONT font, const TBounds &designed, const std::u16string &caption);
void FitLabelToText(HWND label, const TBounds &designed, const std::u16string &caption);

} // namespace ui::win32
