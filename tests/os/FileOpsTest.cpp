/*
 * Runs the os layer's file test, file deletion and program-folder lookup against the real file
 * system. The fixture builds a new folder before each of its tests, so one test's deletions never
 * reach the next. Names go through dir.File to the functions under test and through dir.Path to
 * the std::filesystem calls that check what is left on disk.
 */
#include "os/FileOps.h"
#include "TempDir.h"
#include "os/TextFile.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using os_test::TempDir;

struct PathCase {
    const char *name;
    std::u16string path; // relative to the test folder unless absolute
    bool expected;
};

// A folder with a file, a folder, and (where links can be made) links to each and to nothing.
class FileOpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write(u"file.txt", "x");
        fs::create_directory(dir.Path(u"folder"));
        // Taking an error_code keeps a refused link from throwing, so SetUp still succeeds and the
        // link tests skip themselves.
        std::error_code error;
        fs::create_symlink(dir.Path(u"file.txt"), dir.Path(u"link-to-file"), error);
        fs::create_directory_symlink(dir.Path(u"folder"), dir.Path(u"link-to-folder"), error);
        fs::create_symlink(dir.Path(u"gone.txt"), dir.Path(u"dangling"), error);
        links = !error;
    }

    TempDir dir;
    bool links = false;
};

TEST_F(FileOpsTest, FileExistsSafeIsTrueOnlyForAFile) {
    // The last case gives its length, 8 units of "file.txt", the null and "x", because a string
    // built from the bare literal would end at the null. A function that cut the path there would
    // find the existing file.txt and answer true.
    const PathCase cases[] = {
        {"file", u"file.txt", true},
        {"missing file", u"gone.txt", false},
        {"folder", u"folder", false},
        {"file in a missing folder", u"nowhere/file.txt", false},
        {"file below a file", u"file.txt/x", false},
        {"name with U+0000", std::u16string(u"file.txt\0x", 10), false},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileExistsSafe(dir.File(c.path)), c.expected);
    }
    // Passed without dir.File, which would turn the empty name into the path of the test folder.
    EXPECT_FALSE(FileExistsSafe(u""));
}

TEST_F(FileOpsTest, FileExistsSafeFollowsSymbolicLinks) {
    if (!links)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(FileExistsSafe(dir.File(u"link-to-file")));
    EXPECT_FALSE(FileExistsSafe(dir.File(u"link-to-folder")));
    EXPECT_FALSE(FileExistsSafe(dir.File(u"dangling")));
}

TEST_F(FileOpsTest, DeleteFileSafeDeletesAFileOnce) {
    EXPECT_TRUE(DeleteFileSafe(dir.File(u"file.txt")));
    EXPECT_FALSE(fs::exists(dir.Path(u"file.txt")));
    EXPECT_FALSE(DeleteFileSafe(dir.File(u"file.txt")));
}

TEST_F(FileOpsTest, DeleteFileSafeIsFalseForWhatIsNoFile) {
    const PathCase cases[] = {
        {"missing file", u"gone.txt", false},
        {"folder", u"folder", false},
        {"file in a missing folder", u"nowhere/file.txt", false},
        {"name with U+0000", std::u16string(u"file.txt\0x", 10), false},
    };
    for (const PathCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeleteFileSafe(dir.File(c.path)), c.expected);
    }
    EXPECT_FALSE(DeleteFileSafe(u""));
    EXPECT_TRUE(fs::is_directory(dir.Path(u"folder")));
    // Also guards the U+0000 case: a path cut at the null would have deleted this file.
    EXPECT_TRUE(fs::exists(dir.Path(u"file.txt")));
}

TEST_F(FileOpsTest, DeleteFileSafeRemovesALinkAndKeepsItsTarget) {
    if (!links)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(DeleteFileSafe(dir.File(u"link-to-file")));
    // is_symlink looks at the link itself, where exists would follow it.
    EXPECT_FALSE(fs::is_symlink(dir.Path(u"link-to-file")));
    EXPECT_TRUE(fs::exists(dir.Path(u"file.txt")));
}

TEST(ExecutableFolder, IsTheFolderOfThisTestProgramWithATrailingSeparator) {
    const std::u16string folder = os::ExecutableFolder();
    // Stops the test here, since back() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.back() == u'/' || folder.back() == u'\\');
    const fs::path path(folder);
    EXPECT_TRUE(path.is_absolute());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::exists(path / "os_tests") || fs::exists(path / "os_tests.exe"));
}

} // namespace
