/*
 * Builds and rescales the windows that stand for control models. A model's kind picks the window
 * class and styles, its bounds are scaled to the dpi, and one child window is made from both; only
 * then come the steps that need an existing window, such as list items, text limits and replaced
 * window procedures. Creation and rescaling share the same geometry helpers, so a window moved to
 * another dpi lands where a new one would. The font passed in has to be the one made for the dpi
 * passed with it.
 */
#include "ui/win32/ControlWindow.h"

#include <algorithm>
#include <map>
#include <utility>

#include <imm.h>

#include "ui/Dpi.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/WideText.h"

namespace ui::win32 {

namespace {

struct WindowRecipe {
    const wchar_t *className;
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

WindowRecipe RecipeFor(const TControl &model) {
    switch (model.Kind) {
    case TControlKind::Panel:
        // WS_EX_CONTROLPARENT lets the dialog keyboard handling step into the container, so that
        // Tab reaches the controls inside. Clipping the children keeps the panel's background from
        // being painted over them.
        return {kContainerClass, kChild | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case TControlKind::RadioGroup:
        // The group's frame paints nothing behind itself, so the group must paint under it.
        return {kContainerClass, kChild, WS_EX_CONTROLPARENT};
    case TControlKind::Label: {
        const auto &label = static_cast<const TLabel &>(model);
        const DWORD align = label.Alignment == TAlignment::Center ? SS_CENTER : SS_LEFTNOWORDWRAP;
        return {L"STATIC", kChild | align, 0};
    }
    case TControlKind::ComboBox:
        return {L"COMBOBOX", kChild | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case TControlKind::Edit:
        return {L"EDIT", kChild | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case TControlKind::CheckBox:
        return {L"BUTTON", kChild | BS_AUTOCHECKBOX, 0};
    case TControlKind::Memo: {
        const auto &memo = static_cast<const TMemo &>(model);
        DWORD style = kChild | ES_MULTILINE | ES_AUTOVSCROLL;
        style |= memo.ReadOnly ? ES_READONLY : 0;
        style |= memo.ScrollBars == TScrollBars::Vertical ? WS_VSCROLL : 0;
        // A multi-line edit wraps at its right edge unless it scrolls sideways, so leaving this
        // style out is what turns word wrap on.
        style |= memo.WordWrap ? 0 : ES_AUTOHSCROLL;
        return {L"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case TControlKind::Button: {
        const auto &button = static_cast<const TButton &>(model);
        return {L"BUTTON", kChild | (button.Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
    }
    case TControlKind::PaintBox:
        return {kPaintBoxClass, kChild, 0};
    }
    return {L"STATIC", kChild, 0};
}

// For a child window CreateWindowExW takes the identifier in its menu parameter, hence the cast.
// The font is set without a redraw. The result is null when creation fails.
HWND MakeWindow(const WindowRecipe &recipe, const std::u16string &text, HWND parent, int id,
                const RECT &at, HFONT font) {
    HWND window = CreateWindowExW(recipe.exStyle, recipe.className, Wide(text), recipe.style,
                                  at.left, at.top, at.right - at.left, at.bottom - at.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                  GetModuleHandleW(nullptr), nullptr);
    if (window) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return window;
}

RECT BoundsRect(const TBounds &b) {
    return {b.Left, b.Top, b.Left + b.Width, b.Top + b.Height};
}

// The previous object goes back before the release, so that `font` does not stay selected in the
// device context.
int TextHeight(HWND window, HFONT font) {
    HDC dc = GetDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return metrics.tmHeight;
}

// The selection field of a drop-down list takes its height from the font; this sets its item
// height so that the closed list has the designed height. The list's height does not follow the
// item height one to one on every system, so the difference is measured again after each try.
// Lists of one font and designed height need the same item height: once found, it is set at once.
void MatchComboHeight(HWND combo, HFONT font, int designedHeight) {
    // Keyed by font handle and designed pixel height. A remembered height is still measured in the
    // loop below, so one that no longer fits is corrected, and replaced once a try fits.
    static std::map<std::pair<HFONT, int>, LRESULT> found;
    const auto key = std::make_pair(font, designedHeight);
    LRESULT itemHeight = CB_ERR;
    if (const auto known = found.find(key); known != found.end()) {
        itemHeight = known->second;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
    } else {
        itemHeight = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    }
    // Each pass measures first, then corrects. With a designed height of 24, a shown height of 21
    // and an item height of 15, the difference is 3 and the item height becomes 18; if the next
    // pass measures 24, 18 is remembered. The third correction is not measured again, so it is not
    // stored.
    for (int attempt = 0; attempt < 3 && itemHeight != CB_ERR; ++attempt) {
        RECT shown{};
        GetWindowRect(combo, &shown);
        const int difference = designedHeight - (shown.bottom - shown.top);
        if (difference == 0) {
            found[key] = itemHeight;
            return;
        }
        // Item height 10 with a difference of -12 would give -2, which is no height to set: the
        // list keeps what it has.
        if (itemHeight + difference <= 0) {
            return;
        }
        itemHeight += difference;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
    }
}

// The edit class's own window procedure, which ours stand in front of. Every edit window has the
// same, so one variable keeps it: a window property would cost a call to the window server on
// every message under Wine. Subclassing by hand rather than through the common controls library
// spares loading that library at start-up.
WNDPROC editProcedure = nullptr;

// Call it once per window: a second call would read our own procedure back as the base, and
// CallBase would call itself without end. MemoKeys and SingleLineEdit can share the variable
// because both stand in front of the same EDIT class.
void SubclassEdit(HWND window, WNDPROC procedure) {
    const LONG_PTR base =
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    editProcedure = reinterpret_cast<WNDPROC>(base);
}

LRESULT CallBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return editProcedure ? CallWindowProcW(editProcedure, window, message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
}

// A memo that does not want Enter, Esc or Tab leaves them to the dialog's keyboard handling.
LRESULT CALLBACK MemoKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The edit class answers first, then only the bits that claim Enter, Esc and Tab are taken
    // out. Its other bits, for arrow keys and characters, stay, so typing and caret movement still
    // work.
    LRESULT result = CallBase(window, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    }
    return result;
}

// Pastes the clipboard's text up to its first line break at the selection, as a single-line edit
// takes a multi-line text.
void PasteFirstLine(HWND edit) {
    if (!OpenClipboard(edit)) {
        return;
    }
    std::u16string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *locked = static_cast<const char16_t *>(GlobalLock(data))) {
            // Copied while the block is locked: the data belongs to the clipboard and must not be
            // used once that is closed.
            text = SingleLine(locked);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // TRUE lets the user undo the paste. The clipboard is closed by now, so whatever the edit's
    // change notification sets off does not run with it held open.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text)));
}

// An edit never takes a line break, whichever way a text arrives: a text set by a program or
// pasted keeps what comes before its first CR or LF, and typed CR and LF characters are dropped.
LRESULT CALLBACK SingleLineEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        if (lParam) {
            // The shortened copy has to live until the base call returns, since the edit reads the
            // text during that call.
            const std::u16string kept(SingleLine(reinterpret_cast<const char16_t *>(lParam)));
            return CallBase(window, message, wParam, reinterpret_cast<LPARAM>(Wide(kept)));
        }
        break;
    case WM_PASTE:
        PasteFirstLine(window);
        return 0;
    case WM_CHAR:
        if (wParam == '\r' || wParam == '\n') {
            return 0;
        }
        break;
    default:
        break;
    }
    return CallBase(window, message, wParam, lParam);
}

// Where a radio group's frame and each of its buttons stand, at the group's scaled size.
struct RadioPlaces {
    RECT frame;
    std::vector<RECT> items;
};

// Creation and rescaling both take their rectangles from here, so they agree. Coordinates are
// relative to the group's window, and a group without items gets a frame alone.
RadioPlaces PlaceRadios(HWND groupWindow, const TRadioGroup &group, HFONT font, int dpi) {
    const TBounds size = ScaledBounds(group.Bounds, dpi);
    RadioPlaces places{{0, 0, size.Width, size.Height}, {}};
    const int count = static_cast<int>(group.Items.size());
    const int captionHeight = TextHeight(groupWindow, font);
    for (int item = 0; item < count; ++item) {
        places.items.push_back(
            RadioItemRect(item, count, group.Columns, {size.Width, size.Height}, captionHeight));
    }
    return places;
}

void AddRadioButtons(ControlWindow &made, const TRadioGroup &group, HFONT font, int dpi) {
    const RadioPlaces places = PlaceRadios(made.window, group, font, dpi);
    MakeWindow({L"BUTTON", kChild | BS_GROUPBOX, 0}, group.Caption, made.window, kGroupFrameId,
               places.frame, font);
    for (std::size_t item = 0; item < places.items.size(); ++item) {
        // Only the first button starts a group; the ones after it belong to it, so the arrow keys
        // move among them and checking one unchecks the others.
        const DWORD style = kChild | BS_AUTORADIOBUTTON | (item == 0 ? WS_GROUP : 0);
        made.radios.push_back(MakeWindow({L"BUTTON", style, 0}, group.Items[item], made.window,
                                         RadioItemId(item), places.items[item], font));
    }
}

// Breaks go between lines, none after the last: "a" and "b" give a, CR LF, b. No lines and one
// empty line both give an empty text.
std::u16string JoinLines(const std::vector<std::u16string> &lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) {
            text += u"\r\n";
        }
        text += lines[i];
    }
    return text;
}

// Appends, so it expects an empty list. The recipe has no sorting style, which keeps the positions
// in the list equal to the indexes in `items`.
void AddItems(ControlWindow &combo, const std::vector<std::u16string> &items) {
    for (const std::u16string &item : items) {
        SendMessageW(combo.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
    }
    combo.shownItems = items;
}

void MoveWindowTo(HWND window, const RECT &at, HFONT font) {
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(window, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window's rectangle within its parent: the scaled bounds, and for a drop-down list room
// below for the list that drops down.
RECT WindowRect(const TControl &model, int dpi) {
    const TBounds bounds = ScaledBounds(model.Bounds, dpi);
    RECT at = BoundsRect(bounds);
    if (model.Kind == TControlKind::ComboBox) {
        // A scaled height of 20 asks for 20 + 8 * 20 = 180 pixels. The height of the closed list
        // is set by MatchComboHeight instead.
        at.bottom += 8 * bounds.Height;
    }
    return at;
}

} // namespace

bool IsFittedLabel(const TControl &model) {
    return model.Kind == TControlKind::Label &&
           static_cast<const TLabel &>(model).Alignment == TAlignment::Left;
}

TBounds ScaledBounds(const TBounds &designed, int dpi) {
    return {ScaleToDpi(designed.Left, dpi), ScaleToDpi(designed.Top, dpi),
            ScaleToDpi(designed.Width, dpi), ScaleToDpi(designed.Height, dpi)};
}

// Example: 5 items in 2 columns, group 210 by 100, caption height 15. A column holds (5 + 1) / 2 =
// 3 items and is (210 - 10) / 2 = 100 wide. The usable 100 - 15 - 5 = 80 pixels give rows of 26,
// and half the remainder of 2 moves them down by 1. Item 4 stands in column 1, row 1: left 8 + 100
// = 108, top 15 + 1 + 1 + 26 = 43.
RECT RadioItemRect(int item, int count, int columns, SIZE group, int captionHeight) {
    // A column count below 1 is taken as 1, and a count of 0 still gives one row, so neither is a
    // division by zero below.
    columns = std::max(columns, 1);
    const int perColumn = std::max((count + columns - 1) / columns, 1);
    const int width = (group.cx - 10) / columns;
    const int usable = group.cy - captionHeight - 5;
    const int height = usable / perColumn;
    const int top = captionHeight + 1 + (usable % perColumn) / 2 + (item % perColumn) * height;
    const int left = 8 + (item / perColumn) * width;
    return {left, top, left + width, top + height};
}

// Each dimension is the larger of the designed and the measured one: 60 by 13 designed with a text
// of 75 by 12 gives 75 by 13.
SIZE FittedLabelSize(HFONT font, const TBounds &designed, const std::u16string &caption) {
    // One memory device context measures every label: cheaper than each label's own.
    static HDC measuring = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(measuring, font);
    RECT needed{0, 0, 0, 0};
    DrawTextW(measuring, Wide(caption), static_cast<int>(caption.size()), &needed,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // Takes `font` out of the lasting device context again; a font that is still selected into one
    // cannot be deleted.
    SelectObject(measuring, previous);
    return {std::max(designed.Width, static_cast<int>(needed.right)),
            std::max(designed.Height, static_cast<int>(needed.bottom))};
}

// Measures with the font that the window holds, so a new font has to be set before this call.
void FitLabelToText(HWND label, const TBounds &designed, const std::u16string &caption) {
    const SIZE size = FittedLabelSize(
        reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), designed, caption);
    RECT shown{};
    GetWindowRect(label, &shown);
    if (shown.right - shown.left != size.cx || shown.bottom - shown.top != size.cy) {
        SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::u16string ModelText(const TControl &model) {
    switch (model.Kind) {
    case TControlKind::Label:
        return static_cast<const TLabel &>(model).Caption;
    case TControlKind::CheckBox:
        return static_cast<const TCheckBox &>(model).Caption;
    case TControlKind::Button:
        return static_cast<const TButton &>(model).Caption;
    case TControlKind::Edit:
        return static_cast<const TEdit &>(model).Text();
    case TControlKind::Memo:
        return JoinLines(static_cast<const TMemo &>(model).Lines);
    // A radio group's own window has no text: its caption is shown by the frame window inside it.
    default:
        return u"";
    }
}

ControlWindow CreateControlWindow(TControl &model, HWND parent, int id, HFONT font, int dpi) {
    WindowRecipe recipe = RecipeFor(model);
    // A negative tab order takes a control out of the Tab sequence just as a false TabStop does.
    // Panels and radio groups get no tab stop themselves, as the focus belongs to the windows
    // inside them.
    const bool tabStop = model.TabStop && model.TabOrder >= 0;
    if (tabStop && model.Kind != TControlKind::RadioGroup && model.Kind != TControlKind::Panel) {
        recipe.style |= WS_TABSTOP;
    }
    // Each control starts a group of its own, so the arrow keys do not run from one control into
    // the next.
    recipe.style |= WS_GROUP;

    ControlWindow made;
    made.model = &model;
    made.dpi = dpi;
    made.shownText = ModelText(model);
    RECT at = WindowRect(model, dpi);
    if (IsFittedLabel(model)) {
        const SIZE size = FittedLabelSize(font, ScaledBounds(model.Bounds, dpi), made.shownText);
        at.right = at.left + size.cx;
        at.bottom = at.top + size.cy;
    }
    made.window = MakeWindow(recipe, made.shownText, parent, id, at, font);
    if (!made.window) {
        return made;
    }
    if (!model.Enabled) {
        EnableWindow(made.window, FALSE);
    }

    switch (model.Kind) {
    case TControlKind::ComboBox:
        MatchComboHeight(made.window, font, ScaleToDpi(model.Bounds.Height, dpi));
        AddItems(made, static_cast<const TComboBox &>(model).Items);
        if (static_cast<const TComboBox &>(model).ImeMode == TImeMode::Off) {
            ImmAssociateContext(made.window, nullptr);
        }
        break;
    case TControlKind::Edit: {
        const auto &edit = static_cast<const TEdit &>(model);
        // 0 or less leaves the edit class's own limit in place.
        if (edit.MaxLength > 0) {
            SendMessageW(made.window, EM_LIMITTEXT, edit.MaxLength, 0);
        }
        if (edit.ImeMode == TImeMode::Off) {
            ImmAssociateContext(made.window, nullptr);
        }
        SubclassEdit(made.window, SingleLineEdit);
        break;
    }
    case TControlKind::Memo:
        if (!static_cast<const TMemo &>(model).WantReturns) {
            SubclassEdit(made.window, MemoKeys);
        }
        break;
    case TControlKind::RadioGroup:
        AddRadioButtons(made, static_cast<const TRadioGroup &>(model), font, dpi);
        break;
    default:
        break;
    }
    return made;
}

// First moves the window to its plain scaled bounds with the new font, then repeats the
// adjustments that depend on the font: item height, radio places, label size. In the other order
// MoveWindowTo would undo them.
void RescaleControlWindow(ControlWindow &control, HFONT font, int dpi) {
    const TControl &model = *control.model;
    control.dpi = dpi;
    MoveWindowTo(control.window, WindowRect(model, dpi), font);
    switch (model.Kind) {
    case TControlKind::ComboBox:
        MatchComboHeight(control.window, font, ScaleToDpi(model.Bounds.Height, dpi));
        break;
    case TControlKind::RadioGroup: {
        const RadioPlaces places =
            PlaceRadios(control.window, static_cast<const TRadioGroup &>(model), font, dpi);
        MoveWindowTo(GetDlgItem(control.window, kGroupFrameId), places.frame, font);
        // The rectangles come from the model's present Items, the buttons from creation: Items
        // must not have become fewer since, or the index runs past the end.
        for (std::size_t item = 0; item < control.radios.size(); ++item) {
            MoveWindowTo(control.radios[item], places.items[item], font);
        }
        break;
    }
    case TControlKind::Label:
        if (IsFittedLabel(model)) {
            FitLabelToText(control.window, ScaledBounds(model.Bounds, dpi),
                           static_cast<const TLabel &>(model).Caption);
        }
        break;
    default:
        break;
    }
    // Needed because the font was set without a redraw.
    InvalidateRect(control.window, nullptr, TRUE);
}

} // namespace ui::win32
