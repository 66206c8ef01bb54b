// The temporary files of atomic saves: their names, and the removal of those left behind by a
// process that has ended.

#include "TempDir.h"
#include "os/FileAccess.h"
#include "os/FileOps.h"
#include "os/Processes.h"
#include "os/TemporaryNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using os::detail::TemporaryName;
using os::detail::TemporaryNameProcess;
using os_test::TempDir;
using Lines = std::vector<std::u16string>;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Writes the file `name` in `dir` and sets its time of last writing `ago` before now (ahead of now
// when negative).
void WriteWrittenAgo(const TempDir &dir, const std::u16string &name, seconds ago) {
    dir.Write(name, "x");
    const std::filesystem::path path = dir.Path(name);
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - ago);
}

// The identifier of a process that has just ended.
std::uint32_t EndedProcess() {
#ifdef _WIN32
    wchar_t command[] = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &started))
        return 0;
    WaitForSingleObject(started.hProcess, INFINITE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return started.dwProcessId;
#else
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
#endif
}

TEST(TemporaryName, NamesTheFileTheProcessAndTheCounter) {
    EXPECT_EQ(TemporaryName(u"zt12.dat", 4242, 7), u".zt12.dat.4242-7.tmp");
    EXPECT_EQ(TemporaryName(u"JWC_TEMP.TXT", 4294967295u, 0), u".JWC_TEMP.TXT.4294967295-0.tmp");
}

TEST(TemporaryName, TheProcessIsReadBackOnlyFromSuchANameOfThatFile) {
    struct Case {
        std::u16string name;
        std::optional<std::uint32_t> process;
    };
    const Case cases[] = {
        {u".zt12.dat.4242-7.tmp", 4242u},
        {u".zt12.dat.0-0.tmp", 0u},
        {u".zt12.dat.4294967295-4294967295.tmp", 4294967295u},
        {u".zt12.dat.4294967296-0.tmp", std::nullopt}, // no 32-bit process
        {u".zt12.dat.42-7.tmp.bak", std::nullopt},
        {u".zt12.dat.42-.tmp", std::nullopt},
        {u".zt12.dat.-7.tmp", std::nullopt},
        {u".zt12.dat.42.tmp", std::nullopt},
        {u".zt12.dat.4x-7.tmp", std::nullopt},
        {u"zt12.dat.42-7.tmp", std::nullopt},
        {u".zt12.dat", std::nullopt},
        {u".JWC_TEMP.TXT.42-7.tmp", std::nullopt}, // another file's
        {u".zt12.dat.dat.42-7.tmp", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(TemporaryNameProcess(c.name, u"zt12.dat"), c.process);
    }
}

TEST(ProcessRunning, TellsARunningProcessFromAnEndedOne) {
    EXPECT_TRUE(os::detail::ProcessRunning(os::detail::CurrentProcessId()));
    const std::uint32_t ended = EndedProcess();
    ASSERT_NE(ended, 0u);
    EXPECT_FALSE(os::detail::ProcessRunning(ended));
}

// A folder with the leftovers of an ended process, the temporary files of this running one, and
// things that only look alike.
TEST(RemoveStaleTemporaries, RemovesOnlyTheFilesOfEndedProcesses) {
    TempDir dir;
    const std::uint32_t ended = EndedProcess();
    ASSERT_NE(ended, 0u);
    const std::uint32_t running = os::detail::CurrentProcessId();
    const Lines stale = {TemporaryName(u"JWC_TEMP.TXT", ended, 0),
                         TemporaryName(u"zt12.dat", ended, 3)};
    const Lines kept = {
        TemporaryName(u"JWC_TEMP.TXT", running, 1), // still being saved
        TemporaryName(u"zt12.dat", running, 2),
        TemporaryName(u"other.txt", ended, 0), // not a file of ours
        u".zt12.dat.1-0.tmp.keep",
        u"JWC_TEMP.TXT",
        u"zt12.dat",
        TemporaryName(u"zt12.dat", 0, 0), // process 0 saves nothing
    };
    // All of them written long ago, so that only the process and the name decide.
    for (const Lines *names : {&stale, &kept}) {
        for (const std::u16string &name : *names)
            WriteWrittenAgo(dir, name, minutes(11));
    }
    const std::u16string folderName = TemporaryName(u"zt12.dat", ended, 9);
    std::filesystem::create_directory(dir.Path(folderName));

    os::RemoveStaleTemporaries(dir.File(u""), {u"JWC_TEMP.TXT", u"zt12.dat"});

    Lines expected = kept;
    expected.push_back(folderName); // a folder is never ours
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Entries(), expected);
}

// The folder may be shared with another machine, whose process of the same number may be saving
// right now: only a file that nothing has written for ten minutes is a leftover.
TEST(RemoveStaleTemporaries, RemovesAnEndedProcesssFileOnlyOnceItIsTenMinutesOld) {
    const std::uint32_t ended = EndedProcess();
    ASSERT_NE(ended, 0u);
    struct Case {
        const char *name;
        seconds ago;
        bool removed;
    };
    const Case cases[] = {
        {"just written", seconds(0), false},
        {"written nine minutes ago", minutes(9), false},
        {"written eleven minutes ago", minutes(11), true},
        {"written a day ago", hours(24), true},
        {"written an hour ahead of this clock", -hours(1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::u16string name = TemporaryName(u"zt12.dat", ended, 0);
        WriteWrittenAgo(dir, name, c.ago);
        os::RemoveStaleTemporaries(dir.File(u""), {u"zt12.dat"});
        EXPECT_EQ(dir.Entries(), c.removed ? Lines{} : Lines{name});
    }
}

TEST(TimeSinceLastWrite, TellsTheAgeOfAFileOnly) {
    TempDir dir;
    WriteWrittenAgo(dir, u"old.txt", hours(3));
    const std::optional<seconds> age = os::detail::TimeSinceLastWrite(dir.File(u"old.txt"));
    ASSERT_TRUE(age.has_value());
    EXPECT_NEAR(static_cast<double>(age->count()), 3 * 3600.0, 60.0);
    std::filesystem::create_directory(dir.Path(u"folder"));
    EXPECT_EQ(os::detail::TimeSinceLastWrite(dir.File(u"folder")), std::nullopt);
    EXPECT_EQ(os::detail::TimeSinceLastWrite(dir.File(u"missing.txt")), std::nullopt);
    EXPECT_EQ(os::detail::TimeSinceLastWrite(u""), std::nullopt);
}

TEST(NextTemporaryBeside, NamesAFreshFileOfThisProcessInTheTargetsFolder) {
    const std::uint32_t self = os::detail::CurrentProcessId();
    const std::u16string first = os::detail::NextTemporaryBeside(u"dir/sub/zt12.dat");
    const std::u16string second = os::detail::NextTemporaryBeside(u"dir/sub/zt12.dat");
    EXPECT_NE(first, second);
    for (const std::u16string &path : {first, second}) {
        const std::u16string_view name = std::u16string_view(path).substr(8);
        EXPECT_EQ(path.substr(0, 8), u"dir/sub/");
        EXPECT_EQ(TemporaryNameProcess(name, u"zt12.dat"), self);
    }
    const std::u16string bare = os::detail::NextTemporaryBeside(u"zt12.dat");
    EXPECT_EQ(TemporaryNameProcess(bare, u"zt12.dat"), self);
#ifdef _WIN32
    const std::u16string backslashed = os::detail::NextTemporaryBeside(u"C:\\tool\\zt12.dat");
    EXPECT_EQ(backslashed.substr(0, 8), u"C:\\tool\\");
    EXPECT_EQ(TemporaryNameProcess(backslashed.substr(8), u"zt12.dat"), self);
#else
    // A backslash is part of a name here.
    const std::u16string backslashed = os::detail::NextTemporaryBeside(u"dir\\zt12.dat");
    EXPECT_EQ(TemporaryNameProcess(backslashed, u"dir\\zt12.dat"), self);
#endif
}

TEST(RemoveStaleTemporaries, AFolderThatCannotBeListedIsLeftAlone) {
    TempDir dir;
    os::RemoveStaleTemporaries(dir.File(u"missing/"), {u"zt12.dat"});
    os::RemoveStaleTemporaries(u"", {u"zt12.dat"});
    EXPECT_TRUE(dir.Entries().empty());
}

} // namespace
