// No keyboard to ask on POSIX: the Esc key is a flag that tests set.

#include "os/Keyboard.h"

#include <atomic>

namespace {
std::atomic<bool> escDown{false};
}

bool EscPressed() {
    return escDown.load();
}

namespace os {
void SetEscPressedForTesting(bool down) {
    escDown.store(down);
}
} // namespace os
