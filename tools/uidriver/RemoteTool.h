#pragma once
// The tool as seen from another process: its process, its form window, its controls by control
// identifier, its message boxes, and waiting until it has dealt with what was sent to it.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <windows.h>

namespace uidriver {

enum class ToolState {
    Ended,      // the process has ended
    MessageBox, // one of its message boxes is up and not yet acknowledged
    Idle,       // its form is shown and no event of it is running
    TimedOut,   // none of these within the time allowed
};

class RemoteTool {
public:
    RemoteTool() = default;
    RemoteTool(const RemoteTool &) = delete;
    RemoteTool &operator=(const RemoteTool &) = delete;
    ~RemoteTool(); // ends a tool still running

    // Starts `executable` with `folder` as its current folder and no arguments.
    bool Start(const std::u16string &executable, const std::u16string &folder);
    // Starts `commandLine` in `folder` as the host does with the tool's batch file: the launcher
    // (such as "cmd /c zt47.bat") starts the tool in turn, which is then the process whose window
    // bears the tool's title. `executable` names the tool's file, for reading its resources.
    bool StartVia(const std::u16string &commandLine, const std::u16string &folder,
                  const std::u16string &executable);

    // Waits until the tool has dealt with every message sent or posted to it so far and reports
    // how it stands. A message box is reported until it is acknowledged.
    ToolState WaitSettled();

    // The text of the message box that WaitSettled reported; acknowledging presses its OK.
    std::u16string MessageBoxText() const;
    void AcknowledgeMessageBox();

    // Tells the form, as the system does, that its window went to a monitor of `dpi`: asks it
    // which size it takes there (WM_GETDPISCALEDSIZE, proposing the window scaled as a whole),
    // then suggests the window's rectangle there with the same left and top and that size.
    // False when the message could not be delivered.
    bool MoveToMonitorOfDpi(int dpi);
    // The size the form answered in the last move to another dpi; nothing when it did not answer.
    const std::optional<SIZE> &ScaledSizeAnswer() const { return scaledSizeAnswer_; }

    // Moves the form's window to `at` on the screen, as the user drags it, and waits until the
    // tool has dealt with that.
    void MoveFormTo(POINT at);
    // Where the form's window stands on the screen.
    POINT FormPosition() const;

    HWND Form() const { return form_; }
    const std::u16string &Executable() const { return executable_; }
    // The window with this control identifier anywhere in the form; null when there is none.
    HWND FindControl(int id) const;
    // The window that has the keyboard focus in the tool's thread; null when none has.
    HWND FocusedWindow() const;
    // The same once the focus has settled after a message box: null only when no window of the
    // tool takes the focus within a moment, nor when the form is activated again.
    HWND SettledFocus();

    // Waits for the tool, and the launcher that started it, to end; false when one had to be
    // ended after the time allowed.
    bool WaitForExit();
    // The tool's exit code; with a launcher, the launcher's too must be 0 for this to be 0.
    DWORD ExitCode() const;

private:
    HWND FocusWithin(DWORD waitMs) const;
    bool Exited() const;
    void FindLaunchedTool();
    void FindForm();
    HWND FindNewMessageBox() const;
    void PostSettledMarker();
    bool MarkerTaken() const;
    bool SendWithData(UINT message, WPARAM wParam, void *data, std::size_t bytes,
                      DWORD_PTR &result) const;
    std::optional<SIZE> AskScaledSize(int dpi, SIZE size) const;

    std::u16string executable_;
    PROCESS_INFORMATION started_{}; // the tool itself, or its launcher
    HANDLE tool_ = nullptr;         // the tool's process: started_'s, or found by its window
    DWORD toolId_ = 0;
    bool viaLauncher_ = false;
    HWND form_ = nullptr;
    HWND box_ = nullptr;
    std::uintptr_t markerNumber_ = 0;
    bool markerPosted_ = false;
    std::set<HWND> acknowledged_;
    std::optional<SIZE> scaledSizeAnswer_;
};

// A window's text read by WM_GETTEXT, which also works on another process's edit controls.
std::u16string RemoteText(HWND window);

// Sends a message to a window of the tool and returns its answer; 0 when the tool did not answer
// in time.
LRESULT RemoteSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace uidriver
