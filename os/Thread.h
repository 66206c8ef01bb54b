#pragma once
// A function run on a thread of its own, joined by Join or at the latest by the destructor, so that
// no thread outlives the object that started it. Built on the platform's own threads (os/posix,
// os/win32). A Thread is constant-initialised and starting one takes nothing from the heap: it
// keeps what the new thread is to run in itself, so it neither moves nor copies.

#include <chrono>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace os {

class Thread {
public:
    constexpr Thread() = default;
    ~Thread() { Join(); }
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;

    // Runs `run(argument)` on a new thread (after joining the one this object ran before); false,
    // with nothing started, when the system could start none. `run` must not throw.
    bool Start(void (*run)(void *), void *argument) noexcept;
    // Runs `callable()` on a new thread; the callable must live until the thread is joined.
    template <class Callable> bool Start(Callable &callable) noexcept {
        return Start(Call<Callable>, &callable);
    }

    // The same, and waits until the thread has begun, at most for about `bound`. A thread that has
    // not begun by then is given up, and the result is false: `run` is never called, nothing it
    // would touch is touched, and the thread ends as soon as it begins. Windows lets no new thread
    // begin while the process's loader lock is held, as it is during a DLL's start-up (its
    // DllMain and static constructors): a caller there that joined the thread would wait for
    // ever. A thread given up keeps the module it runs in (a DLL) loaded until it has ended; one
    // that has begun holds nothing of the module's. At most 16 starts may wait for their threads
    // at once, counting the ones given up that have not begun yet; the next finds none free and
    // starts nothing.
    bool StartWithin(void (*run)(void *), void *argument, std::chrono::milliseconds bound) noexcept;
    template <class Callable>
    bool StartWithin(Callable &callable, std::chrono::milliseconds bound) noexcept {
        return StartWithin(Call<Callable>, &callable, bound);
    }

    // Waits until the thread has ended; returns at once when none runs. Not from the thread
    // itself.
    void Join() noexcept;
    // True from a successful start until Join.
    bool Started() const { return started_; }

private:
    friend struct ThreadEntry; // where the new thread begins (os/Thread.cpp)

    template <class Callable> static void Call(void *callable) {
        (*static_cast<Callable *>(callable))();
    }

    // The platform's part (os/posix, os/win32): a new thread that calls ThreadEntry::Run with this
    // object, or, `bounded`, ThreadEntry::RunIfNotGivenUp with `boundedStart`; and letting a
    // thread given up run on to its end with no one to join it.
    bool Launch(bool bounded, void *boundedStart) noexcept;
    void Detach() noexcept;

#ifdef _WIN32
    void *handle_ = nullptr;
#else
    pthread_t handle_{};
#endif
    void (*run_)(void *) = nullptr;
    void *argument_ = nullptr;
    bool started_ = false;
};

// How many processors this process may run on (at least 1).
unsigned ProcessorCount();

} // namespace os
