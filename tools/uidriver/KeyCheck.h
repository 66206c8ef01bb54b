#pragma once
// The dialog keyboard of the real tool: each key that stands for a button (Enter, Esc, Alt+Y,
// Alt+N, also while the notes have the focus) must do exactly what the script action for that
// button does in the headless form, Tab must walk the controls in the tab order, and a text of
// several lines pasted into an edit must leave only its first line.

#include <string>

#include "tools/uidriver/CheckTally.h"

namespace uidriver {

// Starts FOLDER\zt47.exe once per case; the folder's files must let the dialog open. Each
// comparison goes into `tally`. False when the tool stopped answering.
bool CheckKeys(const std::u16string &folder, CheckTally &tally);

} // namespace uidriver
