// WorkerThread: a function on a thread of the platform's (os/Platform.h), joined before the object
// goes.

#include "os/Concurrency.h"
#include "os/Platform.h"

#include <new>

namespace os {

struct WorkerThread::State {
    std::function<void()> run;
    detail::Thread thread;
};

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() {
    Join();
}

bool WorkerThread::Start(std::function<void()> run) {
    // A second Start waits here until the earlier function has returned.
    Join();
    try {
        auto state = std::make_unique<State>();
        state->run = std::move(run);
        // The thread gets the State's bare address, which stays the same when state_ takes
        // ownership below, so the function may already be running by then.
        state->thread = detail::StartThread(
            [](void *argument) { static_cast<State *>(argument)->run(); }, state.get());
        if (!state->thread)
            return false;
        state_ = std::move(state);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

void WorkerThread::Join() noexcept {
    if (state_) {
        // The State holds the function being run, so it is freed only after the join.
        detail::JoinThread(state_->thread);
        state_.reset();
    }
}

} // namespace os
