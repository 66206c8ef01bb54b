// WorkerThread: a function on a thread of the platform's (os/Platform.h), joined before the object
// goes, or given up when it does not begin in time.

#include "os/Concurrency.h"
#include "os/Platform.h"

#include <new>

namespace os {

// What the owner and the thread share. The thread holds it too, so that a thread given up before
// it began finds it when it does begin, long after the owner has gone on.
struct WorkerThread::State {
    Monitor monitor;
    bool begun = false;   // the thread is running `run`
    bool givenUp = false; // the owner stopped waiting: the thread is to end at once
    std::function<void()> run;
    detail::Thread thread;

    // The thread's side: begins `run` unless it was given up meanwhile.
    static void Enter(void *argument) {
        const std::unique_ptr<std::shared_ptr<State>> held(
            static_cast<std::shared_ptr<State> *>(argument));
        State &state = **held;
        {
            MonitorLock lock(state.monitor);
            if (state.givenUp)
                return;
            state.begun = true;
            state.monitor.Announce();
        }
        state.run();
    }
};

WorkerThread::WorkerThread() = default;

WorkerThread::~WorkerThread() {
    Join();
}

bool WorkerThread::Start(std::function<void()> run) {
    return Begin(std::move(run), nullptr);
}

bool WorkerThread::StartWithin(std::function<void()> run, std::chrono::milliseconds bound) {
    return Begin(std::move(run), &bound);
}

bool WorkerThread::Begin(std::function<void()> run, const std::chrono::milliseconds *bound) {
    Join();
    try {
        auto state = std::make_shared<State>();
        state->run = std::move(run);
        auto threadsShare = std::make_unique<std::shared_ptr<State>>(state);
        state->thread = detail::StartThread(State::Enter, threadsShare.get());
        if (!state->thread)
            return false;
        threadsShare.release(); // the thread's now
        if (bound) {
            const auto deadline = std::chrono::steady_clock::now() + *bound;
            MonitorLock lock(state->monitor);
            while (!state->begun && std::chrono::steady_clock::now() < deadline)
                state->monitor.WaitFor(std::chrono::ceil<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now()));
            if (!state->begun) {
                state->givenUp = true;
                state->run = nullptr; // what it refers to is the caller's, who goes on without it
            }
        }
        if (state->givenUp) {
            detail::DetachThread(state->thread);
            return false;
        }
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
