/*
 * Runs child programs with redirected output and measures what this process itself uses, relying
 * on POSIX calls and the Linux /proc files. TimeCommand and CaptureCommand both start the child
 * with Spawn and collect it with Succeeded, giving an empty optional on failure.
 */
#include "bench/support/Process.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Starts the command with its standard output going to `outFd`; the child's id or -1.
pid_t Spawn(const std::vector<std::string> &argv, int outFd) {
    // The pointers borrow from argv, which must outlive the call and hold at least the program
    // name, since args[0] is what gets looked up.
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applied in the child only; its standard input and error stay those of this process.
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

double Seconds(const timeval &t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

// Waits for the child; true when it ended with status 0. `cpu` receives its user and system time.
bool Succeeded(pid_t pid, double *cpu = nullptr) {
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and gives the usage of that child alone, not a sum over earlier
    // ones.
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    if (cpu)
        *cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // A child ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<CommandTimes> TimeCommand(const std::vector<std::string> &argv) {
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull < 0)
        return std::nullopt;
    CommandTimes times;
    // Started after opening the null device but before the spawn, so the wall time includes
    // creating the process.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = Spawn(argv, devNull);
    close(devNull);
    if (pid < 0 || !Succeeded(pid, &times.cpu))
        return std::nullopt;
    times.real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return times;
}

std::optional<std::string> CaptureCommand(const std::vector<std::string> &argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    pid_t pid = Spawn(argv, pipeFds[1]);
    // With this copy of the write end open, the loop below would never see end of file.
    close(pipeFds[1]);
    std::string output;
    char chunk[4096];
    ssize_t got;
    // Reading comes before waiting: a child that fills the pipe blocks until someone reads, so
    // waiting first could hang.
    while (pid >= 0 && (got = read(pipeFds[0], chunk, sizeof chunk)) > 0)
        output.append(chunk, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    if (pid < 0 || !Succeeded(pid))
        return std::nullopt;
    return output;
}

// The high-water mark of this program's memory map (VmHWM). Unlike getrusage's ru_maxrss, which
// a process keeps across exec, it starts afresh in a newly executed program.
std::int64_t PeakResidentBytes() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long long kilobytes = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &kilobytes) == 1)
            break;
    std::fclose(status);
    return kilobytes * 1024;
}

double TouchFreshMemorySeconds(std::int64_t bytes) {
    if (bytes <= 0)
        return 0;
    const auto length = static_cast<std::size_t>(bytes);
    auto start = std::chrono::steady_clock::now();
    void *memory =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    // An anonymous mapping normally gets its pages on first touch, so one write per 4096 bytes
    // brings them in; volatile keeps the compiler from dropping the writes.
    auto *bytesOf = static_cast<volatile char *>(memory);
    for (std::size_t offset = 0; offset < length; offset += 4096)
        bytesOf[offset] = 1;
    // Taken before munmap, so releasing the memory is not timed.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    munmap(memory, length);
    return seconds;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string SelfPath() {
    char path[4096];
    // readlink adds no terminating null, so the string is built from the returned length; failure
    // gives an empty string.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}
