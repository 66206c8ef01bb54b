#pragma once
// Two threads handing work to each other: a lock with a condition to wait on, and a thread that is
// joined. Built on the platform's own (os/posix, os/win32), so that the Windows build needs no
// threading run-time beside the system's.

#include <chrono>
#include <functional>
#include <memory>

namespace os {

// A lock and one condition: a thread holding the lock waits until another announces a change of
// what the lock guards.
class Monitor {
public:
    Monitor();
    ~Monitor();
    Monitor(const Monitor &) = delete;
    Monitor &operator=(const Monitor &) = delete;

    void Lock();
    void Unlock();
    // With the lock held: gives it up until a change is announced (or spuriously), and returns
    // with it held again. The caller checks its condition again.
    void Wait();
    // The same, at most for about `bound`; false when the time ran out.
    bool WaitFor(std::chrono::milliseconds bound);
    // Wakes every waiting thread.
    void Announce();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Holds the monitor's lock for its life.
class MonitorLock {
public:
    explicit MonitorLock(Monitor &monitor) : monitor_(monitor) { monitor_.Lock(); }
    ~MonitorLock() { monitor_.Unlock(); }
    MonitorLock(const MonitorLock &) = delete;
    MonitorLock &operator=(const MonitorLock &) = delete;

private:
    Monitor &monitor_;
};

// A function run on a thread of its own. The thread is joined by Join or at the latest by the
// destructor, so no thread outlives the object.
class WorkerThread {
public:
    WorkerThread();
    ~WorkerThread();
    WorkerThread(const WorkerThread &) = delete;
    WorkerThread &operator=(const WorkerThread &) = delete;

    // Starts `run` on a new thread; false, with nothing started, when none could be. `run` must
    // not throw.
    bool Start(std::function<void()> run);
    // The same, and waits until the thread has begun, at most for about `bound`. A thread that
    // has not begun by then is given up, and the result is false: `run` is never called (nothing
    // it refers to is touched) and the thread ends as soon as it begins. Windows lets no new
    // thread begin while the process's loader lock is held, as it is during a DLL's start-up
    // (DllMain and the DLL's static constructors), so a caller there would otherwise wait for
    // ever.
    bool StartWithin(std::function<void()> run, std::chrono::milliseconds bound);
    // Waits until the thread has ended; nothing when none runs.
    void Join() noexcept;

private:
    struct State;
    bool Begin(std::function<void()> run, const std::chrono::milliseconds *bound);
    // Shared with the thread, which may outlive the object once it was given up.
    std::shared_ptr<State> state_;
};

// How many processors this process may run on (at least 1).
unsigned ProcessorCount();

} // namespace os
