// startup-bench RUNS PROGRAM_A FOLDER_A PROGRAM_B FOLDER_B
//
// Times each program from its start (in its folder, with no arguments) until its first visible
// top-level window, RUNS times, the two taking turns so that both see the same machine; closes the
// window with WM_CLOSE and waits for the program to end before the next start. Prints every time,
// then the median of each and the ratio of A's median to B's. Exit status 1 when a program could
// not be started or showed no window within 30 seconds.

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

// Milliseconds from the start to the first visible window; a negative number on failure.
double TimeStartUp(const std::wstring &program, const std::wstring &folder) {
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const LONGLONG start = Now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        return -1;
    }
    WindowQuery query{process.dwProcessId, nullptr};
    const ULONGLONG deadline = GetTickCount64() + kAllowedMs;
    while (!query.found && GetTickCount64() < deadline &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        EnumWindows(MatchVisible, reinterpret_cast<LPARAM>(&query));
    }
    const double milliseconds = 1000 * Seconds(Now() - start);
    if (query.found) {
        PostMessageW(query.found, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, kAllowedMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return query.found ? milliseconds : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Narrow(const std::wstring &text) {
    return std::string(text.begin(), text.end());
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    if (argc != 6 || _wtoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: startup-bench RUNS PROGRAM_A FOLDER_A PROGRAM_B FOLDER_B\n");
        return 2;
    }
    const int runs = _wtoi(argv[1]);
    const std::wstring programs[2] = {argv[2], argv[4]};
    const std::wstring folders[2] = {argv[3], argv[5]};
    std::vector<double> times[2];
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 2; ++which) {
            const double ms = TimeStartUp(programs[which], folders[which]);
            if (ms < 0) {
                std::fprintf(stderr, "startup-bench: %s showed no window\n",
                             Narrow(programs[which]).c_str());
                return 1;
            }
            times[which].push_back(ms);
            std::printf("run %d %c %.1f ms\n", run + 1, "AB"[which], ms);
        }
    }
    const double a = Median(times[0]);
    const double b = Median(times[1]);
    std::printf("median A %.1f ms (%s)\nmedian B %.1f ms (%s)\nratio A/B %.2f\n", a,
                Narrow(programs[0]).c_str(), b, Narrow(programs[1]).c_str(), a / b);
    return 0;
}
