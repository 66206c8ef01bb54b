#pragma once
// Applies the actions of a dialog script to the real tool's windows and prints, like zt47-run,
// every message box ("message: TEXT") and the focus that an OK check leaves ("focus: NAME").

#include <string>
#include <string_view>

#include <windows.h>

#include "tools/uidriver/ControlMap.h"
#include "tools/uidriver/RemoteTool.h"
#include "ui/Form.h"
#include "ui/headless/Script.h"

namespace uidriver {

class Driver {
public:
    // `model` is a form built like the tool's, never shown: it gives each control's name, kind
    // and control identifier.
    Driver(RemoteTool &tool, const ui::TForm &model)
        : tool_(tool), model_(model), map_(tool, model) {}

    // Each returns false when the tool stopped answering.
    bool WaitForDialog();
    bool Apply(const ui::ScriptAction &action);
    bool CloseIfOpen(); // with Cancel, as zt47-run does when a script leaves the form open

private:
    bool Settle(bool reportFocus);
    void SetControl(const ui::ScriptAction &action);
    void Click(bool cancel);

    RemoteTool &tool_;
    const ui::TForm &model_;
    ControlMap map_;
    bool open_ = false;
};

// Writes "LABEL: TEXT" and a line feed to standard output in UTF-8.
void PrintLine(std::string_view label, const std::u16string &text);

} // namespace uidriver
