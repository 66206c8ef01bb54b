// The monitor of os/Monitor.h on POSIX: a mutex and a condition variable.

#include "os/Monitor.h"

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

void Monitor::Announce() {
    pthread_cond_broadcast(&changed_);
}

} // namespace os
