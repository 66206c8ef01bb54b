// A DLL that links the exchange library, as another author's plug-in would: it reads a host's file
// on as many threads as the library starts for a large one, and counts the threads that start and
// end in the process while it is loaded, so that a test can see that the reading's threads ran and
// ended before the reading returned, and that the DLL can be unloaded after it. When the
// environment names a file in ZT47_READ_AT_LOAD, it reads that file in its DllMain too, where
// Windows holds the loader lock and lets no new thread begin.

#include <cstdint>
#include <string>

#include <windows.h>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadStages.h"

namespace {

volatile LONG threadsStarted = 0;
volatile LONG threadsEnded = 0;
int entitiesReadAtLoad = 0;

// The file that ZT47_READ_AT_LOAD names, read on one thread (the reading's own helper may still
// want a thread of its own); its entities, or -1 when it was not read whole, or 0 without the name.
int ReadAtLoad() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"ZT47_READ_AT_LOAD", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 0;
    jww::SetTwoStageThreshold(UINT64_MAX);
    TJGdata g;
    return g.OpenTempFile(reinterpret_cast<const char16_t *>(path)) ? g.EntN : -1;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        entitiesReadAtLoad = ReadAtLoad();
    else if (reason == DLL_THREAD_ATTACH)
        InterlockedIncrement(&threadsStarted);
    else if (reason == DLL_THREAD_DETACH)
        InterlockedIncrement(&threadsEnded);
    return TRUE;
}

// Reads the host's file `path` into an object of its own, on two threads however many processors
// there are; the number of entities read, or -1 when the reading was not whole.
extern "C" __declspec(dllexport) int ReadHostFile(const wchar_t *path) {
    jww::SetTwoStageThreshold(0);
    TJGdata g;
    const std::u16string file(reinterpret_cast<const char16_t *>(path));
    return g.OpenTempFile(file) ? g.EntN : -1;
}

// What the reading in DllMain read: see ReadAtLoad.
extern "C" __declspec(dllexport) int EntitiesReadAtLoad() {
    return entitiesReadAtLoad;
}

// The threads of the process that started, and that ended, since the DLL was loaded.
extern "C" __declspec(dllexport) int ThreadsStarted() {
    return threadsStarted;
}
extern "C" __declspec(dllexport) int ThreadsEnded() {
    return threadsEnded;
}
