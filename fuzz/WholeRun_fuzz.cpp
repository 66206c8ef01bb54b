// A whole run of the tool on arbitrary input, as the headless runner does it: the real form TForm1
// with the headless backend, in a folder of its own that holds the settings file and the host's
// file. The input is split at its first two form feeds (byte 0x0C) into three parts:
//
//   zt12.dat <FF> dialog script <FF> JWC_TEMP.TXT
//
// A part that is not there (fewer form feeds) is empty; both files are written, an empty part as
// an empty file. The script is read by ui::ParseScript (ui/headless/Script.h); an input whose
// script does not parse is rejected (not kept in the corpus). The dialog is shown, the script's
// actions are applied, then OK is pressed, and Cancel when a check kept the dialog open.
//
// Afterwards, and a failure aborts like a crash:
//   - the folder holds nothing but the two files (and the tool's own stamp and history files): no
//     temporary file is left, neither is lost;
//   - a settings file that the run wrote reads back as its 31 lines followed by the lines that
//     stood after them before, each ending in CR LF;
//   - an answer that the run wrote has whole lines: each ends in CR LF, no line is cut short;
//   - a host file without both indicated points (not the host's) gets no answer, and the chain
//     record in the settings file (lines 22 to 30) stays as it was read.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/ChainHistory.h"
#include "app/TakenHostFile.h"
#include "app/Unit1.h"
#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/Script.h"

namespace {

namespace fs = std::filesystem;

constexpr char kPartSeparator = '\f';
constexpr std::size_t kSettingsLines = TForm1::kDatLines;
constexpr std::size_t kFirstChainLine = TForm1::kFirstChainLine;

struct Parts {
    std::string_view settings, script, host;
};

// The text before the first separator; `rest` keeps what follows it (nothing when there is none).
std::string_view TakePart(std::string_view &rest) {
    const std::size_t end = rest.find(kPartSeparator);
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

Parts SplitInput(std::string_view input) {
    Parts parts;
    parts.settings = TakePart(input);
    parts.script = TakePart(input);
    parts.host = input;
    return parts;
}

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "WholeRun_fuzz: %s\n", what);
    std::abort();
}

void Check(bool ok, const char *what) {
    if (!ok)
        Fail(what);
}

// The tool's folder, made once per process (in memory where the system offers it, since every
// save is flushed to disk) and removed at exit.
const fs::path &Folder() {
    static fs::path folder;
    if (folder.empty()) {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string name = (base / "zt47-whole-run-XXXXXX").string();
        if (!mkdtemp(name.data()))
            Fail("cannot make the tool's folder");
        folder = name;
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        });
    }
    return folder;
}

void EmptyFolder() {
    for (const fs::directory_entry &entry : fs::directory_iterator(Folder()))
        fs::remove_all(entry.path());
}

void WriteFile(const char *name, std::string_view bytes) {
    std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(static_cast<bool>(out), "cannot write an input file");
}

std::string ReadFile(const char *name) {
    std::ifstream in(Folder() / name, std::ios::binary);
    Check(static_cast<bool>(in), "a file of the tool's folder was lost");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when the bytes are lines that each end in CR LF: no CR or LF but in a CR LF pair, and the
// last byte the end of a line.
bool LinesWhole(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return bytes.empty() || bytes.ends_with("\r\n");
}

// The two files, and the tool's own files that it may keep beside them: the stamp of the host file
// it took and the history of the chain records.
void CheckFolderHoldsOnlyTheTwoFiles() {
    const std::string own[] = {os::Utf16ToUtf8(kTakenFileName), os::Utf16ToUtf8(kHistoryFileName)};
    int entries = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (std::find(std::begin(own), std::end(own), name) != std::end(own)) {
            Check(entry.is_regular_file(), "a file of the tool's own is no regular file");
            continue;
        }
        Check(name == "zt12.dat" || name == "JWC_TEMP.TXT", "a temporary file was left behind");
        ++entries;
    }
    Check(entries == 2, "a file of the tool's folder was lost");
}

std::vector<std::u16string> SettingsLines() {
    return os::LoadTextFile((Folder() / "zt12.dat").u16string()).lines;
}

// True when the host file holds indicated points 1 and 2, as every file the host writes does.
bool HostFileHoldsBothPoints() {
    TJGdata jg;
    (void)jg.OpenTempFile((Folder() / "JWC_TEMP.TXT").u16string()); // the points read, if any
    return jg.IPoints[1].flg && jg.IPoints[2].flg;
}

void CheckSettingsFile(std::string_view before, const std::vector<std::u16string> &linesBefore,
                       bool startedByHost) {
    const std::string after = ReadFile("zt12.dat");
    if (after == before)
        return; // not written by this run
    const os::LoadedText saved = os::LoadTextFile((Folder() / "zt12.dat").u16string());
    Check(saved.ok && linesBefore.size() >= kSettingsLines &&
              saved.lines.size() == linesBefore.size(),
          "the settings file does not read back as 31 lines and the lines after them");
    Check(std::equal(saved.lines.begin() + kSettingsLines, saved.lines.end(),
                     linesBefore.begin() + kSettingsLines),
          "a line after the chain record was not kept");
    Check(startedByHost || std::equal(saved.lines.begin() + kFirstChainLine,
                                      saved.lines.begin() + kSettingsLines,
                                      linesBefore.begin() + kFirstChainLine),
          "a run not started by the host moved the chain record");
    Check(LinesWhole(after), "a line of the settings file does not end in CR LF");
}

void CheckAnswer(std::string_view before, bool startedByHost) {
    const std::string after = ReadFile("JWC_TEMP.TXT");
    if (after == before)
        return; // no answer written
    Check(startedByHost, "an answer was written without the host's indicated points");
    Check(!after.empty() && LinesWhole(after), "a line of the answer does not end in CR LF");
}

void Press(TForm1 &form, ui::ScriptVerb verb) {
    ui::ScriptAction action;
    action.verb = verb;
    ui::ApplyAction(form, action);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const Parts parts = SplitInput(std::string_view(reinterpret_cast<const char *>(data), size));
    EmptyFolder();
    WriteFile("zt12.dat", parts.settings);
    WriteFile("JWC_TEMP.TXT", parts.host);
    const std::vector<std::u16string> settingsBefore = SettingsLines();
    const bool startedByHost = HostFileHoldsBothPoints();

    ui::Application.Title = kAppTitle;
    ui::HeadlessBackend backend;
    std::u16string folder = Folder().u16string() + u'/';
    TForm1 form(backend, [folder] { return folder; });
    const ui::ParsedScript script = ui::ParseScript(parts.script, form);
    if (!script.ok)
        return -1;

    form.Show();
    for (const ui::ScriptAction &action : script.actions)
        ui::ApplyAction(form, action);
    Press(form, ui::ScriptVerb::Ok);
    Press(form, ui::ScriptVerb::Cancel);

    CheckFolderHoldsOnlyTheTwoFiles();
    CheckSettingsFile(parts.settings, settingsBefore, startedByHost);
    CheckAnswer(parts.host, startedByHost);
    return 0;
}
