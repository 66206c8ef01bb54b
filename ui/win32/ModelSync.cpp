/*
 * Carries values between the control models and their windows, in both directions. Win32Backend
 * copies everything in before an event and out again after it, so the event works on what the user
 * sees and its changes then appear. Each ControlWindow remembers the text and items last known to
 * be shown, and copying out compares against these. Copying in refreshes the remembered text of an
 * edit, which is why it has to come first.
 */
#include "ui/win32/ModelSync.h"

#include <string>

#include "ui/Dpi.h"
#include "ui/win32/DisplayDpi.h"
#include "ui/win32/WideText.h"

namespace ui::win32 {

namespace {

// Reads the window back for the comparison, since the form's caption has no remembered copy as the
// controls have.
void SetTextIfChanged(HWND window, const std::u16string &text) {
    if (WindowText(window) != text) {
        SetWindowTextW(window, Wide(text));
    }
}

// A control's text is set only when the model's differs from what its window was last known to
// show, which spares reading every window back after each event. True when it was set.
bool ShowText(ControlWindow &control) {
    std::u16string text = ModelText(*control.model);
    // What the user typed counts here only after CopyIn has stored it in shownText. Until then a
    // model equal to the older text leaves the typing in place.
    if (text == control.shownText) {
        return false;
    }
    // An edit reports this change as if the user had typed; during an event RunEvent turns such a
    // nested change away, so OnChange does not run again.
    SetWindowTextW(control.window, Wide(text));
    control.shownText = std::move(text);
    return true;
}

void CopyComboOut(ControlWindow &control) {
    const auto &combo = static_cast<const TComboBox &>(*control.model);
    // Refilling drops the selection and the scroll position, so it happens only when the items
    // differ; the selection is then set again below in either case.
    if (control.shownItems != combo.Items) {
        SendMessageW(control.window, CB_RESETCONTENT, 0, 0);
        for (const std::u16string &item : combo.Items) {
            SendMessageW(control.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
        }
        control.shownItems = combo.Items;
    }
    // An index of -1 clears the selection.
    SendMessageW(control.window, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
}

// Only the chosen button of a radio group is a tab stop (the first when none is), so that Tab
// enters the group at its choice.
void CopyRadioGroupOut(ControlWindow &control) {
    const auto &group = static_cast<const TRadioGroup &>(*control.model);
    const int chosen = group.ItemIndex();
    for (std::size_t item = 0; item < control.radios.size(); ++item) {
        HWND radio = control.radios[item];
        const bool checked = static_cast<int>(item) == chosen;
        SendMessageW(radio, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        // With button 2 chosen only that one is a stop, with none chosen only button 0, and with
        // the group's TabStop off none at all.
        const bool tabStop = group.TabStop && (checked || (chosen < 0 && item == 0));
        // The style is read and written back with one bit changed, so that the button keeps its
        // other styles.
        LONG_PTR style = GetWindowLongPtrW(radio, GWL_STYLE);
        style = tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        SetWindowLongPtrW(radio, GWL_STYLE, style);
    }
}

// Gives -1 when no button is checked, the value that CopyRadioGroupOut treats as no choice.
int CheckedRadio(const ControlWindow &control) {
    for (std::size_t item = 0; item < control.radios.size(); ++item) {
        if (SendMessageW(control.radios[item], BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return static_cast<int>(item);
        }
    }
    return -1;
}

} // namespace

// The enabled state is handled for every kind; the switch then covers what differs between kinds.
// Setting a check or a selection by message sends no change notice, so those need no comparison
// first.
void CopyOut(ControlWindow &control) {
    TControl &model = *control.model;
    if ((IsWindowEnabled(control.window) != FALSE) != model.Enabled) {
        EnableWindow(control.window, model.Enabled ? TRUE : FALSE);
    }
    switch (model.Kind) {
    case TControlKind::Label: {
        const auto &label = static_cast<const TLabel &>(model);
        // ShowText has to stand first, as it does the setting; the label is fitted again only when
        // its text really changed.
        if (ShowText(control) && IsFittedLabel(label)) {
            FitLabelToText(control.window, ScaledBounds(label.Bounds, control.dpi), label.Caption);
        }
        break;
    }
    case TControlKind::ComboBox:
        CopyComboOut(control);
        break;
    case TControlKind::CheckBox:
        ShowText(control);
        SendMessageW(control.window, BM_SETCHECK,
                     static_cast<const TCheckBox &>(model).Checked ? BST_CHECKED : BST_UNCHECKED,
                     0);
        break;
    case TControlKind::RadioGroup:
        CopyRadioGroupOut(control);
        break;
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::Button:
        ShowText(control);
        break;
    // These have no text or value to copy here; a paint box gets its picture when it is painted.
    case TControlKind::Panel:
    case TControlKind::PaintBox:
        break;
    }
}

void CopyIn(ControlWindow &control) {
    TControl &model = *control.model;
    switch (model.Kind) {
    case TControlKind::ComboBox: {
        // No selection is stored as -1, which CopyComboOut sends back to clear the list's choice.
        const LRESULT index = SendMessageW(control.window, CB_GETCURSEL, 0, 0);
        static_cast<TComboBox &>(model).SetItemIndex(index == CB_ERR ? -1
                                                                     : static_cast<int>(index));
        break;
    }
    case TControlKind::Edit:
        // Remembering the typed text keeps the caret: if the user typed 12 and the event leaves
        // 12, CopyOut sets nothing; if the event makes it 12.0, the difference is noticed and
        // shown.
        control.shownText = WindowText(control.window);
        static_cast<TEdit &>(model).SetText(control.shownText);
        break;
    case TControlKind::CheckBox:
        static_cast<TCheckBox &>(model).Checked =
            SendMessageW(control.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        break;
    case TControlKind::RadioGroup:
        static_cast<TRadioGroup &>(model).SetItemIndex(CheckedRadio(control));
        break;
    // Labels, memos, buttons, panels and paint boxes are not read back; their models stay as they
    // are.
    default:
        break;
    }
}

void CopyFormOut(const TForm &form, HWND window, ShownPlace &place) {
    SetTextIfChanged(window, form.Caption);
    RECT at{};
    GetWindowRect(window, &at);
    const TPoint shown = place.ToScreen({form.Left, form.Top}, SystemDpi());
    // Moves the window only when the event changed the position, or it would be set anew after
    // every event.
    if (at.left != shown.X || at.top != shown.Y) {
        SetWindowPos(window, nullptr, shown.X, shown.Y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Runs before each event once the window exists, so the event finds the place to which the user
// dragged the form.
void CopyFormIn(TForm &form, HWND window, ShownPlace &place) {
    RECT at{};
    GetWindowRect(window, &at);
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be filled in beforehand.
    placement.length = sizeof placement;
    if (IsIconic(window) && GetWindowPlacement(window, &placement)) {
        at = placement.rcNormalPosition; // where it stands when restored, not its icon
    }
    // The reverse of the ToScreen call in CopyFormOut; both must use the same dpi, or the form
    // would drift with each event.
    const TPoint stored = place.ToStored({at.left, at.top}, SystemDpi());
    form.Left = stored.X;
    form.Top = stored.Y;
}

} // namespace ui::win32
