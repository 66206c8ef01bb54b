// The platform's part of os/Thread.h on POSIX: a pthread. A thread always begins here, and no
// module needs keeping loaded for one.

#include "os/Thread.h"
#include "os/ThreadEntry.h"

namespace os {

namespace {

void *RunThread(void *thread) {
    ThreadEntry::Run(thread);
    return nullptr;
}

void *RunBoundedThread(void *boundedStart) {
    ThreadEntry::RunIfNotGivenUp(boundedStart);
    return nullptr;
}

} // namespace

bool Thread::Launch(bool bounded, void *boundedStart) noexcept {
    return bounded ? pthread_create(&handle_, nullptr, RunBoundedThread, boundedStart) == 0
                   : pthread_create(&handle_, nullptr, RunThread, this) == 0;
}

void Thread::Detach() noexcept {
    pthread_detach(handle_);
}

void Thread::Join() noexcept {
    if (!started_)
        return;
    pthread_join(handle_, nullptr);
    started_ = false;
}

namespace detail {

void *HoldThisModule() noexcept {
    return nullptr;
}

void LetGoOfModule(void *) noexcept {}

void EndGivenUpThread(void *) noexcept {}

} // namespace detail

} // namespace os
