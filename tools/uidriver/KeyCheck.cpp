#include "tools/uidriver/KeyCheck.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <windows.h>

#include "app/Unit1.h"
#include "os/TextFile.h"
#include "tools/uidriver/ControlMap.h"
#include "tools/uidriver/Driver.h"
#include "tools/uidriver/RemoteTool.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/Script.h"

namespace uidriver {

namespace {

constexpr LPARAM kAltDown = 1 << 29; // the context bit of a character typed with Alt

struct KeyCase {
    const char16_t *name;
    const char *setup;            // script lines applied before the key
    const char16_t *clickedFirst; // a control clicked before the key; empty for none
    UINT message;
    WPARAM key;
    LPARAM flags;
    const char *actsAs; // the script action the key must act like
};

const KeyCase kCases[] = {
    {u"Esc", "Edit2=changed\n", u"", WM_KEYDOWN, VK_ESCAPE, 0, "Cancel"},
    {u"Alt+N", "", u"", WM_SYSCHAR, 'n', kAltDown, "Cancel"},
    {u"Enter", "ComboBox1=-1\n", u"", WM_KEYDOWN, VK_RETURN, 0, "OK"},
    {u"Alt+Y", "ComboBox2=-1\n", u"", WM_SYSCHAR, 'y', kAltDown, "OK"},
    {u"Enter in the notes", "Edit8=180\n", u"Memo1", WM_KEYDOWN, VK_RETURN, 0, "OK"},
    {u"Esc in the notes", "", u"Memo1", WM_KEYDOWN, VK_ESCAPE, 0, "Cancel"},
};

// What a run printed, one "label: text" entry per line, and whether the form stayed open.
struct Outcome {
    std::u16string lines;
    bool open = false;
};

void AddLine(Outcome &outcome, std::string_view label, const std::u16string &text) {
    outcome.lines += os::Utf8ToUtf16(label) + u": " + text + u"; ";
}

// The headless form given the setup and then the action the key stands for.
Outcome Expected(const std::u16string &folder, const KeyCase &keyCase) {
    ui::HeadlessBackend backend;
    TForm1 form(backend, [folder] { return folder; });
    const ui::ParsedScript script =
        ui::ParseScript(std::string(keyCase.setup) + keyCase.actsAs + "\n", form);
    form.Show();
    form.Shown();
    for (const ui::ScriptAction &action : script.actions) {
        ui::ApplyAction(form, action);
    }
    Outcome outcome;
    for (const ui::UiEvent &event : backend.Events) {
        if (event.Kind == ui::UiEventKind::Message || event.Kind == ui::UiEventKind::Confirmation) {
            AddLine(outcome, "message", event.Text);
        } else if (event.Kind == ui::UiEventKind::Focus) {
            AddLine(outcome, "focus", event.Text);
        }
    }
    outcome.open = !form.IsClosed();
    return outcome;
}

// The real tool given the setup and then the key.
bool Actual(const std::u16string &folder, const KeyCase &keyCase, Outcome &outcome) {
    ui::HeadlessBackend unused;
    const TForm1 model(unused, [] { return std::u16string(); });
    const ui::ParsedScript script = ui::ParseScript(keyCase.setup, model);
    RemoteTool tool;
    if (!tool.Start(folder + u"zt47.exe", folder)) {
        return false;
    }
    Driver driver(tool, model, [&outcome](std::string_view label, const std::u16string &text) {
        AddLine(outcome, label, text);
    });
    bool answering = driver.WaitForDialog();
    for (const ui::ScriptAction &action : script.actions) {
        answering = answering && driver.Apply(action);
    }
    if (*keyCase.clickedFirst) {
        answering = answering && driver.ClickWithMouse(keyCase.clickedFirst);
    }
    const bool ok = std::string_view(keyCase.actsAs) == "OK";
    answering = answering && driver.PressKey(keyCase.message, keyCase.key, keyCase.flags, ok);
    outcome.open = driver.IsOpen();
    return answering && driver.CloseIfOpen() && tool.WaitForExit();
}

// Tab from the first control round the whole sequence and back to the first.
bool CheckTab(const std::u16string &folder, CheckTally &tally) {
    ui::HeadlessBackend unused;
    const TForm1 model(unused, [] { return std::u16string(); });
    const std::vector<std::u16string> order = ExpectedTabOrder(model);
    RemoteTool tool;
    if (!tool.Start(folder + u"zt47.exe", folder)) {
        return false;
    }
    Driver driver(tool, model);
    bool answering = driver.WaitForDialog();
    std::u16string expected;
    std::u16string actual;
    for (std::size_t step = 1; answering && step <= order.size(); ++step) {
        answering = driver.PressKey(WM_KEYDOWN, VK_TAB, 0, false);
        expected += order[step % order.size()] + u" ";
        actual += driver.FocusedName() + u" ";
    }
    tally.Same(u"Tab", expected, actual);
    return answering && driver.CloseIfOpen() && tool.WaitForExit();
}

// Opens the clipboard, waiting while another program has it open: under Wine the X11 clipboard
// manager holds it for a moment whenever it syncs with the X selections, most of all just after
// the session has started.
bool OpenClipboardPatiently() {
    constexpr DWORD kClipboardMs = 5000;
    constexpr DWORD kRetryMs = 20;
    const ULONGLONG deadline = GetTickCount64() + kClipboardMs;
    while (!OpenClipboard(nullptr)) {
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(kRetryMs);
    }
    return true;
}

// Puts `text` on the clipboard as Unicode text; false when the clipboard cannot be had.
bool SetClipboardText(const std::u16string &text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) {
        return false;
    }
    if (void *locked = GlobalLock(memory)) {
        std::memcpy(locked, text.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!OpenClipboardPatiently()) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) {
        GlobalFree(memory);
    }
    return set;
}

// A multi-line text pasted into an edit (with or without the input method) inserts its first line
// at the caret: "A<CR>B" pasted between "1" and "2" leaves "1A2".
bool CheckPaste(const std::u16string &folder, CheckTally &tally) {
    ui::HeadlessBackend unused;
    const TForm1 model(unused, [] { return std::u16string(); });
    RemoteTool tool;
    if (!tool.Start(folder + u"zt47.exe", folder)) {
        return false;
    }
    Driver driver(tool, model);
    bool answering = driver.WaitForDialog();
    const ControlMap map(tool, model);
    for (const char16_t *name : {u"Edit2", u"Edit5"}) {
        HWND edit = map.WindowOf(name);
        for (const char16_t *pasted : {u"A\rB", u"A\r\nB", u"A\nB"}) {
            if (!answering || !edit) {
                return false;
            }
            if (!SetClipboardText(pasted)) {
                tally.Same(u"the clipboard taken for pasting into " + std::u16string(name), true,
                           false);
                continue;
            }
            RemoteSend(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12"));
            RemoteSend(edit, EM_SETSEL, 1, 1);
            RemoteSend(edit, WM_PASTE, 0, 0);
            tally.Same(std::u16string(name) + u" after pasting a text of two lines", u"1A2",
                       RemoteText(edit));
        }
    }
    return answering && driver.CloseIfOpen() && tool.WaitForExit();
}

} // namespace

bool CheckKeys(const std::u16string &folder, CheckTally &tally) {
    for (const KeyCase &keyCase : kCases) {
        const Outcome expected = Expected(folder, keyCase);
        Outcome actual;
        const std::u16string what =
            std::u16string(keyCase.name) + u" as " + os::Utf8ToUtf16(keyCase.actsAs);
        if (!Actual(folder, keyCase, actual)) {
            PrintLine("keys", u"no answer from the tool in the case " + what);
            return false;
        }
        tally.Same(what + u" prints", expected.lines, actual.lines);
        tally.Same(what + u" leaves the form open", expected.open, actual.open);
    }
    using Check = bool (*)(const std::u16string &, CheckTally &);
    const std::pair<Check, const char16_t *> checks[] = {{CheckTab, u"Tab"},
                                                         {CheckPaste, u"paste"}};
    for (const auto &[check, name] : checks) {
        if (!check(folder, tally)) {
            PrintLine("keys",
                      u"no answer from the tool in the " + std::u16string(name) + u" check");
            return false;
        }
    }
    return true;
}

} // namespace uidriver
