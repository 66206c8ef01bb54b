// The monitor of os/Monitor.h on Windows: a slim reader/writer lock, taken exclusively, and a
// condition variable, each one pointer that starts as null (SRWLOCK_INIT, CONDITION_VARIABLE_INIT).

#include "os/Monitor.h"

#include <algorithm>

#include <windows.h>

namespace os {

namespace {

static_assert(sizeof(SRWLOCK) == sizeof(void *) && sizeof(CONDITION_VARIABLE) == sizeof(void *));

SRWLOCK *AsLock(void *&lock) {
    return reinterpret_cast<SRWLOCK *>(&lock);
}

CONDITION_VARIABLE *AsCondition(void *&condition) {
    return reinterpret_cast<CONDITION_VARIABLE *>(&condition);
}

} // namespace

void Monitor::Lock() {
    AcquireSRWLockExclusive(AsLock(lock_));
}

void Monitor::Unlock() {
    ReleaseSRWLockExclusive(AsLock(lock_));
}

void Monitor::Wait() {
    SleepConditionVariableSRW(AsCondition(changed_), AsLock(lock_), INFINITE, 0);
}

bool Monitor::WaitFor(std::chrono::milliseconds bound) {
    const auto ms = static_cast<DWORD>(
        std::clamp<std::chrono::milliseconds::rep>(bound.count(), 0, INFINITE - 1));
    return SleepConditionVariableSRW(AsCondition(changed_), AsLock(lock_), ms, 0) ||
           GetLastError() != ERROR_TIMEOUT;
}

void Monitor::Announce() {
    WakeAllConditionVariable(AsCondition(changed_));
}

} // namespace os
