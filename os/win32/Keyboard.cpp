/*
 * Asks Windows for the Esc key's current state; the test setter changes nothing.
 */
#include "os/Keyboard.h"

#include <windows.h>

bool EscPressed() {
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

namespace os {
void SetEscPressedForTesting(bool) {}
} // namespace os
