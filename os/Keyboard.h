#pragma once
// The state of the Escape key at the moment of the call.

// Windows: the asynchronous key state of VK_ESCAPE (its most significant bit).
// POSIX: a process-wide flag that tests set with SetEscPressedForTesting; false otherwise.
bool EscPressed();

namespace os {
// POSIX only (ignored on Windows): makes EscPressed report `down` from now on.
void SetEscPressedForTesting(bool down);
} // namespace os
