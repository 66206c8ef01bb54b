#pragma once
// Designer names and the tool's windows, through the control identifiers both sides derive from
// the same form model (ui/win32/ControlIds.h).

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "tools/uidriver/RemoteTool.h"
#include "ui/Form.h"

namespace uidriver {

class ControlMap {
public:
    ControlMap(const RemoteTool &tool, const ui::TForm &model) : tool_(tool), model_(model) {}

    // The window of the named control; null when there is none.
    HWND WindowOf(std::u16string_view name) const;
    // The control whose window is `window` or holds it (a radio group holds its buttons);
    // "(none)" when it is no control's.
    std::u16string NameOf(HWND window) const;

private:
    const RemoteTool &tool_;
    const ui::TForm &model_;
};

// The buttons of a radio group's window, by item.
std::vector<HWND> RadioButtons(HWND group);

// The names of the controls that Tab visits, in order: the panels in their tab order, and within
// each panel its controls in theirs.
std::vector<std::u16string> ExpectedTabOrder(const ui::TForm &form);

} // namespace uidriver
