#include "tools/uidriver/RemoteTool.h"

#include <vector>

#include <tlhelp32.h>

#include "app/Unit1.h"
#include "ui/win32/ControlIds.h"
#include "ui/win32/DisplayDpi.h"

namespace uidriver {

namespace {

constexpr DWORD kAllowedMs = 30000;  // for the tool to settle or to end
constexpr DWORD kPollMs = 10;        // between two looks at the tool
constexpr UINT kRoundTripMs = 10000; // for one message to be answered
constexpr int kMessageTextId = 0xFFFF;

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

std::u16string ClassOf(HWND window) {
    wchar_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    return std::u16string(reinterpret_cast<const char16_t *>(name), length > 0 ? length : 0);
}

struct BoxQuery {
    DWORD process;
    const std::set<HWND> *skip;
    HWND found;
};

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM param) {
    auto &query = *reinterpret_cast<BoxQuery *>(param);
    if (ProcessOf(window) != query.process || query.skip->count(window) ||
        ClassOf(window) != u"#32770" || !IsWindowVisible(window)) {
        return TRUE;
    }
    query.found = window;
    return FALSE;
}

struct ControlQuery {
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM param) {
    auto &query = *reinterpret_cast<ControlQuery *>(param);
    if (GetDlgCtrlID(window) == query.id) {
        query.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::u16string RemoteText(HWND window) {
    std::vector<wchar_t> text(4096, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kRoundTripMs, &copied)) {
        return u"";
    }
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()),
                          copied < text.size() ? copied : text.size() - 1);
}

LRESULT RemoteSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kRoundTripMs, &result);
    return static_cast<LRESULT>(result);
}

namespace {

bool EndsInTime(HANDLE process) {
    if (WaitForSingleObject(process, kAllowedMs) == WAIT_OBJECT_0) {
        return true;
    }
    TerminateProcess(process, 1);
    WaitForSingleObject(process, kAllowedMs);
    return false;
}

DWORD ExitCodeOf(HANDLE process) {
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    return code;
}

} // namespace

RemoteTool::~RemoteTool() {
    for (HANDLE process : {tool_, started_.hProcess}) {
        if (process && WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
            TerminateProcess(process, 1);
        }
    }
    if (tool_ && tool_ != started_.hProcess) {
        CloseHandle(tool_);
    }
    if (started_.hProcess) {
        CloseHandle(started_.hThread);
        CloseHandle(started_.hProcess);
    }
}

bool RemoteTool::Start(const std::u16string &executable, const std::u16string &folder) {
    executable_ = executable;
    std::u16string commandLine = u"\"" + executable + u"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(reinterpret_cast<const wchar_t *>(executable.c_str()),
                        reinterpret_cast<wchar_t *>(commandLine.data()), nullptr, nullptr, FALSE, 0,
                        nullptr, reinterpret_cast<const wchar_t *>(folder.c_str()), &startup,
                        &started_)) {
        return false;
    }
    tool_ = started_.hProcess;
    toolId_ = started_.dwProcessId;
    return true;
}

bool RemoteTool::StartVia(const std::u16string &commandLine, const std::u16string &folder,
                          const std::u16string &executable) {
    executable_ = executable;
    viaLauncher_ = true;
    std::u16string line = commandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(nullptr, reinterpret_cast<wchar_t *>(line.data()), nullptr, nullptr,
                          FALSE, CREATE_NO_WINDOW, nullptr,
                          reinterpret_cast<const wchar_t *>(folder.c_str()), &startup,
                          &started_) != 0;
}

// Before a launcher's tool has shown its window, the launcher's end is the end.
bool RemoteTool::Exited() const {
    return WaitForSingleObject(tool_ ? tool_ : started_.hProcess, 0) == WAIT_OBJECT_0;
}

// The launcher's child process that runs the tool's file: the tool may show a message box
// before any window of its own.
void RemoteTool::FindLaunchedTool() {
    const std::u16string file = executable_.substr(executable_.find_last_of(u"\\/") + 1);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !tool_;
         more = Process32NextW(snapshot, &entry)) {
        const std::u16string name = reinterpret_cast<const char16_t *>(entry.szExeFile);
        if (entry.th32ParentProcessID == started_.dwProcessId &&
            CompareStringOrdinal(reinterpret_cast<const wchar_t *>(name.c_str()), -1,
                                 reinterpret_cast<const wchar_t *>(file.c_str()), -1,
                                 TRUE) == CSTR_EQUAL) {
            toolId_ = entry.th32ProcessID;
            tool_ = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                                FALSE, toolId_);
        }
    }
    CloseHandle(snapshot);
}

void RemoteTool::FindForm() {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr,
                                   reinterpret_cast<const wchar_t *>(kAppTitle))) != nullptr) {
        if (ProcessOf(window) == toolId_) {
            form_ = window;
            return;
        }
    }
}

HWND RemoteTool::FindNewMessageBox() const {
    BoxQuery query{toolId_, &acknowledged_, nullptr};
    EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Posts the next settled marker after whatever was posted to the form before: the form has dealt
// with all of it once its window carries that number (ui/win32/ControlIds.h).
void RemoteTool::PostSettledMarker() {
    static const UINT marker = RegisterWindowMessageW(ui::win32::kSettledMarker);
    markerPosted_ = marker != 0 && PostMessageW(form_, marker, ++markerNumber_, 0);
}

bool RemoteTool::MarkerTaken() const {
    return !markerPosted_ ||
           GetPropW(form_, ui::win32::kSettledMarker) == reinterpret_cast<HANDLE>(markerNumber_);
}

ToolState RemoteTool::WaitSettled() {
    if (form_) {
        PostSettledMarker();
    }
    const ULONGLONG deadline = GetTickCount64() + kAllowedMs;
    while (GetTickCount64() < deadline) {
        if (Exited()) {
            return ToolState::Ended;
        }
        if (!tool_) {
            FindLaunchedTool();
        }
        if (tool_ && !form_) {
            FindForm();
        }
        box_ = FindNewMessageBox();
        if (box_) {
            return ToolState::MessageBox;
        }
        if (form_ && IsWindowVisible(form_) && !GetPropW(form_, ui::win32::kBusyProperty) &&
            MarkerTaken()) {
            return ToolState::Idle;
        }
        Sleep(kPollMs);
    }
    return ToolState::TimedOut;
}

// Sends the form `message` with a pointer to a copy of `data` as its lParam: the copy lies in the
// tool's own memory, where the form can read it, and is copied back into `data` afterwards for
// the form's answers. False when the message could not be delivered.
bool RemoteTool::SendWithData(UINT message, WPARAM wParam, void *data, std::size_t bytes,
                              DWORD_PTR &result) const {
    void *remote = VirtualAllocEx(tool_, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) {
        return false;
    }
    const bool delivered =
        WriteProcessMemory(tool_, remote, data, bytes, nullptr) &&
        SendMessageTimeoutW(form_, message, wParam, reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, kRoundTripMs, &result) != 0 &&
        ReadProcessMemory(tool_, remote, data, bytes, nullptr);
    VirtualFreeEx(tool_, remote, 0, MEM_RELEASE);
    return delivered;
}

// Asks the form, as the system does before it moves the window to a monitor of `dpi`, which size
// it will take there, proposing `size`; the answer, or nothing when the form leaves the size to
// the system's proposal.
std::optional<SIZE> RemoteTool::AskScaledSize(int dpi, SIZE size) const {
    DWORD_PTR answered = FALSE;
    const bool asked =
        SendWithData(WM_GETDPISCALEDSIZE, static_cast<WPARAM>(dpi), &size, sizeof size, answered);
    return asked && answered != FALSE ? std::optional<SIZE>(size) : std::nullopt;
}

bool RemoteTool::MoveToMonitorOfDpi(int dpi) {
    RECT at{};
    GetWindowRect(form_, &at);
    const int shownDpi = ui::win32::WindowDpi(form_);
    // The system proposes the window scaled as a whole, frame and all, and lets the window answer
    // with the size it will take.
    const SIZE proposed{MulDiv(at.right - at.left, dpi, shownDpi),
                        MulDiv(at.bottom - at.top, dpi, shownDpi)};
    scaledSizeAnswer_ = AskScaledSize(dpi, proposed);
    const SIZE size = scaledSizeAnswer_.value_or(proposed);
    RECT suggested{at.left, at.top, at.left + size.cx, at.top + size.cy};
    DWORD_PTR ignored = 0;
    return SendWithData(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), &suggested, sizeof suggested, ignored);
}

void RemoteTool::MoveFormTo(POINT at) {
    SetWindowPos(form_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    WaitSettled();
}

POINT RemoteTool::FormPosition() const {
    RECT at{};
    GetWindowRect(form_, &at);
    return {at.left, at.top};
}

std::u16string RemoteTool::MessageBoxText() const {
    HWND text = GetDlgItem(box_, kMessageTextId);
    return text ? RemoteText(text) : u"";
}

void RemoteTool::AcknowledgeMessageBox() {
    acknowledged_.insert(box_);
    PostMessageW(box_, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    box_ = nullptr;
}

HWND RemoteTool::FindControl(int id) const {
    ControlQuery query{id, nullptr};
    EnumChildWindows(form_, MatchControl, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

HWND RemoteTool::FocusedWindow() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(form_, nullptr);
    return thread && GetGUIThreadInfo(thread, &info) ? info.hwndFocus : nullptr;
}

// The focused window once one has it, or null after `waitMs`.
HWND RemoteTool::FocusWithin(DWORD waitMs) const {
    const ULONGLONG deadline = GetTickCount64() + waitMs;
    HWND focused = FocusedWindow();
    while (!focused && GetTickCount64() < deadline) {
        Sleep(kPollMs);
        focused = FocusedWindow();
    }
    return focused;
}

// Right after a message box has gone, the system gives the activation back to the form, and for
// that moment no window of the tool has the focus. Under Wine without a window manager the X
// server may also leave the focus on no window at all once the box's X window is gone; a drafter
// then clicks the dialog, and the form gives the focus back to the control it last put it on.
// The form is activated as that click does, so the focus read is the one the drafter would see.
HWND RemoteTool::SettledFocus() {
    constexpr DWORD kFocusMs = 1000;
    HWND focused = FocusWithin(kFocusMs);
    if (!focused && form_ && IsWindowVisible(form_)) {
        SetForegroundWindow(form_);
        WaitSettled();
        focused = FocusWithin(kFocusMs);
    }
    return focused;
}

bool RemoteTool::WaitForExit() {
    const bool toolEnded = !tool_ || EndsInTime(tool_);
    return EndsInTime(started_.hProcess) && toolEnded;
}

DWORD RemoteTool::ExitCode() const {
    const DWORD tool = tool_ ? ExitCodeOf(tool_) : 1;
    return tool != 0 ? tool : ExitCodeOf(started_.hProcess);
}

} // namespace uidriver
