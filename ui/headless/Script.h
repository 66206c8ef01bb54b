#pragma once
// Scripted dialog input for headless runs: one action per line.
//
//   NAME=VALUE  sets a control as a program would: a combo box or radio group to an index, a
//               check box on for any integer but 0, an edit's text to everything after the
//               first "=" (trailing blanks included); then runs the control's OnChange, as
//               after the user's change
//   Preview=FILE  asks for the picture of the form's paint box to be written to FILE (the
//               runner does it; FILE is everything after the "=", UTF-8)
//   OK          clicks the form's default button
//   Cancel      clicks the form's cancel button
//   Close       closes the form as its close box does
//   NAME        clicks the button of that name, as the user does: nothing when it is disabled
//
// Empty lines and lines starting with "#" are skipped; a CR before the line end is dropped.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TForm;

enum class ScriptVerb { Set, Preview, Ok, Cancel, Close, Click };

struct ScriptAction {
    ScriptVerb verb = ScriptVerb::Set;
    std::u16string control; // for Set and Click
    std::u16string text;    // for Set: the value as text; for Preview: the file
    int number = 0;         // for Set on a combo box, radio group or check box
    int line = 0;           // line of the script, from 1
};

struct ParsedScript {
    bool ok = false;
    std::vector<ScriptAction> actions;
    std::string error; // "line N: ..." when not ok
};

// Checks every line against the form's controls before anything is applied.
ParsedScript ParseScript(std::string_view utf8, const TForm &form);

// Applies one action of a script parsed for this form. Does nothing once the form is closed, and
// nothing for Preview, which is the runner's to do.
void ApplyAction(TForm &form, const ScriptAction &action);

} // namespace ui
