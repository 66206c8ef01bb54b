// The command line writes the SVG file, or says why not.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PreviewFixture.h"
#include "tools/preview/PreviewCommand.h"

namespace {

// Runs the preview command in-process on three paths and an error stream, then checks the exit
// code, the message and the SVG it wrote. The codes pinned here are 0 for a written file, 1 for an
// output that cannot be opened and 2 for a wrong number of arguments. ReadAll feeds the written
// file to ParseSvg, and reads in binary so that the parser gets the exact bytes.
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

TEST(PreviewCommand, MissingInputsDrawNothingButStillWrite) {
    std::string dir = TestFolder();
    std::ostringstream err;
    // Both inputs name the same absent file, and the result is still code 0 with a parseable
    // document.
    EXPECT_EQ(
        preview::RunPreviewCommand({dir + "none.txt", dir + "none.txt", dir + "out.svg"}, err), 0);
    EXPECT_TRUE(ParseSvg(ReadAll(dir + "out.svg")).wellFormed);
}

TEST(PreviewCommand, WrongArgumentsAreAUsageError) {
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"a", "b"}, {"a", "b", "c", "d"}}) {
        // A new stream for each argument list, so that the usage text of an earlier case cannot
        // satisfy a later one.
        std::ostringstream err;
        EXPECT_EQ(preview::RunPreviewCommand(args, err), 2);
        EXPECT_NE(err.str().find("usage: preview HOST_FILE ANSWER_FILE OUT.svg"),
                  std::string::npos);
    }
}

TEST(PreviewCommand, UnwritableOutputFails) {
    std::string dir = TestFolder();
    std::ostringstream err;
    // TestFolder has just emptied the folder, so "no/such/folder" cannot exist. The inputs are
    // absent too, which is no error by itself, so code 1 comes from the output.
    EXPECT_EQ(
        preview::RunPreviewCommand({dir + "h", dir + "a", dir + "no/such/folder/out.svg"}, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

} // namespace
