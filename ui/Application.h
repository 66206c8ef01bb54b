#pragma once
// The application object: its title captions the plain message boxes and the task-bar button.

#include <string>

namespace ui {

struct TApplication {
    std::u16string Title;
    bool MainFormOnTaskBar = false; // the main form's own button stands on the task bar
};

extern TApplication Application;

} // namespace ui
