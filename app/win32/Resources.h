// Identifiers of zt47.exe's resources, shared by the resource script and the program.
#pragma once

#define IDI_ZT47 1 // the tool's icon: window, task-bar button and file
