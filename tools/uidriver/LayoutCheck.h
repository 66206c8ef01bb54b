#pragma once
// Compares the tool's shown dialog, window by window, with the form model it was built from: the
// form's client size, styles and position, every control's place, size, caption, text, items,
// choice, limits and styles, that every caption shows whole, the tab order, the first focus, the
// background colours on screen and the icons of the form's window. Places and sizes are the
// model's scaled to the dpi of the form's monitor (within a pixel); the position is the stored
// one on the real screen. A paint box must lie within the form's client area and, when the form
// paints something in it, show that colour once painted.

#include <optional>
#include <string>

#include "tools/uidriver/CheckTally.h"
#include "tools/uidriver/ControlMap.h"
#include "tools/uidriver/RemoteTool.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace uidriver {

// `expected` is a form built like the tool's and shown without windows on the same folder, so
// its models hold what the tool's windows must show. Each comparison goes into `tally`. `dpi`: 0
// for the dpi of the form's monitor, or the dpi the form was told it moved to. `paintedColour`:
// a colour that every paint box must show, or none to check only its place.
void CheckLayout(const RemoteTool &tool, const ui::TForm &expected, CheckTally &tally, int dpi,
                 std::optional<ui::TColor> paintedColour = std::nullopt);

} // namespace uidriver
