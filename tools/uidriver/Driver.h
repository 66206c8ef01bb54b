#pragma once
// Applies the actions of a dialog script to the real tool's windows and prints, like zt47-run,
// every message box ("message: TEXT") and the focus that an OK check leaves ("focus: NAME").

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <windows.h>

#include "tools/uidriver/ControlMap.h"
#include "tools/uidriver/RemoteTool.h"
#include "ui/Form.h"
#include "ui/headless/Script.h"

namespace uidriver {

// Where the driver's lines go: "message" or "focus", and the text.
using LineSink = std::function<void(std::string_view label, const std::u16string &text)>;

// Writes "LABEL: TEXT" and a line feed to standard output in UTF-8.
void PrintLine(std::string_view label, const std::u16string &text);

class Driver {
public:
    // `model` is a form built like the tool's: it gives each control's name, kind and control
    // identifier.
    Driver(RemoteTool &tool, const ui::TForm &model, LineSink sink = PrintLine)
        : tool_(tool), model_(model), map_(tool, model), sink_(std::move(sink)) {}

    // Runs `action` once, just before the first OK is clicked.
    void BeforeFirstOk(std::function<void()> action) { beforeOk_ = std::move(action); }

    // Each returns false when the tool stopped answering.
    bool WaitForDialog();
    bool Apply(const ui::ScriptAction &action);
    bool CloseIfOpen(); // with Cancel, as zt47-run does when a script leaves the form open

    // Posts a keyboard message to the focused control, as the keyboard would deliver it, and
    // waits as after a click; the focus is reported as after an OK check when `reportFocus`.
    bool PressKey(UINT message, WPARAM key, LPARAM flags, bool reportFocus);
    // Clicks the named control with the mouse, as a user gives it the focus.
    bool ClickWithMouse(std::u16string_view name);
    std::u16string FocusedName() const { return map_.NameOf(tool_.FocusedWindow()); }
    bool IsOpen() const { return open_; }

private:
    bool Settle(bool reportFocus);
    void SetControl(const ui::ScriptAction &action);
    void Click(bool cancel);
    // Clicks the named button (BM_CLICK) and waits for the tool to settle; nothing when the
    // button is disabled, as for a user. False when the tool did not settle in time.
    bool ClickNamed(std::u16string_view name);

    RemoteTool &tool_;
    const ui::TForm &model_;
    ControlMap map_;
    LineSink sink_;
    std::function<void()> beforeOk_;
    bool open_ = false;
};

} // namespace uidriver
