#include "ui/headless/Script.h"

#include <charconv>

#include "os/TextFile.h"
#include "ui/Form.h"

namespace ui {
namespace {

constexpr std::string_view kPreview = "Preview=";

// The lines are views into `text`, which must outlive them. A final line feed adds no empty line:
// "a\nb\n" gives two.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // The last line may lack a line feed; npos + 1 would wrap to 0, remove nothing and loop
        // for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool ParseInt(std::string_view text, int &value) {
    const char *first = text.data();
    const char *last = first + text.size();
    const auto result = std::from_chars(first, last, value);
    // from_chars stops at the first character that does not fit and reports overflow in ec.
    // Requiring the end pointer refuses "3x", although `value` has then already become 3.
    return !text.empty() && result.ec == std::errc() && result.ptr == last;
}

bool TakesNumber(TControlKind kind) {
    return kind == TControlKind::ComboBox || kind == TControlKind::RadioGroup ||
           kind == TControlKind::CheckBox;
}

// Fills `action` from "NAME=VALUE"; returns an error text, empty when the line is good.
std::string ParseSetting(std::string_view line, const TForm &form, ScriptAction &action) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return "unknown action \"" + std::string(line) + "\"";
    }
    const std::string_view name = line.substr(0, eq);
    // Nothing after the "=" gives an empty value, which empties an edit but is refused where a
    // number is needed.
    const std::string_view value = line.substr(eq + 1);
    const TControl *control = form.FindControl(os::Utf8ToUtf16(name));
    if (!control) {
        return "unknown control \"" + std::string(name) + "\"";
    }
    if (control->Kind != TControlKind::Edit && !TakesNumber(control->Kind)) {
        return "control \"" + std::string(name) + "\" takes no value";
    }
    if (TakesNumber(control->Kind) && !ParseInt(value, action.number)) {
        return "\"" + std::string(value) + "\" is no whole number";
    }
    action.verb = ScriptVerb::Set;
    action.control = control->Name;
    action.text = os::Utf8ToUtf16(value);
    return {};
}

// The first match in creation order wins; null when the form has no such button, which Click
// accepts.
TButton *FindButton(const TForm &form, bool cancel) {
    for (TControl *control : form.Controls) {
        auto *button = dynamic_cast<TButton *>(control);
        if (button && (cancel ? button->Cancel : button->Default)) {
            return button;
        }
    }
    return nullptr;
}

const TControl *NamedButton(std::string_view line, const TForm &form) {
    const TControl *control = form.FindControl(os::Utf8ToUtf16(line));
    return control && control->Kind == TControlKind::Button ? control : nullptr;
}

void Click(TButton *button) {
    if (button && button->Enabled && button->OnClick) {
        button->OnClick();
    }
}

void SetControl(TControl &control, const ScriptAction &action) {
    // The static casts rely on Kind matching the real type, which each model's constructor ensures
    // by passing its own kind.
    switch (control.Kind) {
    case TControlKind::ComboBox:
        // An index beyond the items clears the selection here, while the radio group below takes
        // its last choice.
        static_cast<TComboBox &>(control).SetItemIndex(action.number);
        break;
    case TControlKind::RadioGroup:
        static_cast<TRadioGroup &>(control).SetItemIndex(action.number);
        break;
    case TControlKind::CheckBox:
        static_cast<TCheckBox &>(control).Checked = action.number != 0;
        break;
    case TControlKind::Edit:
        static_cast<TEdit &>(control).SetText(action.text);
        break;
    default:
        break;
    }
}

} // namespace

ParsedScript ParseScript(std::string_view utf8, const TForm &form) {
    ParsedScript script;
    int number = 0;
    for (const std::string_view line : SplitLines(utf8)) {
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ScriptAction action;
        action.line = number;
        std::string error;
        if (line == "OK") {
            action.verb = ScriptVerb::Ok;
        } else if (line == "Cancel") {
            action.verb = ScriptVerb::Cancel;
        } else if (line == "Close") {
            action.verb = ScriptVerb::Close;
        } else if (line.starts_with(kPreview)) {
            action.verb = ScriptVerb::Preview;
            action.text = os::Utf8ToUtf16(line.substr(kPreview.size()));
            if (action.text.empty()) {
                error = "Preview= names no file";
            }
        } else if (const TControl *button = NamedButton(line, form)) {
            action.verb = ScriptVerb::Click;
            action.control = button->Name;
        } else {
            error = ParseSetting(line, form, action);
        }
        if (!error.empty()) {
            script.error = "line " + std::to_string(number) + ": " + error;
            return script;
        }
        script.actions.push_back(action);
    }
    script.ok = true;
    return script;
}

void ApplyAction(TForm &form, const ScriptAction &action) {
    if (form.IsClosed()) {
        return;
    }
    switch (action.verb) {
    case ScriptVerb::Set:
        if (TControl *control = form.FindControl(action.control)) {
            SetControl(*control, action);
            if (control->OnChange) {
                control->OnChange();
            }
        }
        break;
    case ScriptVerb::Preview:
        break;
    case ScriptVerb::Ok:
        Click(FindButton(form, false));
        break;
    case ScriptVerb::Cancel:
        Click(FindButton(form, true));
        break;
    case ScriptVerb::Close:
        form.Close();
        break;
    case ScriptVerb::Click:
        Click(dynamic_cast<TButton *>(form.FindControl(action.control)));
        break;
    }
}

} // namespace ui
