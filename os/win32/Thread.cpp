// The thread of os/Thread.h on Windows: a thread of the system's, whose function and argument the
// Thread object holds. It holds no reference to the module its code is in: the thread is joined
// before the object that started it goes, so a DLL that links the library is never unloaded under
// a thread of its own and need not pin itself.

#include "os/Thread.h"

#include <windows.h>

namespace os {

struct ThreadEntry {
    static DWORD WINAPI Run(void *thread) {
        const Thread &self = *static_cast<Thread *>(thread);
        self.run_(self.argument_);
        return 0;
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

void Thread::Join() noexcept {
    if (!started_)
        return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
    started_ = false;
}

} // namespace os
