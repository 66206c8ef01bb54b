#include "tools/uidriver/Driver.h"

#include <algorithm>
#include <utility>

#include "os/TextFile.h"

namespace uidriver {

namespace {

// Tells the control's parent, as the control itself does when the user changes it, that its value
// changed (a value set by a message alone gives no such notice, but for an edit's text).
void NotifyChange(HWND control, WORD code) {
    const auto id = static_cast<WORD>(GetDlgCtrlID(control));
    RemoteSend(GetParent(control), WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(control));
}

// A drop-down list given an index outside its items has no selection.
void SelectListItem(HWND list, int index) {
    const LRESULT count = RemoteSend(list, CB_GETCOUNT, 0, 0);
    const bool inside = index >= 0 && index < count;
    RemoteSend(list, CB_SETCURSEL, static_cast<WPARAM>(inside ? index : -1), 0);
    NotifyChange(list, CBN_SELCHANGE);
}

// A radio group given a negative index has no choice, one beyond its last choice the last.
void ChooseRadioItem(HWND group, int index) {
    const std::vector<HWND> buttons = RadioButtons(group);
    const int last = static_cast<int>(buttons.size()) - 1;
    const int chosen = index < 0 ? -1 : std::min(index, last);
    for (int item = 0; item <= last; ++item) {
        RemoteSend(buttons[item], BM_SETCHECK, item == chosen ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    if (!buttons.empty()) {
        NotifyChange(buttons[std::max(chosen, 0)], BN_CLICKED);
    }
}

} // namespace

void PrintLine(std::string_view label, const std::u16string &text) {
    const std::string line = std::string(label) + ": " + os::Utf16ToUtf8(text) + "\n";
    DWORD written = 0;
    // WriteFile passes the bytes as they are, where the C runtime's text mode would turn the line
    // feed into CR LF.
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
}

bool Driver::WaitForDialog() {
    return Settle(false);
}

bool Driver::Apply(const ui::ScriptAction &action) {
    if (!open_) {
        return true; // like zt47-run: nothing happens once the form is closed
    }
    switch (action.verb) {
    case ui::ScriptVerb::Set:
        SetControl(action);
        return true;
    case ui::ScriptVerb::Preview:
        return true; // the headless runner's: the real panel is looked at on the screen
    case ui::ScriptVerb::Ok:
        if (beforeOk_) {
            std::exchange(beforeOk_, nullptr)();
        }
        Click(false);
        return Settle(true);
    case ui::ScriptVerb::Cancel:
        Click(true);
        return Settle(false);
    case ui::ScriptVerb::Close:
        PostMessageW(tool_.Form(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return Settle(false);
    case ui::ScriptVerb::Click:
        return ClickNamed(action.control);
    }
    return true;
}

bool Driver::CloseIfOpen() {
    if (!open_) {
        return true;
    }
    Click(true);
    return Settle(false);
}

bool Driver::PressKey(UINT message, WPARAM key, LPARAM flags, bool reportFocus) {
    if (!open_) {
        return true;
    }
    // A key goes to the window with the focus; posted to none it would be lost.
    PostMessageW(tool_.SettledFocus(), message, key, flags);
    return Settle(reportFocus);
}

bool Driver::ClickWithMouse(std::u16string_view name) {
    HWND window = map_.WindowOf(name);
    if (!open_ || !window) {
        return open_;
    }
    // The point is in client coordinates, 4 pixels in from the control's top left corner.
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    return Settle(false);
}

// Loops until the tool is idle, has ended or times out. A message box leaves only the switch, so
// several in a row are each reported and acknowledged within one call. An ended tool still counts
// as an answer; only a timeout returns false, and it leaves open_ as it was.
bool Driver::Settle(bool reportFocus) {
    for (;;) {
        switch (tool_.WaitSettled()) {
        case ToolState::MessageBox:
            sink_("message", tool_.MessageBoxText());
            tool_.AcknowledgeMessageBox();
            break;
        case ToolState::Idle:
            if (reportFocus) {
                sink_("focus", map_.NameOf(tool_.SettledFocus()));
            }
            open_ = true;
            return true;
        case ToolState::Ended:
            open_ = false;
            return true;
        case ToolState::TimedOut:
            return false;
        }
    }
}

void Driver::SetControl(const ui::ScriptAction &action) {
    HWND window = map_.WindowOf(action.control);
    const ui::TControl *control = model_.FindControl(action.control);
    if (!window || !control) {
        return;
    }
    switch (control->Kind) {
    case ui::TControlKind::ComboBox:
        SelectListItem(window, action.number);
        break;
    case ui::TControlKind::RadioGroup:
        ChooseRadioItem(window, action.number);
        break;
    case ui::TControlKind::CheckBox:
        RemoteSend(window, BM_SETCHECK, action.number != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        NotifyChange(window, BN_CLICKED);
        break;
    case ui::TControlKind::Edit:
        RemoteSend(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(action.text.c_str()));
        break;
    default:
        break;
    }
}

// As the user's click: a disabled button takes none.
bool Driver::ClickNamed(std::u16string_view name) {
    HWND window = map_.WindowOf(name);
    if (!window || !IsWindowEnabled(window)) {
        return true;
    }
    PostMessageW(window, BM_CLICK, 0, 0);
    return Settle(false);
}

// Posted, not sent: the click runs the tool's event, which may wait in a message box.
void Driver::Click(bool cancel) {
    for (const ui::TControl *control : model_.Controls) {
        const auto *button = dynamic_cast<const ui::TButton *>(control);
        // Takes the first button flagged Cancel or Default in the model, so no button name is
        // fixed here.
        if (button && (cancel ? button->Cancel : button->Default)) {
            PostMessageW(map_.WindowOf(button->Name), BM_CLICK, 0, 0);
            return;
        }
    }
}

} // namespace uidriver
