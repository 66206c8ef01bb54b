// uidriver [--via COMMAND] [--tool FILE] [--hold NAME none|read-write start|ok|temporary:MS]
//          [--drag X Y] DIR SCRIPT
// uidriver --layout DIR
// uidriver --layout-at DPI DIR
// uidriver --keys DIR
//
// Drives the real tool: starts DIR\zt47.exe (or, with --via, the command line COMMAND in DIR, as
// the host runs the tool's batch file, e.g. "cmd /c zt47.bat"; --tool names the program that the
// command starts when it is not zt47.exe), waits for its dialog, applies the dialog script
// (the actions and value rules of zt47-run) to the real controls, prints every message box and
// the focus after each OK check exactly as zt47-run does, closes with Cancel when the script
// leaves the dialog open, and waits for the tool to end.
// With --hold the driver holds the file NAME of DIR open, as another program would, with no
// sharing or sharing reading and writing but not deletion, from before the tool starts or from
// just before the first OK, until the tool has ended; with temporary:MS it holds the temporary
// file of the tool's save of NAME instead, with that sharing, for MS milliseconds from when it
// shows (FileHold.h: TemporaryHold), and the run fails when it never showed.
// With --drag the dialog is moved to X, Y on the screen once it shows, as the user drags it, and
// must stay there through every action of the script while it is open (the run fails otherwise).
// With --layout-at the dialog is first told that its window went to a monitor of DPI (as the
// system tells it, with the rectangle it suggests), and is then compared at that dpi.
// With --layout it compares the shown dialog with the form model shown headless on the same
// files (LayoutCheck.h); with --keys it checks the dialog keyboard (KeyCheck.h). Both print each
// difference and a count, and leave the files as they were.
// Exit status 0 when the tool closed and ended normally (and the checks found no difference),
// 1 when it did not answer, did not end, failed or differed, 2 for a usage or script error.

#include <exception>
#include <optional>
#include <string>

#include <windows.h>

#include "app/Unit1.h"
#include "os/TextFile.h"
#include "render/ExtentCanvas.h"
#include "render/Scene.h"
#include "tools/uidriver/CheckTally.h"
#include "tools/uidriver/Driver.h"
#include "tools/uidriver/FileHold.h"
#include "tools/uidriver/FolderCopy.h"
#include "tools/uidriver/KeyCheck.h"
#include "tools/uidriver/LayoutCheck.h"
#include "tools/uidriver/RemoteTool.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/Script.h"

using uidriver::RemoteTool;

namespace {

constexpr int kToolFailed = 1;
constexpr int kUsageError = 2;

int Fail(int status, const std::string &why) {
    const std::string line = "uidriver: " + why + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()),
              &written, nullptr);
    return status;
}

std::u16string FromWide(const wchar_t *text) {
    return reinterpret_cast<const char16_t *>(text);
}

bool ReadFileBytes(const std::u16string &path, std::string &bytes) {
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.c_str()), GENERIC_READ,
                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    char chunk[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0) {
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    return ok;
}

std::u16string WithSeparator(std::u16string folder) {
    if (folder.empty() || (folder.back() != u'\\' && folder.back() != u'/')) {
        folder += u'\\';
    }
    return folder;
}

int Finish(RemoteTool &tool, uidriver::Driver &driver, bool answering);

// How to run the tool on a script.
struct RunRequest {
    std::u16string folder, script;
    std::u16string launcher;           // a command line that starts the tool; empty: DIR\TOOL
    std::u16string tool = u"zt47.exe"; // the tool's file in DIR
    uidriver::HoldRequest hold;
    std::optional<POINT> drag; // where the dialog is dragged to once it shows
};

bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

std::string PointText(POINT point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

int Run(const RunRequest &request) {
    const std::u16string &scriptPath = request.script;
    const std::u16string &launcher = request.launcher;
    std::string script;
    if (!ReadFileBytes(scriptPath, script)) {
        return Fail(kUsageError, "cannot read the script " + os::Utf16ToUtf8(scriptPath));
    }
    ui::HeadlessBackend unused;
    const TForm1 model(unused, [] { return std::u16string(); });
    const ui::ParsedScript parsed = ui::ParseScript(script, model);
    if (!parsed.ok) {
        return Fail(kUsageError, parsed.error);
    }

    const std::u16string folder = WithSeparator(request.folder);
    uidriver::FileHold held;
    const std::u16string heldPath = folder + request.hold.name;
    if (!request.hold.name.empty() && request.hold.fromStart &&
        !held.Open(heldPath, request.hold.sharing)) {
        return Fail(kUsageError, "cannot hold " + os::Utf16ToUtf8(heldPath));
    }
    RemoteTool tool;
    const std::u16string executable = folder + request.tool;
    const bool started = launcher.empty() ? tool.Start(executable, folder)
                                          : tool.StartVia(launcher, folder, executable);
    if (!started) {
        return Fail(kUsageError,
                    "cannot start " + os::Utf16ToUtf8(launcher.empty() ? executable : launcher));
    }
    uidriver::Driver driver(tool, model);
    bool heldInTime = true;
    uidriver::TemporaryHold temporary(folder, request.hold);
    if (request.hold.temporaryMs >= 0) {
        driver.BeforeFirstOk([&] { heldInTime = temporary.Start(); });
    } else if (!request.hold.name.empty() && !request.hold.fromStart) {
        driver.BeforeFirstOk([&] { heldInTime = held.Open(heldPath, request.hold.sharing); });
    }
    bool answering = driver.WaitForDialog();
    if (answering && request.drag) {
        tool.MoveFormTo(*request.drag);
    }
    std::string moved; // where a dragged dialog went of itself, and after which action
    for (const ui::ScriptAction &action : parsed.actions) {
        answering = answering && driver.Apply(action);
        if (answering && request.drag && driver.IsOpen() && moved.empty() &&
            !SamePoint(tool.FormPosition(), *request.drag)) {
            moved = PointText(tool.FormPosition()) + " after line " + std::to_string(action.line) +
                    " of the script";
        }
    }
    const int status = Finish(tool, driver, answering);
    if (!moved.empty()) {
        return Fail(kToolFailed,
                    "the dialog dragged to " + PointText(*request.drag) + " moved to " + moved);
    }
    if (!heldInTime) {
        return Fail(kToolFailed, "cannot hold " + os::Utf16ToUtf8(heldPath));
    }
    if (request.hold.temporaryMs >= 0 && !temporary.Finish()) {
        return Fail(kToolFailed, "the temporary file of " + os::Utf16ToUtf8(heldPath) +
                                     " was never seen to hold");
    }
    return status;
}

// The colour of the new dimension in the preview panel, when the dialog shown on these files
// draws one there.
std::optional<ui::TColor> DimensionColour(const TForm1 &form) {
    render::ExtentCanvas measured;
    form.PaintPreview(measured);
    if (!form.JG || measured.Of(render::kAnswerLayer).Empty()) {
        return std::nullopt;
    }
    return form.JG->GetColorDisp(form.JG->CurCol);
}

// `movedToDpi`: 0 to check the dialog as it shows, or the dpi of a monitor it is moved to first.
int CheckLayoutOf(const std::u16string &folderArgument, int movedToDpi) {
    const std::u16string folder = WithSeparator(folderArgument);
    // The model is shown on copies of the files, so that the tool finds its folder untouched.
    const uidriver::FolderCopy copy(folder);
    if (copy.Path().empty()) {
        return Fail(kUsageError, "cannot copy the files of " + os::Utf16ToUtf8(folder));
    }
    ui::HeadlessBackend headless;
    TForm1 expected(headless, [&copy] { return copy.Path(); });
    expected.Show();
    expected.Shown();
    if (expected.IsClosed()) {
        return Fail(kUsageError,
                    "the dialog does not stay open with the files in " + os::Utf16ToUtf8(folder));
    }
    RemoteTool tool;
    if (!tool.Start(folder + u"zt47.exe", folder)) {
        return Fail(kUsageError, "cannot start " + os::Utf16ToUtf8(folder) + "zt47.exe");
    }
    uidriver::Driver driver(tool, expected);
    if (!driver.WaitForDialog()) {
        return Fail(kToolFailed, "the dialog did not show");
    }
    if (movedToDpi > 0 && (!tool.MoveToMonitorOfDpi(movedToDpi) || !driver.WaitForDialog())) {
        return Fail(kToolFailed, "the dialog did not take the new dpi");
    }
    uidriver::CheckTally tally("layout");
    uidriver::CheckLayout(tool, expected, tally, movedToDpi, DimensionColour(expected));
    const bool same = tally.Summarise();
    const int status = Finish(tool, driver, true);
    return status != 0 ? status : (same ? 0 : kToolFailed);
}

int CheckKeysOf(const std::u16string &folderArgument) {
    uidriver::CheckTally tally("keys");
    if (!uidriver::CheckKeys(WithSeparator(folderArgument), tally)) {
        return Fail(kToolFailed, "the tool stopped answering");
    }
    return tally.Summarise() ? 0 : kToolFailed;
}

// Closes a dialog still open with Cancel and waits for the tool to end.
int Finish(RemoteTool &tool, uidriver::Driver &driver, bool answering) {
    answering = answering && driver.CloseIfOpen();
    if (!answering) {
        return Fail(kToolFailed, "the tool stopped answering");
    }
    if (!tool.WaitForExit()) {
        return Fail(kToolFailed, "the tool did not end");
    }
    if (tool.ExitCode() != 0) {
        return Fail(kToolFailed, "the tool ended with status " + std::to_string(tool.ExitCode()));
    }
    return 0;
}

// Reads the options of a run and its DIR SCRIPT; false when they are not that.
bool ParseRun(int argc, wchar_t **argv, RunRequest &request) {
    int i = 1;
    for (; i < argc - 2; ++i) {
        const std::u16string option = FromWide(argv[i]);
        if (option == u"--via" && i + 1 < argc - 2) {
            request.launcher = FromWide(argv[++i]);
        } else if (option == u"--tool" && i + 1 < argc - 2) {
            request.tool = FromWide(argv[++i]);
        } else if (option == u"--drag" && i + 2 < argc - 2) {
            request.drag = POINT{_wtoi(argv[i + 1]), _wtoi(argv[i + 2])};
            i += 2;
        } else if (option == u"--hold" && i + 3 < argc - 2) {
            if (!uidriver::ParseHold(FromWide(argv[i + 1]), FromWide(argv[i + 2]),
                                     FromWide(argv[i + 3]), request.hold)) {
                return false;
            }
            i += 3;
        } else {
            return false;
        }
    }
    if (i != argc - 2) {
        return false;
    }
    request.folder = FromWide(argv[i]);
    request.script = FromWide(argv[i + 1]);
    return true;
}

int Dispatch(int argc, wchar_t **argv) {
    if (argc == 3 && FromWide(argv[1]) == u"--layout") {
        return CheckLayoutOf(FromWide(argv[2]), 0);
    }
    if (argc == 4 && FromWide(argv[1]) == u"--layout-at" && _wtoi(argv[2]) > 0) {
        return CheckLayoutOf(FromWide(argv[3]), _wtoi(argv[2]));
    }
    if (argc == 3 && FromWide(argv[1]) == u"--keys") {
        return CheckKeysOf(FromWide(argv[2]));
    }
    RunRequest request;
    if (!ParseRun(argc, argv, request)) {
        return Fail(kUsageError,
                    "usage: uidriver [--via COMMAND] [--tool FILE] "
                    "[--hold NAME none|read-write start|ok|temporary:MS] [--drag X Y] DIR SCRIPT | "
                    "uidriver --layout|--keys DIR | uidriver --layout-at DPI DIR");
    }
    return Run(request);
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    try {
        return Dispatch(argc, argv);
    } catch (const std::exception &e) {
        return Fail(kToolFailed, e.what());
    }
}
