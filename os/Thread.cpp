// The thread of os/Thread.h: what the platform's threads run, and the start with a bound on its
// beginning, whose bookkeeping lives in static storage so that a thread given up finds it when it
// begins, long after the Thread that started it has gone.

#include "os/Thread.h"

#include <atomic>
#include <cstddef>

#include "os/Monitor.h"
#include "os/ThreadEntry.h"

namespace os {

namespace {

enum Phase : int { kFree, kPending, kBegun, kGivenUp };

struct BoundedStart {
    std::atomic<int> phase{kFree};
    Thread *thread = nullptr; // while pending: the object whose function the thread is to run
    void *module = nullptr;   // the module kept loaded while the thread is pending
};

constexpr std::size_t kBoundedStarts = 16;
constinit BoundedStart boundedStarts[kBoundedStarts];
// Announces that a start's thread has begun.
constinit Monitor beginnings;

BoundedStart *ClaimBoundedStart() {
    for (BoundedStart &start : boundedStarts) {
        int free = kFree;
        if (start.phase.compare_exchange_strong(free, kPending))
            return &start;
    }
    return nullptr;
}

} // namespace

void ThreadEntry::Run(void *thread) {
    const Thread &self = *static_cast<Thread *>(thread);
    self.run_(self.argument_);
}

void ThreadEntry::RunIfNotGivenUp(void *boundedStart) {
    BoundedStart &start = *static_cast<BoundedStart *>(boundedStart);
    // Taken before the start may be freed: the starter does so once it sees the thread begun.
    Thread *thread = start.thread;
    void *module = start.module;
    int pending = kPending;
    if (!start.phase.compare_exchange_strong(pending, kBegun)) {
        start.phase.store(kFree);
        detail::EndGivenUpThread(module);
        return;
    }
    {
        MonitorLock held(beginnings);
        beginnings.Announce();
    }
    Run(thread);
}

bool Thread::Start(void (*run)(void *), void *argument) noexcept {
    Join();
    run_ = run;
    argument_ = argument;
    started_ = Launch(false, nullptr);
    return started_;
}

bool Thread::StartWithin(void (*run)(void *), void *argument,
                         std::chrono::milliseconds bound) noexcept {
    Join();
    BoundedStart *start = ClaimBoundedStart();
    if (!start)
        return false;
    run_ = run;
    argument_ = argument;
    start->thread = this;
    start->module = detail::HoldThisModule();
    if (!Launch(true, start)) {
        detail::LetGoOfModule(start->module);
        start->phase.store(kFree);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    {
        MonitorLock held(beginnings);
        for (auto now = std::chrono::steady_clock::now();
             start->phase.load() == kPending && now < deadline;
             now = std::chrono::steady_clock::now())
            beginnings.WaitFor(std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
    }
    int pending = kPending;
    if (start->phase.compare_exchange_strong(pending, kGivenUp)) {
        Detach(); // it frees the start and lets go of the module as it ends
        return false;
    }
    // It has begun, with what it needs from the start: runs like a thread of Start.
    void *module = start->module;
    start->phase.store(kFree);
    detail::LetGoOfModule(module);
    started_ = true;
    return true;
}

} // namespace os
