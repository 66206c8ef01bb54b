/*
 * Translates between the control windows of a running tool and the names in its form model, and
 * derives the tab order the model implies. A control's index in the model's list is the link: it
 * is turned into a dialog id to find the window and back from the id to find the name.
 */
#include "tools/uidriver/ControlMap.h"

#include <algorithm>
#include <tuple>

#include "ui/win32/ControlIds.h"

namespace uidriver {

HWND ControlMap::WindowOf(std::u16string_view name) const {
    const auto &controls = model_.Controls;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        if (controls[index]->Name == name) {
            return tool_.FindControl(ui::win32::ControlId(index));
        }
    }
    return nullptr;
}

std::u16string ControlMap::NameOf(HWND window) const {
    // Climbs the parents, so a window whose own id stands for no control gets the name of the
    // nearest enclosing one.
    for (; window && window != tool_.Form(); window = GetParent(window)) {
        const int index = ui::win32::ControlIndex(GetDlgCtrlID(window), model_.Controls.size());
        if (index >= 0) {
            return model_.Controls[index]->Name;
        }
    }
    return u"(none)";
}

std::vector<HWND> RadioButtons(HWND group) {
    std::vector<HWND> buttons;
    while (HWND button = GetDlgItem(group, ui::win32::RadioItemId(buttons.size()))) {
        buttons.push_back(button);
    }
    return buttons;
}

std::vector<std::u16string> ExpectedTabOrder(const ui::TForm &form) {
    std::vector<std::tuple<int, int, std::u16string>> keyed;
    for (const ui::TControl *control : form.Controls) {
        // Tab passes over a disabled control.
        if (control->TabStop && control->Enabled && control->TabOrder >= 0 &&
            control->Kind != ui::TControlKind::Panel) {
            // Controls without a parent get -1 and sort before those in panels: (-1, 5) comes
            // before (0, 2). Equal orders fall back to the name.
            const int panel = control->Parent ? control->Parent->TabOrder : -1;
            keyed.emplace_back(panel, control->TabOrder, control->Name);
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::u16string> names;
    for (const auto &[panel, order, name] : keyed) {
        names.push_back(name);
    }
    return names;
}

} // namespace uidriver
