// startup-bench RUNS PROGRAM FOLDER PROGRAM FOLDER [PROGRAM FOLDER]...
//
// Starts each program once untimed, then times each program from its start (in its folder, with
// no arguments) until its first visible top-level window, RUNS times, the programs taking turns so
// that all see the same machine; closes the window with WM_CLOSE and waits for the program to end
// before the next start. Prints every time, then the median of each and the ratio of the first
// program's median to each other's. Exit status 1 when a program could not be started or showed no
// window within 30 seconds (in the untimed start: twice), with how it ended.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace {

constexpr DWORD kAllowedMs = 30000;

struct WindowQuery {
    DWORD process;
    HWND found;
};

BOOL CALLBACK MatchVisible(HWND window, LPARAM param) {
    auto &query = *reinterpret_cast<WindowQuery *>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == query.process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

double Seconds(LONGLONG ticks) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// One start: milliseconds to the first visible window, or how the program ended without one.
struct StartUp {
    double ms = -1;       // negative: no window was seen
    bool started = false; // the process was created
    bool ended = false;   // it ended before a window was seen
    DWORD exitCode = 0;   // when it ended
};

StartUp TimeStartUp(const std::wstring &program, const std::wstring &folder) {
    StartUp result;
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const LONGLONG start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        return result;
    }
    result.started = true;
    WindowQuery query{process.dwProcessId, nullptr};
    const ULONGLONG deadline = GetTickCount64() + kAllowedMs;
    while (!query.found && GetTickCount64() < deadline &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(MatchVisible, reinterpret_cast<LPARAM>(&query));
    }
    const double milliseconds = 1000 * Seconds(Now() - start);
    if (query.found) {
        result.ms = milliseconds;
        PostMessageW(query.found, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, kAllowedMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    } else if (!query.found) {
        result.ended = true;
        GetExitCodeProcess(process.hProcess, &result.exitCode);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

// Why a start gave no time.
std::string Failure(const StartUp &start) {
    if (!start.started) {
        return "could not be started";
    }
    if (start.ended) {
        char text[80];
        std::snprintf(text, sizeof text, "ended with exit code 0x%lx before it showed a window",
                      static_cast<unsigned long>(start.exitCode));
        return text;
    }
    return "showed no window within 30 s";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Narrow(const std::wstring &text) {
    return std::string(text.begin(), text.end());
}

// The program's file name, for the figures.
std::string NameOf(const std::wstring &program) {
    return Narrow(program.substr(program.find_last_of(L"\\/") + 1));
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc < 6 || argc % 2 != 0 || _wtoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: startup-bench RUNS PROGRAM FOLDER PROGRAM FOLDER "
                             "[PROGRAM FOLDER]...\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    std::vector<std::wstring> programs, folders;
    for (int i = 2; i < argc; i += 2) {
        programs.push_back(argv[i]);
        folders.push_back(argv[i + 1]);
    }
    // One start of each, not timed: the first window of a fresh session pays for what the
    // session sets up once (the desktop, the font cache). Once, a first start under Wine ended
    // without a window; such a start is said, with how it ended, and tried once more.
    for (std::size_t which = 0; which < programs.size(); ++which) {
        for (int attempt = 1;; ++attempt) {
            const StartUp start = TimeStartUp(programs[which], folders[which]);
            if (start.ms >= 0) {
                break;
            }
            std::fprintf(stderr, "startup-bench: warm-up: %s %s\n", Narrow(programs[which]).c_str(),
                         Failure(start).c_str());
            if (attempt == 2) {
                return 1;
            }
        }
    }
    std::vector<std::vector<double>> times(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t which = 0; which < programs.size(); ++which) {
            const StartUp start = TimeStartUp(programs[which], folders[which]);
            const double ms = start.ms;
            if (ms < 0) {
                std::fprintf(stderr, "startup-bench: %s %s\n", Narrow(programs[which]).c_str(),
                             Failure(start).c_str());
                return 1;
            }
            times[which].push_back(ms);
            std::printf("run %d %s %.1f ms\n", run + 1, NameOf(programs[which]).c_str(), ms);
        }
    }
    std::vector<double> medians;
    for (std::size_t which = 0; which < programs.size(); ++which) {
        medians.push_back(Median(times[which]));
        std::printf("median %.1f ms %s\n", medians.back(), NameOf(programs[which]).c_str());
    }
    for (std::size_t which = 1; which < programs.size(); ++which) {
        std::printf("ratio %s / %s %.2f\n", NameOf(programs[0]).c_str(),
                    NameOf(programs[which]).c_str(), medians[0] / medians[which]);
    }
    return 0;
}
