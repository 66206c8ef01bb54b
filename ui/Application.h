#pragma once
// The application object: its title captions the plain message boxes and the task-bar button,
// its icon marks the form.

#include <string>

namespace ui {

struct TApplication {
    std::u16string Title;
    bool MainFormOnTaskBar = false; // the main form's own button stands on the task bar
    // The executable's icon resource shown on the form's title bar and task-bar button; 0 for
    // the system's default application icon.
    int IconResource = 0;
};

extern TApplication Application;

} // namespace ui
