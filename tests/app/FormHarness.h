#pragma once
// A TForm1 on the headless backend in a throw-away folder of its own, with helpers to write the
// host's file and the settings file and to read what the tool leaves behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "app/Unit1.h"
#include "os/TextFile.h"
#include "ui/Application.h"
#include "ui/headless/HeadlessBackend.h"

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt47-app-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string File(const std::string &name) const { return path_ + "/" + name; }
    std::u16string Folder() const { return os::Utf8ToUtf16(path_ + "/"); }

private:
    std::string path_;
};

inline void WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines in UTF-8 with the mark, each ended by CR LF.
inline std::string Utf8File(const std::vector<std::string> &lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::string &line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

inline std::string ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines of a UTF-8 file with the mark and CR LF line ends; empty when missing.
inline std::vector<std::string> ReadLines(const std::string &path) {
    std::string bytes = ReadBytes(path);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        bytes.erase(0, 3);
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

// The settings file of a sibling tool's run: default dialog settings, layer group 0 at scale 1,
// axis angle 0, and the previous dimension from (1000, 0) to (1000, 1000) with its line at x 800.
inline std::vector<std::string> DefaultSettings() {
    return {"100", "120", "0", "0",    "0", "3",    "2",    "1",   "",   "",  "0.5",
            "2",   "2",   "3", "15",   "2", "0",    "0",    "0",   "0",  "0", "0",
            "0",   "1",   "0", "1000", "0", "1000", "1000", "800", "500"};
}

// A host file at axis angle `theta` with new point `q` and value point `t`.
inline std::vector<std::string> HostFile(const std::string &q, const std::string &t,
                                         const std::string &theta = "0") {
    return {"hk " + theta,
            "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
            "hcw 2 2 3 3 3 3 3 3 3 3",
            "hcd 0 0 0.5 0 0 0 0 0 0 0",
            "lg0",
            "ly0",
            "lc2",
            "lt1",
            "cn3",
            "hp1 " + q,
            "hp2 " + t};
}

// Makes every new file descriptor fail while it lives: the settings file then cannot be written,
// whoever runs the test.
class NoNewFiles {
public:
    NoNewFiles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoNewFiles() { setrlimit(RLIMIT_NOFILE, &saved_); }
    NoNewFiles(const NoNewFiles &) = delete;
    NoNewFiles &operator=(const NoNewFiles &) = delete;

private:
    rlimit saved_{};
};

class FormHarness {
public:
    FormHarness() { ui::Application.Title = kAppTitle; }

    void WriteHost(const std::vector<std::string> &lines) {
        WriteBytes(folder.File("JWC_TEMP.TXT"), Utf8File(lines));
    }
    void WriteSettings(const std::vector<std::string> &lines) {
        WriteBytes(folder.File("zt12.dat"), Utf8File(lines));
    }
    std::string Answer() const { return ReadBytes(folder.File("JWC_TEMP.TXT")); }
    std::vector<std::string> AnswerLines() const { return ReadLines(folder.File("JWC_TEMP.TXT")); }
    std::vector<std::string> Settings() const { return ReadLines(folder.File("zt12.dat")); }

    // The lines buffered for the answer so far (while the form is open).
    std::vector<std::string> Buffered() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form.JG->t_MemN; ++i) {
            lines.push_back(os::Utf16ToUtf8(form.JG->t_Mem[i]));
        }
        return lines;
    }

    // Message boxes of either kind, in order.
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const ui::UiEvent &event : backend.Events) {
            if (event.Kind == ui::UiEventKind::Message ||
                event.Kind == ui::UiEventKind::Confirmation) {
                texts.push_back(event.Text);
            }
        }
        return texts;
    }

    TempFolder folder;
    ui::HeadlessBackend backend;
    TForm1 form{backend, [this] { return folder.Folder(); }};
};
