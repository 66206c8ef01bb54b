// zt47-run DIR [SCRIPT]
//
// Runs the tool with DIR in place of its own folder: shows the dialog, applies the script's
// actions (SCRIPT, checked whole before the dialog shows; or standard input, read a line at a time
// while the dialog is up), prints every message box as "message: TEXT" and every focus change
// after an OK check as "focus: NAME", and closes with Cancel when the script leaves the dialog
// open. A line Preview=FILE writes the preview panel's picture at that point of the script to
// FILE as SVG, painted as the dialog paints it, at its size at 96 dpi (nothing once the dialog has
// closed). Exit status 0 when the form closed, 1 when a picture could not be written, 2 for a
// usage or script error.

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/Unit1.h"
#include "os/TextFile.h"
#include "tools/preview/SvgCanvas.h"
#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/Script.h"

namespace {

constexpr int kPictureNotWritten = 1;
constexpr int kUsageError = 2;

bool ReadAll(std::istream &in, std::string &text) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReadScript(const char *path, std::string &text) {
    std::ifstream file(path, std::ios::binary);
    return file && ReadAll(file, text);
}

// Prints the message boxes and focus changes recorded since the last call.
class EventPrinter {
public:
    explicit EventPrinter(const ui::HeadlessBackend &backend) : backend_(backend) {}

    void PrintNew() {
        for (; printed_ < backend_.Events.size(); ++printed_) {
            const ui::UiEvent &event = backend_.Events[printed_];
            switch (event.Kind) {
            case ui::UiEventKind::Message:
            case ui::UiEventKind::Confirmation:
                std::cout << "message: " << os::Utf16ToUtf8(event.Text) << '\n';
                break;
            case ui::UiEventKind::Focus:
                std::cout << "focus: " << os::Utf16ToUtf8(event.Text) << '\n';
                break;
            default:
                break;
            }
        }
        std::cout.flush();
    }

private:
    const ui::HeadlessBackend &backend_;
    std::size_t printed_ = 0;
};

// The preview panel's picture as the dialog paints it now.
bool WritePreview(const TForm1 &form, const std::u16string &file) {
    const ui::TPaintBox &panel = form.PaintBox1;
    preview::SvgCanvas canvas(panel.Bounds.Width, panel.Bounds.Height);
    if (panel.OnPaint) {
        panel.OnPaint(canvas);
    }
    std::ofstream out(os::Utf16ToUtf8(file), std::ios::binary | std::ios::trunc);
    out << canvas.Document();
    out.close();
    return static_cast<bool>(out);
}

// Applies the actions one after the other, printing what each brought up; 0, or the exit status
// when a picture could not be written.
int ApplyAll(TForm1 &form, EventPrinter &printer, const std::vector<ui::ScriptAction> &actions) {
    for (const ui::ScriptAction &action : actions) {
        if (action.verb == ui::ScriptVerb::Preview && !form.IsClosed() &&
            !WritePreview(form, action.text)) {
            std::cerr << "zt47-run: cannot write " << os::Utf16ToUtf8(action.text) << '\n';
            return kPictureNotWritten;
        }
        ui::ApplyAction(form, action);
        printer.PrintNew();
    }
    return 0;
}

// Standard input is read a line at a time once the dialog is shown, so that another program can
// work the dialog step by step (and, say, end the process while it is open). A line that is no
// action ends the run there, with the lines before it applied. 0, or the exit status.
int ApplyStandardInput(TForm1 &form, EventPrinter &printer) {
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        const ui::ParsedScript parsed = ui::ParseScript(line, form);
        if (!parsed.ok) {
            std::cerr << "zt47-run: line " << number << parsed.error.substr(parsed.error.find(':'))
                      << '\n';
            return kUsageError;
        }
        if (const int status = ApplyAll(form, printer, parsed.actions)) {
            return status;
        }
    }
    return std::cin.bad() ? kUsageError : 0;
}

int Run(int argc, char **argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: zt47-run DIR [SCRIPT]\n";
        return kUsageError;
    }
    const bool fromFile = argc == 3;
    std::string script;
    if (fromFile && !ReadScript(argv[2], script)) {
        std::cerr << "zt47-run: cannot read the script\n";
        return kUsageError;
    }
    std::u16string dir = os::Utf8ToUtf16(argv[1]);
    if (dir.empty() || dir.back() != u'/') {
        dir += u'/';
    }

    ui::Application.MainFormOnTaskBar = true;
    ui::Application.Title = kAppTitle;
    ui::HeadlessBackend backend;
    TForm1 form(backend, [dir] { return dir; });
    // A script file is checked whole before the dialog shows.
    const ui::ParsedScript parsed = ui::ParseScript(script, form);
    if (!parsed.ok) {
        std::cerr << "zt47-run: " << parsed.error << '\n';
        return kUsageError;
    }

    EventPrinter printer(backend);
    form.Show();
    form.Shown();
    printer.PrintNew();
    const int status =
        fromFile ? ApplyAll(form, printer, parsed.actions) : ApplyStandardInput(form, printer);
    if (status != 0) {
        return status;
    }
    if (!form.IsClosed()) {
        ui::ScriptAction cancel;
        cancel.verb = ui::ScriptVerb::Cancel;
        ApplyAll(form, printer, {cancel});
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception &e) {
        std::cerr << "zt47-run: " << e.what() << '\n';
        return 1;
    }
}
