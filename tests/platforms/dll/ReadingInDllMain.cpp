// A DLL that reads a host's file in its DllMain, as another author's plug-in might at its start:
// the file named by the environment variable ZT47_DLL_READING, on two threads if it could (the
// two-stage size is lowered to nothing). Windows lets no new thread begin while DllMain runs, so
// the reading must go on on one thread rather than wait for its splitting thread.

#include <windows.h>

#include <string>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadStages.h"

namespace {

// The reading, kept for the test to look at and to free outside DllMain.
TJGdata *reading = nullptr;
bool whole = false;

void ReadTheNamedFile() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ZT47_DLL_READING", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    jww::SetTwoStageThreshold(0);
    reading = new (std::nothrow) TJGdata;
    if (reading)
        whole = reading->OpenTempFile(std::u16string(reinterpret_cast<const char16_t *>(path)));
}

} // namespace

// Whether the reading in DllMain was whole, and how many entities it read (-1: none was made).
extern "C" __declspec(dllexport) int ReadingEntities(int *readWhole) {
    *readWhole = whole ? 1 : 0;
    return reading ? reading->EntN : -1;
}

extern "C" __declspec(dllexport) void ReleaseReading() {
    delete reading;
    reading = nullptr;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        ReadTheNamedFile();
    return TRUE;
}
