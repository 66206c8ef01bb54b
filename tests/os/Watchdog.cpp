/*
 * Ends the process with status 1 when a guarded step outlasts its bound. The constructor starts a
 * thread that sleeps until the destructor signals it or the time runs out; only the latter reaches
 * GiveUp. Both platform variants share a heap-held State between the two threads, and the
 * destructor joins before that State is freed.
 */
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace os_test {
namespace {

[[noreturn]] void GiveUp(const std::string &what, int seconds) {
    std::fprintf(stderr, "FAILED: %s did not come back within %d s\n", what.c_str(), seconds);
    std::fflush(stderr);
#ifdef _WIN32
    // An exit would wait for the loader lock, which the step that hung may hold (a DllMain).
    TerminateProcess(GetCurrentProcess(), 1);
#endif
    std::_Exit(1);
}

} // namespace

#ifdef _WIN32

// The win32 thread model of MinGW-w64 has no std::thread: a thread of the system's waits on an
// event that the destructor sets.
struct Watchdog::State {
    std::string what;
    int seconds = 0;
    HANDLE done = nullptr;
    HANDLE thread = nullptr;

    static DWORD WINAPI Watch(void *self) {
        const State &state = *static_cast<State *>(self);
        // The bound is in milliseconds here: 60 seconds become 60000.
        if (WaitForSingleObject(state.done, static_cast<DWORD>(state.seconds) * 1000) ==
            WAIT_TIMEOUT) {
            GiveUp(state.what, state.seconds);
        }
        return 0;
    }
};

Watchdog::Watchdog(std::string what, int seconds) : state_(std::make_unique<State>()) {
    // Filled in before CreateThread, since the new thread reads these fields without a lock.
    state_->what = std::move(what);
    state_->seconds = seconds;
    state_->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    state_->thread = CreateThread(nullptr, 0, State::Watch, state_.get(), 0, nullptr);
    if (!state_->done || !state_->thread)
        std::abort();
}

Watchdog::~Watchdog() {
    SetEvent(state_->done);
    WaitForSingleObject(state_->thread, INFINITE);
    CloseHandle(state_->thread);
    CloseHandle(state_->done);
}

#else

struct Watchdog::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread thread;
};

Watchdog::Watchdog(std::string what, int seconds) : state_(std::make_unique<State>()) {
    state_->thread = std::thread([state = state_.get(), what = std::move(what), seconds] {
        std::unique_lock lock(state->mutex);
        // The predicate is tested before the first sleep, so a destructor that ran before this
        // thread began is still noticed, and a spurious wake-up does not end the wait.
        if (!state->changed.wait_for(lock, std::chrono::seconds(seconds),
                                     [state] { return state->done; })) {
            GiveUp(what, seconds);
        }
    });
}

Watchdog::~Watchdog() {
    {
        // Released before the join: the watching thread must take the mutex again to leave its
        // wait.
        const std::lock_guard lock(state_->mutex);
        state_->done = true;
    }
    state_->changed.notify_one();
    state_->thread.join();
}

#endif

} // namespace os_test
