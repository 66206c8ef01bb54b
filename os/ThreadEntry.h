#pragma once
// Where a new thread of os/Thread.h begins, for the platform's part of it (os/posix, os/win32).
// Private to os/.

namespace os {

struct ThreadEntry {
    // A thread of Start: runs the function of the Thread `thread`.
    static void Run(void *thread);
    // A thread of StartWithin: runs the function of its start's Thread, unless the start was
    // given up before the thread began; then it frees the start and ends at once.
    static void RunIfNotGivenUp(void *boundedStart);
};

namespace detail {

// A reference to the module this code is in (Windows: the program or a DLL that links the
// library), which keeps it loaded; null where there is none to keep (POSIX), or it could not be
// taken.
void *HoldThisModule() noexcept;
void LetGoOfModule(void *module) noexcept;
// Ends the calling thread, a given-up one, letting go of `module` as it ends (Windows:
// FreeLibraryAndExitThread); returns where the thread can simply return (POSIX).
void EndGivenUpThread(void *module) noexcept;

} // namespace detail

} // namespace os
