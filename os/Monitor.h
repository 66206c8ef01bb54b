#pragma once
// A lock with one condition to wait on: a thread holding the lock waits until another announces a
// change of what the lock guards. Built on the platform's own (os/posix, os/win32), so that the
// Windows build needs no threading run-time beside the system's. A monitor is constant-initialised
// and needs neither the heap nor a destructor: it can live in static storage and be used while a
// program starts or ends, from any thread.

#include <chrono>

#include "os/ThreadSafety.h"

#ifndef _WIN32
#include <pthread.h>
#endif

namespace os {

class ZT47_CAPABILITY("mutex") Monitor {
public:
    constexpr Monitor() = default;
    Monitor(const Monitor &) = delete;
    Monitor &operator=(const Monitor &) = delete;

    void Lock() ZT47_ACQUIRE();
    void Unlock() ZT47_RELEASE();
    // With the lock held: gives it up until a change is announced (or spuriously), and returns
    // with it held again. The caller checks its condition again.
    void Wait() ZT47_REQUIRES(this);
    // The same, at most for about `bound`; false when the time ran out.
    bool WaitFor(std::chrono::milliseconds bound) ZT47_REQUIRES(this);
    // Wakes every waiting thread.
    void Announce();

private:
#ifdef _WIN32
    // An SRWLOCK and a CONDITION_VARIABLE, each one pointer that starts as null.
    void *lock_ = nullptr;
    void *changed_ = nullptr;
#else
    // Made by their static initialisers, these hold nothing of the system's and need not be
    // destroyed: a thread still waiting while the program ends does not hold its end up.
    pthread_mutex_t lock_ = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t changed_ = PTHREAD_COND_INITIALIZER;
#endif
};

// Holds the monitor's lock for its life.
class ZT47_SCOPED_CAPABILITY MonitorLock {
public:
    explicit MonitorLock(Monitor &monitor) ZT47_ACQUIRE(monitor) : monitor_(monitor) {
        monitor_.Lock();
    }
    ~MonitorLock() ZT47_RELEASE() { monitor_.Unlock(); }
    MonitorLock(const MonitorLock &) = delete;
    MonitorLock &operator=(const MonitorLock &) = delete;

private:
    Monitor &monitor_;
};

} // namespace os
