// The command line writes the SVG file, or says why not.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PreviewFixture.h"
#include "os/TextFile.h"
#include "tools/preview/PreviewCommand.h"
#include "tools/preview/PreviewSvg.h"

namespace {

// A file that cannot be opened reads as an empty string, so an SVG that was never written shows up
// in the checks on the parsed document.
std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PreviewCommand, WritesTheSvgOfTheTwoFiles) {
    std::string dir = TestFolder();
    WriteHostFile(dir + "host.txt", "0 0 10 0");
    WriteHostFile(dir + "answer.txt", "lc3\n0 0 0 10");
    std::ostringstream err;
    EXPECT_EQ(
        preview::RunPreviewCommand({dir + "host.txt", dir + "answer.txt", dir + "out.svg"}, err),
        0);
    EXPECT_EQ(err.str(), "");
    SvgDocument doc = ParseSvg(ReadAll(dir + "out.svg"));
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    EXPECT_EQ(Select(doc, "host", "line").size(), 1u);
    EXPECT_EQ(Select(doc, "answer", "line").size(), 1u);
}

// The drawing around the dimension, in a file of its own, joins the host's entities in grey; the
// host's file keeps its current attributes and its points.
TEST(PreviewCommand, ADrawingFileJoinsTheHostsEntities) {
    std::string dir = TestFolder();
    // The host's file and the drawing's set different colours, 2 and 7, so that CurCol below tells
    // which of them was kept. Its one line and the drawing's two make the three grey lines.
    WriteHostFile(dir + "host.txt", "lc2\nhp1 5 5\nhp2 1 1\n0 0 10 0");
    WriteHostFile(dir + "drawing.txt", "lc7\n0 0 0 10\n0 10 10 10");
    WriteHostFile(dir + "answer.txt", "lc3\n0 0 0 10");
    std::ostringstream err;
    EXPECT_EQ(preview::RunPreviewCommand(
                  {dir + "host.txt", dir + "answer.txt", dir + "out.svg", dir + "drawing.txt"}, err),
              0);
    const SvgDocument doc = ParseSvg(ReadAll(dir + "out.svg"));
    ASSERT_TRUE(doc.wellFormed) << doc.error;
    EXPECT_EQ(Select(doc, "host", "line").size(), 3u);
    EXPECT_EQ(Select(doc, "answer", "line").size(), 1u);
    EXPECT_EQ(InGroup(doc, "indicated", "indicated 1").size(), 3u);
    // The picture does not tell the current colour or the number of points, so the files are read
    // once more into drawings that can be asked.
    TJGdata host, answer;
    preview::ReadDrawings(os::Utf8ToUtf16(dir + "host.txt"), os::Utf8ToUtf16(dir + "answer.txt"),
                          host, answer, os::Utf8ToUtf16(dir + "drawing.txt"));
    EXPECT_EQ(host.CurCol, 2);
    EXPECT_EQ(host.IPointN, 2);
}

TEST(PreviewCommand, MissingInputsDrawNothingButStillWrite) {
    std::string dir = TestFolder();
    std::ostringstream err;
    // Input files that are not there count as empty drawings: the status is 0 and the SVG is still
    // well formed.
    EXPECT_EQ(
        preview::RunPreviewCommand({dir + "none.txt", dir + "none.txt", dir + "out.svg"}, err), 0);
    EXPECT_TRUE(ParseSvg(ReadAll(dir + "out.svg")).wellFormed);
}

TEST(PreviewCommand, WrongArgumentsAreAUsageError) {
    // Three arguments are accepted, and a fourth for the drawing. None, two and five lie outside
    // that on both sides. The first list names its type because the element type cannot be deduced
    // from bare braces.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"a", "b"}, {"a", "b", "c", "d", "e"}}) {
        std::ostringstream err;
        EXPECT_EQ(preview::RunPreviewCommand(args, err), 2);
        EXPECT_NE(err.str().find("usage: preview HOST_FILE ANSWER_FILE OUT.svg"),
                  std::string::npos);
    }
}

TEST(PreviewCommand, UnwritableOutputFails) {
    std::string dir = TestFolder();
    std::ostringstream err;
    // The inputs are missing too, but that alone gives 0, so the status 1 comes from the output's
    // folder. A usage error has its own status, 2.
    EXPECT_EQ(
        preview::RunPreviewCommand({dir + "h", dir + "a", dir + "no/such/folder/out.svg"}, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

} // namespace
