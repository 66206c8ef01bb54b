// The monitor of os/Monitor.h on POSIX: a mutex and a condition variable.

#include "os/Monitor.h"

#include <ctime>

namespace os {

void Monitor::Lock() {
    pthread_mutex_lock(&lock_);
}

void Monitor::Unlock() {
    pthread_mutex_unlock(&lock_);
}

void Monitor::Wait() {
    pthread_cond_wait(&changed_, &lock_);
}

// On the monotonic clock, which a change of the system's time does not move.
bool Monitor::WaitFor(std::chrono::milliseconds bound) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    const long long ms = bound.count() > 0 ? bound.count() : 0;
    deadline.tv_sec += static_cast<time_t>(ms / 1000);
    deadline.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    return pthread_cond_clockwait(&changed_, &lock_, CLOCK_MONOTONIC, &deadline) == 0;
}

void Monitor::Announce() {
    pthread_cond_broadcast(&changed_);
}

} // namespace os
