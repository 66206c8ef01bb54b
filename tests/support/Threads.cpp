#include "tests/support/Threads.h"

#include "os/SanitizerBuild.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>
#else
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <pthread.h>
#include <string>
#include <time.h>
#endif

namespace os_test {

#ifdef _WIN32

namespace {

// GoogleTest keeps what SCOPED_TRACE records for each thread, and on Windows it starts a thread of
// its own to watch each thread that first records something there. The main thread records once
// as the program starts, so that its watcher runs before any test counts the threads.
const bool kMainThreadWatched = [] {
    const testing::ScopedTrace trace(__FILE__, __LINE__, "the main thread's watcher");
    return true;
}();

} // namespace

int ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int threads = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is filled in.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        // The snapshot covers the threads of the whole system, whatever process id it is given.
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

namespace {

#ifdef ZT47_THREAD_SANITIZER
// ThreadSanitizer starts a thread of its own when the program starts its first thread. One thread
// started and joined as the program starts brings it in before any test counts the threads, so
// that a test run alone (or first) does not count it as one of the threads it started.
void *DoNothing(void *) {
    return nullptr;
}
[[maybe_unused]] const bool kSanitizerThreadStarted = [] {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, DoNothing, nullptr) == 0)
        pthread_join(thread, nullptr);
    return true;
}();
#endif

// The kernel's flag of a task that has begun to end (PF_EXITING, include/linux/sched.h): it is
// set as the thread's end begins, before pthread_join is woken, and a thread never loses it.
constexpr unsigned long kExiting = 0x4;

// True when the thread `task` of this process has begun to end, or is gone already. Its stat
// line: "TID (NAME) STATE PPID PGRP SESSION TTY TPGID FLAGS ...", where NAME may hold anything.
bool Ending(const char *task) {
    const std::string path = std::string("/proc/self/task/") + task + "/stat";
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (!file)
        return true;
    char line[512];
    const std::size_t n = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[n] = '\0';
    const char *afterName = std::strrchr(line, ')');
    char state = 0;
    int parent = 0, group = 0, session = 0, terminal = 0, terminalGroup = 0;
    unsigned long flags = 0;
    // A task that the kernel is releasing may still be listed, and opened, while its stat reads
    // as nothing: it is gone (counting it made a count just after a join one too many, about
    // once in 200,000 joins on a busy machine).
    if (!afterName || std::sscanf(afterName + 1, " %c %d %d %d %d %d %lu", &state, &parent, &group,
                                  &session, &terminal, &terminalGroup, &flags) != 7)
        return true;
    return (flags & kExiting) != 0;
}

} // namespace

int ThreadsOfThisProcess() {
    DIR *tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int threads = 0;
    while (const dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] != '.' && !Ending(entry->d_name))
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

} // namespace os_test
