// The monitor of os/Concurrency.h on POSIX: a mutex and a condition variable.

#include "os/Concurrency.h"

#include <condition_variable>
#include <mutex>

namespace os {

struct Monitor::State {
    std::mutex lock;
    std::condition_variable changed;
};

Monitor::Monitor() : state_(std::make_unique<State>()) {}
Monitor::~Monitor() = default;

void Monitor::Lock() {
    state_->lock.lock();
}

void Monitor::Unlock() {
    state_->lock.unlock();
}

void Monitor::Wait() {
    std::unique_lock<std::mutex> held(state_->lock, std::adopt_lock);
    state_->changed.wait(held);
    held.release(); // the caller still holds the lock
}

bool Monitor::WaitFor(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> held(state_->lock, std::adopt_lock);
    const bool announced = state_->changed.wait_for(held, bound) == std::cv_status::no_timeout;
    held.release(); // the caller still holds the lock
    return announced;
}

void Monitor::Announce() {
    state_->changed.notify_all();
}

} // namespace os
