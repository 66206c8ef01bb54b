// Writes small host and answer files and reads back the preview drawn from them.

#include "PreviewFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/TextFile.h"
#include "tools/preview/PreviewSvg.h"

// Turns host and answer texts into files in a folder named after the running test, reads them
// through the real reader and renders them to SVG. Calling TestFolder deletes what the folder
// held, and Render and RenderText call it too, so files a test wrote before such a call are gone
// after it. It needs a running test, whose name it asks for.
std::string TestFolder() {
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, which would otherwise become nested folders.
    for (char &c : name)
        if (c == '/')
            c = '_';
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "preview" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

void WriteHostFile(const std::string &path, const std::string &text) {
    // The mark comes first, then "a\nb" becomes a CR LF b CR LF; an empty text still gives the
    // mark and one empty line. Binary mode keeps Windows from adding a second CR.
    std::string bytes = "\xEF\xBB\xBF";
    for (char c : text)
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream(path, std::ios::binary) << bytes << "\r\n";
}

std::string RenderText(const std::string &host, const std::string &answer) {
    std::string dir = TestFolder();
    WriteHostFile(dir + "host.txt", host);
    WriteHostFile(dir + "answer.txt", answer);
    TJGdata hostData, answerData;
    preview::ReadDrawings(os::Utf8ToUtf16(dir + "host.txt"), os::Utf8ToUtf16(dir + "answer.txt"),
                          hostData, answerData);
    return preview::RenderPreviewSvg(hostData, answerData);
}

SvgDocument Render(const std::string &host, const std::string &answer) {
    return ParseSvg(RenderText(host, answer));
}
