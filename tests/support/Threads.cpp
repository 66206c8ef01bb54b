#include "tests/support/Threads.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <dirent.h>
#include <time.h>
#endif

namespace os_test {

#ifdef _WIN32

int ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int threads = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++threads;
    }
    CloseHandle(snapshot);
    return threads;
}

void PauseBriefly() {
    Sleep(1);
}

#else

int ThreadsOfThisProcess() {
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int threads = 0;
    while (const dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ++threads;
    }
    closedir(tasks);
    return threads;
}

void PauseBriefly() {
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
}

#endif

int ThreadsOnceSettledAt(int expected) {
    int threads = ThreadsOfThisProcess();
    for (int pause = 0; pause < 1000 && threads > expected; ++pause) {
        PauseBriefly();
        threads = ThreadsOfThisProcess();
    }
    return threads;
}

} // namespace os_test
