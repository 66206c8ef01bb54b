// The monitor of os/Concurrency.h on Windows: a slim reader/writer lock, taken exclusively, and a
// condition variable.

#include "os/Concurrency.h"

#include <algorithm>

#include <windows.h>

namespace os {

struct Monitor::State {
    SRWLOCK lock = SRWLOCK_INIT;
    CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
};

Monitor::Monitor() : state_(std::make_unique<State>()) {}
Monitor::~Monitor() = default;

// Not recursive: a thread that locks twice waits for itself.
void Monitor::Lock() {
    AcquireSRWLockExclusive(&state_->lock);
}

void Monitor::Unlock() {
    ReleaseSRWLockExclusive(&state_->lock);
}

// The caller must hold the lock, which is released during the sleep and held again on return.
// Wakes can be spurious, so the awaited condition needs checking again.
void Monitor::Wait() {
    SleepConditionVariableSRW(&state_->changed, &state_->lock, INFINITE, 0);
}

bool Monitor::WaitFor(std::chrono::milliseconds bound) {
    // A negative bound becomes 0, and the longest stays one below INFINITE, which would never time
    // out.
    const auto ms = static_cast<DWORD>(
        std::clamp<std::chrono::milliseconds::rep>(bound.count(), 0, INFINITE - 1));
    // Only a timeout gives false.
    return SleepConditionVariableSRW(&state_->changed, &state_->lock, ms, 0) ||
           GetLastError() != ERROR_TIMEOUT;
}

void Monitor::Announce() {
    WakeAllConditionVariable(&state_->changed);
}

} // namespace os
