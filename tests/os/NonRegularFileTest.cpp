// What has a file's name but is no regular file (a FIFO, a pipe, a device) reads as a missing
// file, at once: no wait for a writer that never comes, no endless read.

#include "NonRegularFiles.h"
#include "TempDir.h"
#include "os/FileAccess.h"
#include "os/FileOps.h"
#include "os/TextFile.h"
#include "tests/support/Watchdog.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using os_test::NonRegularFile;
using os_test::NonRegularFiles;
using os_test::TempDir;
using os_test::Watchdog;

// A step that would hang or read without end ends the program after this long.
constexpr int kBoundSeconds = 60;

class NonRegularFileTest : public ::testing::Test {
protected:
    TempDir dir;
    NonRegularFiles files{dir};
};

TEST_F(NonRegularFileTest, IsNoExistingFile) {
    for (const NonRegularFile &file : files.All()) {
        SCOPED_TRACE(file.what);
        const Watchdog watchdog("FileExistsSafe on " + file.what, kBoundSeconds);
        EXPECT_FALSE(FileExistsSafe(file.path));
    }
}

TEST_F(NonRegularFileTest, TheReaderRefusesItUnread) {
    for (const NonRegularFile &file : files.All()) {
        SCOPED_TRACE(file.what);
        const Watchdog watchdog("opening " + file.what, kBoundSeconds);
        os::detail::FileReader reader(file.path);
        EXPECT_FALSE(reader.ok());
        char byte = 0;
        EXPECT_EQ(reader.Read(&byte, 1), 0u);
    }
}

TEST_F(NonRegularFileTest, LoadsAsAMissingFile) {
    for (const NonRegularFile &file : files.All()) {
        SCOPED_TRACE(file.what);
        const Watchdog watchdog("loading " + file.what, kBoundSeconds);
        const os::RawTextFile raw = os::ReadRawTextFile(file.path);
        // Stop here when it was taken for a file: loading an endless device would fill memory.
        ASSERT_FALSE(raw.ok);
        int lines = 0;
        os::ForEachTextLine(raw, [&](std::u16string_view) { ++lines; });
        EXPECT_EQ(lines, 0);
        const os::LoadedText loaded = os::LoadTextFile(file.path);
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.lines.empty());
    }
}

TEST(NonRegularFile, ALinkToARegularFileIsStillOne) {
    TempDir dir;
    dir.Write(u"file.txt", "a\r\nb");
    std::error_code error;
    std::filesystem::create_symlink(dir.Path(u"file.txt"), dir.Path(u"link"), error);
    if (error)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(FileExistsSafe(dir.File(u"link")));
    const os::LoadedText loaded = os::LoadTextFile(dir.File(u"link"));
    EXPECT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.lines, (std::vector<std::u16string>{u"a", u"b"}));
}

} // namespace
