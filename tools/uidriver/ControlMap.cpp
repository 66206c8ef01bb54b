#include "tools/uidriver/ControlMap.h"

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
    for (; window && window != tool_.Form(); window = GetParent(window)) {
        const int index = ui::win32::ControlIndex(GetDlgCtrlID(window), model_.Controls.size());
        if (index >= 0) {
            return model_.Controls[index]->Name;
        }
    }
    return u"(none)";
}

} // namespace uidriver
