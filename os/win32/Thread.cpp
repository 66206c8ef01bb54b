// The platform's part of os/Thread.h on Windows: a thread of the system's. A thread that has begun
// holds no reference to the module its code is in: it is joined before the object that started it
// goes, so a DLL that links the library is never unloaded under a thread of its own and need not
// pin itself. Only a thread given up before it began holds one, until it has ended: it may begin
// once the DLL's start-up is over, when the DLL could already be freeing.

#include "os/Thread.h"
#include "os/ThreadEntry.h"

#include <windows.h>

namespace os {

namespace {

DWORD WINAPI RunThread(void *thread) {
    ThreadEntry::Run(thread);
    return 0;
}

DWORD WINAPI RunBoundedThread(void *boundedStart) {
    ThreadEntry::RunIfNotGivenUp(boundedStart);
    return 0;
}

} // namespace

bool Thread::Launch(bool bounded, void *boundedStart) noexcept {
    handle_ = bounded ? CreateThread(nullptr, 0, RunBoundedThread, boundedStart, 0, nullptr)
                      : CreateThread(nullptr, 0, RunThread, this, 0, nullptr);
    return handle_ != nullptr;
}

void Thread::Detach() noexcept {
    CloseHandle(handle_);
    handle_ = nullptr;
}

void Thread::Join() noexcept {
    if (!started_)
        return;
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
    started_ = false;
}

namespace detail {

void *HoldThisModule() noexcept {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&RunBoundedThread), &module))
        return nullptr;
    return module;
}

void LetGoOfModule(void *module) noexcept {
    if (module)
        FreeLibrary(static_cast<HMODULE>(module));
}

void EndGivenUpThread(void *module) noexcept {
    if (module)
        FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

} // namespace detail

} // namespace os
