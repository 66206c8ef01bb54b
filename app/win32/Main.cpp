// The program entry of zt47.exe: the application's title, the one form, and its message loop.

#include <windows.h>

#include "app/Unit1.h"
#include "app/win32/Resources.h"
#include "ui/Application.h"
#include "ui/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    try {
        ui::Application.MainFormOnTaskBar = true;
        ui::Application.Title = kAppTitle;
        ui::Application.IconResource = IDI_ZT47;
        ui::win32::Win32Backend backend;
        TForm1 form(backend);
        return backend.Run(form, showCommand);
    } catch (...) {
        return 1; // out of memory before the dialog could run
    }
}
