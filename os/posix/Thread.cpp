// The thread of os/Thread.h on POSIX: a pthread, whose function and argument the Thread object
// holds.

#include "os/Thread.h"

namespace os {

struct ThreadEntry {
    static void *Run(void *thread) {
        const Thread &self = *static_cast<Thread *>(thread);
        self.run_(self.argument_);
        return nullptr;
    }
};

bool Thread::Start(void (*run)(void *), void *argument) noexcept {
    Join();
    run_ = run;
    argument_ = argument;
    started_ = pthread_create(&handle_, nullptr, ThreadEntry::Run, this) == 0;
    return started_;
}

bool Thread::StartWithin(void (*run)(void *), void *argument, std::chrono::milliseconds) noexcept {
    return Start(run, argument);
}

void Thread::Join() noexcept {
    if (!started_)
        return;
    pthread_join(handle_, nullptr);
    started_ = false;
}

} // namespace os
