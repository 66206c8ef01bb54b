/*
 * Checks how a record file tells a host file that was already used from a new one.
 * RememberTakenHostFile writes a file's stamp to the record, and CheckHostFileTaken compares a
 * stamp with it, answering New, Taken or, when no comparison is possible, Unknown.
 */
#include "app/TakenHostFile.h"

#include <gtest/gtest.h>

#include "FormHarness.h"

namespace {

// The hash is above the signed 64-bit maximum, so the record has to keep the full unsigned range.
const os::FileStamp kStamp{262, 1798886432096103227, 11829603300659824052u};

class TakenHostFileTest : public ::testing::Test {
protected:
    std::u16string Record() const { return folder.Folder() + kTakenFileName; }
    TempFolder folder;
};

TEST_F(TakenHostFileTest, AFileIsNewUntilItsStampIsRemembered) {
    EXPECT_EQ(CheckHostFileTaken(Record(), kStamp), HostFileTaken::New);
    ASSERT_TRUE(RememberTakenHostFile(Record(), kStamp));
    EXPECT_EQ(CheckHostFileTaken(Record(), kStamp), HostFileTaken::Taken);
}

TEST_F(TakenHostFileTest, AnyDifferenceMakesANewFile) {
    ASSERT_TRUE(RememberTakenHostFile(Record(), kStamp));
    os::FileStamp rewritten = kStamp;
    rewritten.lastWrite += 1;
    os::FileStamp longer = kStamp;
    longer.size += 1;
    os::FileStamp otherBytes = kStamp;
    otherBytes.hash ^= 1;
    for (const os::FileStamp &stamp : {rewritten, longer, otherBytes}) {
        EXPECT_EQ(CheckHostFileTaken(Record(), stamp), HostFileTaken::New);
    }
}

TEST_F(TakenHostFileTest, TellsNothingOfAFileWithoutAStampOrARecordThatCannotBeRead) {
    // No record exists yet, which would make a real stamp New, but a missing stamp gives Unknown.
    EXPECT_EQ(CheckHostFileTaken(Record(), std::nullopt), HostFileTaken::Unknown);
    std::error_code error;
    std::filesystem::create_symlink("/proc/self/mem", folder.File("zt47-taken.txt"), error);
    ASSERT_FALSE(error);
    EXPECT_EQ(CheckHostFileTaken(Record(), kStamp), HostFileTaken::Unknown);
}

TEST_F(TakenHostFileTest, ADamagedRecordTakesNoFile) {
    ASSERT_TRUE(RememberTakenHostFile(Record(), kStamp));
    const std::vector<std::string> good = ReadLines(folder.File("zt47-taken.txt"));
    ASSERT_EQ(good.size(), 4u);
    EXPECT_EQ(good[1], "size=262");
    for (std::size_t damaged = 0; damaged < good.size(); ++damaged) {
        // Each of the four lines is damaged alone; size=262x, for one, must not pass as 262.
        std::vector<std::string> lines = good;
        lines[damaged] += "x";
        WriteBytes(folder.File("zt47-taken.txt"), Utf8File(lines));
        EXPECT_EQ(CheckHostFileTaken(Record(), kStamp), HostFileTaken::New) << damaged;
    }
}

} // namespace
