/*
 * Checks stamps of files, made of size, last-write time and a content hash, and the text form of
 * local time. The stamp tests write a file into a temporary folder, stamp it, change one property
 * at a time and compare the stamps. Each test makes its own folder, so they share no files.
 */
#include "os/FileStamp.h"
#include "TempDir.h"
#include "os/LocalTime.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace fs = std::filesystem;
using os_test::TempDir;

// Moves a file's last-write time, as a program writing it anew a moment later would.
void SetWriteTime(const TempDir &dir, std::u16string_view name, std::chrono::seconds later) {
    const fs::path path = dir.Path(name);
    // The file must exist already: these overloads throw when the time cannot be read or set.
    fs::last_write_time(path, fs::last_write_time(path) + later);
}

TEST(FileStampTest, AFileLeftAsItWasKeepsItsStamp) {
    TempDir dir;
    dir.Write(u"JWC_TEMP.TXT", "hq\r\nhp1 1 2\r\n");
    const std::optional<os::FileStamp> first = os::StampFile(dir.File(u"JWC_TEMP.TXT"));
    ASSERT_TRUE(first);
    // Two bytes and a line end, then seven and a line end: 2 + 2 + 7 + 2 = 13.
    EXPECT_EQ(first->size, 13u);
    EXPECT_EQ(os::StampFile(dir.File(u"JWC_TEMP.TXT")), first);
}

// The same bytes written anew have a new time; new bytes under the old time have a new hash.
TEST(FileStampTest, TellsAFileWrittenAnewFromTheOneLeft) {
    TempDir dir;
    dir.Write(u"JWC_TEMP.TXT", "hq\r\nhp1 1 2\r\n");
    const std::optional<os::FileStamp> left = os::StampFile(dir.File(u"JWC_TEMP.TXT"));
    ASSERT_TRUE(left);

    // Set outright, as a real second write could fall within the same tick of the file system's
    // clock.
    SetWriteTime(dir, u"JWC_TEMP.TXT", std::chrono::seconds(2));
    const std::optional<os::FileStamp> rewritten = os::StampFile(dir.File(u"JWC_TEMP.TXT"));
    ASSERT_TRUE(rewritten);
    EXPECT_NE(rewritten->lastWrite, left->lastWrite);
    EXPECT_EQ(rewritten->hash, left->hash);

    // Read before the write, which renews the time, and put back after it. The text changes only
    // from 2 to 3, so the size stays 13 and the hash alone tells the two apart.
    const fs::file_time_type time = fs::last_write_time(dir.Path(u"JWC_TEMP.TXT"));
    dir.Write(u"JWC_TEMP.TXT", "hq\r\nhp1 1 3\r\n");
    fs::last_write_time(dir.Path(u"JWC_TEMP.TXT"), time);
    const std::optional<os::FileStamp> changed = os::StampFile(dir.File(u"JWC_TEMP.TXT"));
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->lastWrite, rewritten->lastWrite);
    EXPECT_EQ(changed->size, rewritten->size);
    EXPECT_NE(changed->hash, rewritten->hash);
}

TEST(FileStampTest, GivesNothingForWhatIsNoReadableFile) {
    TempDir dir;
    fs::create_directory(dir.Path(u"folder"));
    EXPECT_FALSE(os::StampFile(dir.File(u"missing.txt")));
    EXPECT_FALSE(os::StampFile(dir.File(u"folder")));
    EXPECT_FALSE(os::StampFile(u""));
    // A folder has a write time on disk, yet none is given for it.
    EXPECT_FALSE(os::LastWriteTime(dir.File(u"folder")));
}

TEST(FileStampTest, AnEmptyFileHasAStampToo) {
    TempDir dir;
    dir.Write(u"empty.txt", "");
    const std::optional<os::FileStamp> stamp = os::StampFile(dir.File(u"empty.txt"));
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 0u);
}

TEST(LocalTimeTest, WritesTheDateAndTimeWithLeadingZeros) {
    EXPECT_EQ(os::DateTimeText({2027, 1, 2, 9, 5, 7}), u"2027-01-02 09:05:07");
    EXPECT_EQ(os::DateTimeText({1999, 12, 31, 23, 59, 59}), u"1999-12-31 23:59:59");
}

TEST(LocalTimeTest, NowIsADateOfThisCentury) {
    const std::u16string now = os::LocalDateTimeText();
    // Ten units of date, a space and eight of time; asserted first, as the indexes below need that
    // length.
    ASSERT_EQ(now.size(), 19u);
    EXPECT_EQ(now.substr(0, 2), u"20");
    EXPECT_EQ(now[4], u'-');
    EXPECT_EQ(now[10], u' ');
    EXPECT_EQ(now[13], u':');
}

} // namespace
