// The thread of os/Thread.h on Windows: a thread of the system's, whose function and argument the
// Thread object holds. A thread that has begun holds no reference to the module its code is in:
// it is joined before the object that started it goes, so a DLL that links the library is never
// unloaded under a thread of its own and need not pin itself. Only a thread given up before it
// began (StartWithin) holds one, until it has ended.

#include "os/Thread.h"

#include <atomic>
#include <cstddef>

#include <windows.h>

namespace os {

namespace {

// A start with a bound on its beginning, in static storage: a thread given up may begin long
// after the Thread that started it has gone, and then finds here that it is to end at once.
enum Phase : int { kFree, kPending, kBegun, kGivenUp };

struct BoundedStart {
    std::atomic<int> phase{kFree};
    Thread *thread = nullptr; // while pending: the object whose function the thread is to run
    HMODULE module = nullptr; // the module of this code, kept loaded while the thread is pending
};

// More starts than this waiting at once find none free and start no thread.
constexpr std::size_t kBoundedStarts = 16;
constinit BoundedStart boundedStarts[kBoundedStarts];

BoundedStart *ClaimBoundedStart() {
    for (BoundedStart &start : boundedStarts) {
        int free = kFree;
        if (start.phase.compare_exchange_strong(free, kPending))
            return &start;
    }
    return nullptr;
}

} // namespace

struct ThreadEntry {
    static DWORD WINAPI Run(void *thread) {
        const Thread &self = *static_cast<Thread *>(thread);
        self.run_(self.argument_);
        return 0;
    }

    // The thread of a bounded start: runs its function unless it was given up meanwhile, and then
    // frees its start and lets go of the module as it ends.
    static DWORD WINAPI RunIfNotGivenUp(void *boundedStart) {
        BoundedStart &start = *static_cast<BoundedStart *>(boundedStart);
        Thread *thread = start.thread;
        HMODULE module = start.module;
        int pending = kPending;
        if (!start.phase.compare_exchange_strong(pending, kBegun)) {
            start.phase.store(kFree);
            FreeLibraryAndExitThread(module, 0);
        }
        return Run(thread); // the starter frees the start and the module reference
    }
};

bool Thread::Start(void (*run)(void *), void *argument) noexcept {
    Join();
    run_ = run;
    argument_ = argument;
    handle_ = CreateThread(nullptr, 0, ThreadEntry::Run, this, 0, nullptr);
    started_ = handle_ != nullptr;
    return started_;
}

bool Thread::StartWithin(void (*run)(void *), void *argument,
                         std::chrono::milliseconds bound) noexcept {
    Join();
    BoundedStart *start = ClaimBoundedStart();
    if (!start)
        return false;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&ThreadEntry::RunIfNotGivenUp), &module)) {
        start->phase.store(kFree);
        return false;
    }
    run_ = run;
    argument_ = argument;
    start->thread = this;
    start->module = module;
    HANDLE thread = CreateThread(nullptr, 0, ThreadEntry::RunIfNotGivenUp, start, 0, nullptr);
    if (!thread) {
        FreeLibrary(module);
        start->phase.store(kFree);
        return false;
    }
    // A thread begins within a moment unless the loader lock keeps it: a short pause between
    // looks costs nothing then.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (start->phase.load() == kPending && std::chrono::steady_clock::now() < deadline)
        Sleep(1);
    int pending = kPending;
    if (start->phase.compare_exchange_strong(pending, kGivenUp)) {
        CloseHandle(thread); // it ends by itself once it begins
        return false;
    }
    // It has begun, and has taken what it needs from the start.
    start->phase.store(kFree);
    FreeLibrary(module);
    handle_ = thread;
    started_ = true;
    return true;
}

void Thread::Join() noexcept {
    if (!started_)
        return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
    started_ = false;
}

} // namespace os
