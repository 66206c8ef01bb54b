/*
 * Checks the exact bytes that saving lines writes, and that a failed save leaves the earlier file
 * and its folder as they were. Failures are brought about by unusable targets, by obstacles that
 * hold or protect the target, and by a limit on the file size. The content is then read back, and
 * the folder is listed in most of these tests, where a temporary file left behind would show as an
 * extra name. Where the system cannot put up an obstacle, the test is skipped.
 */
#include "AnsiCodePageTest.h"
#include "Obstacles.h"
#include "TempDir.h"

#include <memory>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using os::SaveEncoding;
using os_test::LetGoLater;
using os_test::Obstacle;
using os_test::TempDir;
using Lines = std::vector<std::u16string>;

TEST(SaveTextFile, Utf8WritesMarkAndCrLfAfterEveryLineAndLoadsBack) {
    TempDir dir;
    // An empty line, characters of three bytes in UTF-8, and a surrogate pair, which must come out
    // as one character of four bytes, F0 9F 98 80, and not as two halves.
    const Lines lines = {u"寸法 10", u"", u"cn\"$<ＭＳ ゴシック>", u"\xD83D\xDE00"};
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"out.txt"), lines, SaveEncoding::Utf8WithMark));
    // The bytes are compared before loading, because the loader takes LF and CR as well and would
    // not show a wrong line end.
    EXPECT_EQ(dir.Read(u"out.txt"), "\xEF\xBB\xBF"
                                    "\xE5\xAF\xB8\xE6\xB3\x95 10\r\n"
                                    "\r\n"
                                    "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 "
                                    "\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>\r\n"
                                    "\xF0\x9F\x98\x80\r\n");
    const os::LoadedText loaded = os::LoadTextFile(dir.File(u"out.txt"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.encoding, os::TextEncoding::Utf8);
    EXPECT_EQ(loaded.lines, lines);
}

TEST(SaveTextFile, AnsiWritesCodePage932WithoutMarkAndLoadsBack) {
    SKIP_UNLESS_CODE_PAGE_932();
    TempDir dir;
    const Lines lines = {u"寸法", u"ｱ 1.5", u"", u"\\~"};
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"out.txt"), lines, SaveEncoding::Ansi));
    // The kanji take two bytes each, 90 A1 and 96 40, and the half-width kana just one, B1. The
    // second byte 40 is also the code of "@", so the bytes of such a character cannot be judged
    // one by one.
    EXPECT_EQ(dir.Read(u"out.txt"), "\x90\xA1\x96\x40\r\n\xB1 1.5\r\n\r\n\\~\r\n");
    const os::LoadedText loaded = os::LoadTextFile(dir.File(u"out.txt"));
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.encoding, os::TextEncoding::Ansi);
    EXPECT_EQ(loaded.lines, lines);
}

// A character the code page lacks: its look-alike of best fit, or "?" (one for each half of a
// surrogate pair), as Windows writes it.
TEST(SaveTextFile, AnsiWritesWhatTheCodePageLacksAsWindowsDoes) {
    SKIP_UNLESS_CODE_PAGE_932();
    TempDir dir;
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"out.txt"), {u"a\xD83D\xDE00é£寸"}, SaveEncoding::Ansi));
    EXPECT_EQ(dir.Read(u"out.txt"), "a??e\x81\x92\x90\xA1\r\n");
}

TEST(SaveTextFile, ALineHoldingALineBreakIsWrittenUpToItSoTheLineCountStays) {
    TempDir dir;
    // The part from the first CR or LF on is dropped, not moved to a line of its own: four lines
    // go in and four come out, with "X", "b" and "d" gone.
    const Lines lines = {u"2\rX", u"a\nb", u"c\r\nd", u"e"};
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"u8.txt"), lines, SaveEncoding::Utf8WithMark));
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"ansi.txt"), lines, SaveEncoding::Ansi));
    EXPECT_EQ(dir.Read(u"u8.txt"), "\xEF\xBB\xBF"
                                   "2\r\na\r\nc\r\ne\r\n");
    EXPECT_EQ(dir.Read(u"ansi.txt"), "2\r\na\r\nc\r\ne\r\n");
}

TEST(SaveTextFile, NoLinesGiveAnEmptyTextInEitherEncoding) {
    TempDir dir;
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"u8.txt"), {}, SaveEncoding::Utf8WithMark));
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"ansi.txt"), {}, SaveEncoding::Ansi));
    // The file is still made: three bytes of mark in UTF-8, and an existing file of no bytes in
    // ANSI.
    EXPECT_EQ(dir.Read(u"u8.txt"), "\xEF\xBB\xBF");
    EXPECT_EQ(dir.Read(u"ansi.txt"), "");
}

TEST(SaveTextFile, ReplacesALongerFileWholeAndLeavesNoTemporaryFile) {
    TempDir dir;
    // Much longer than the four bytes of the new text, so writing over it in place without
    // shortening it would leave a tail of x.
    dir.Write(u"out.txt", std::string(5000, 'x'));
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"out.txt"), {u"hq"}, SaveEncoding::Ansi));
    EXPECT_EQ(dir.Read(u"out.txt"), "hq\r\n");
    EXPECT_EQ(dir.Entries(), Lines{u"out.txt"});
}

TEST(SaveTextFile, WritesAFileWithAJapaneseName) {
    TempDir dir;
    ASSERT_TRUE(os::SaveTextFile(dir.File(u"寸法.txt"), {u"a"}, SaveEncoding::Utf8WithMark));
    EXPECT_EQ(dir.Read(u"寸法.txt"), "\xEF\xBB\xBF"
                                     "a\r\n");
}

struct FailedSaveCase {
    const char *name;
    std::u16string target; // relative to the test folder
};

TEST(SaveTextFile, FailureReportsFalseAndChangesNothing) {
    // An empty folder and one that holds a file are separate cases, since an empty one could be
    // deleted to make room for the file.
    const FailedSaveCase cases[] = {
        {"target is a folder", u"folder"},
        {"target is a folder that holds a file", u"full"},
        {"folder missing", u"missing/out.txt"},
        {"folder is a file", u"plain.txt/out.txt"},
        {"target ends in a separator", u"folder/"},
    };
    for (const FailedSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.Path(u"folder"));
        std::filesystem::create_directory(dir.Path(u"full"));
        dir.Write(u"full/inside.txt", "kept");
        dir.Write(u"plain.txt", "kept");
        // Lists only the names directly in the test folder, so what lies inside the subfolders is
        // checked separately below.
        const Lines before = dir.Entries();
        for (SaveEncoding encoding : {SaveEncoding::Utf8WithMark, SaveEncoding::Ansi}) {
            EXPECT_FALSE(os::SaveTextFile(dir.File(c.target), {u"new"}, encoding));
        }
        EXPECT_EQ(dir.Entries(), before);
        // A temporary file for the target "folder/" could end up inside the folder, where the list
        // of names above would not show it.
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path(u"folder")));
        EXPECT_EQ(dir.Read(u"full/inside.txt"), "kept");
        EXPECT_EQ(dir.Read(u"plain.txt"), "kept");
    }
}

TEST(SaveTextFile, UnusableNamesAreRefused) {
    TempDir dir;
    EXPECT_FALSE(os::SaveTextFile(u"", {u"a"}, SaveEncoding::Ansi));
    // Cut at the zero character the path would name "a", and a file of that name would appear in
    // the folder.
    EXPECT_FALSE(os::SaveTextFile(dir.File(u"a") + u'\0' + u"b", {u"a"}, SaveEncoding::Ansi));
    EXPECT_TRUE(dir.Entries().empty());
}

// Saves over out.txt while `obstacle` stands, letting it go after `heldMs` (never when negative),
// and reports whether the save took.
bool SaveWhileHeld(const TempDir &dir, Obstacle &obstacle, int heldMs, os::WhenInUse whenInUse) {
    // Stays empty for a negative time, so no thread is started and the obstacle stands for the
    // whole save.
    std::optional<LetGoLater> release;
    if (heldMs >= 0)
        release.emplace(obstacle, heldMs);
    const bool saved =
        os::SaveTextFile(dir.File(u"out.txt"), {u"new"}, SaveEncoding::Ansi, whenInUse);
    // Waits for the thread to finish, so it no longer uses the obstacle when the call below or the
    // caller goes on.
    release.reset();
    // Takes away an obstacle that was held throughout and does nothing if it is already gone. It
    // must come before the caller reads out.txt: on POSIX the file mounted over it would be read
    // instead, and on Windows the file could not be opened.
    obstacle.LetGo();
    return saved;
}

// A save that may try again gets through once the file is let go within the two seconds; one
// that may not, or a file held for longer, fails with the earlier file and no temporary file left.
TEST(SaveTextFile, RetriesBrieflyWhileTheTargetIsHeld) {
    struct Case {
        const char *name;
        int heldMs;
        os::WhenInUse whenInUse;
        bool saved;
    };
    // The first and third cases have the same hold and differ only in whether the save may retry,
    // so the retrying alone makes the difference.
    const Case cases[] = {
        {"let go after 300 ms, retried", 300, os::WhenInUse::RetryBriefly, true},
        {"held throughout, retried", -1, os::WhenInUse::RetryBriefly, false},
        {"let go after 300 ms, not retried", 300, os::WhenInUse::Fail, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A folder of its own for the obstacle's file, so that the list of names in dir shows only
        // what the save left there.
        TempDir scratch;
        dir.Write(u"out.txt", "earlier\r\n");
        // Declared after both folders and therefore destroyed before them.
        std::unique_ptr<Obstacle> obstacle =
            os_test::HoldAgainstReplace(dir.Path(u"out.txt"), scratch.Path(u""));
        if (!obstacle->active())
            GTEST_SKIP() << "no program can hold a file against replacing here";
        EXPECT_EQ(SaveWhileHeld(dir, *obstacle, c.heldMs, c.whenInUse), c.saved);
        EXPECT_EQ(dir.Read(u"out.txt"), c.saved ? "new\r\n" : "earlier\r\n");
        EXPECT_EQ(dir.Entries(), Lines{u"out.txt"});
    }
}

// True when a read-only file keeps another from being moved over it (Wine lets it be replaced).
bool ReadOnlyKeepsAFile() {
#ifdef _WIN32
    // Tries it out with two files in a folder of its own, since the attribute being set does not
    // tell whether the system heeds it. The move is attempted only when the attribute could be
    // set.
    TempDir probe;
    probe.Write(u"target", "x");
    probe.Write(u"source", "y");
    std::unique_ptr<Obstacle> readOnly = os_test::MakeReadOnly(probe.Path(u"target"));
    return readOnly->active() &&
           !MoveFileExW(probe.Path(u"source").c_str(), probe.Path(u"target").c_str(),
                        MOVEFILE_REPLACE_EXISTING);
#else
    // An immutable file cannot be replaced by a rename, so an active obstacle is enough here.
    return true;
#endif
}

// A file that may not be replaced stays so however long the save tries: it fails at once, and so
// fails although the file would be let go after 300 ms.
TEST(SaveTextFile, AReadOnlyTargetFailsAtOnceEvenWhenRetried) {
    TempDir dir;
    dir.Write(u"out.txt", "earlier\r\n");
    std::unique_ptr<Obstacle> obstacle = os_test::MakeReadOnly(dir.Path(u"out.txt"));
    if (!obstacle->active())
        GTEST_SKIP() << "no read-only or immutable files here";
    if (!ReadOnlyKeepsAFile())
        GTEST_SKIP() << "a read-only file is replaced all the same here";
    // The hold ends well within the two seconds of retrying, so a save that kept trying would
    // succeed; false shows that it gave up at the first refusal.
    EXPECT_FALSE(SaveWhileHeld(dir, *obstacle, 300, os::WhenInUse::RetryBriefly));
    EXPECT_EQ(dir.Read(u"out.txt"), "earlier\r\n");
    EXPECT_EQ(dir.Entries(), Lines{u"out.txt"});
}

#ifdef _WIN32

TEST(SaveTextFile, TargetHeldOpenByAnotherProgramKeepsItsContent) {
    TempDir dir;
    dir.Write(u"out.txt", "earlier\r\n");
    const std::wstring target = dir.Path(u"out.txt").wstring();
    // Open without sharing, as a program that holds the file would.
    HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // No choice for a file in use is passed, so this goes by the default of SaveTextFile.
    const bool saved = os::SaveTextFile(dir.File(u"out.txt"), {u"new"}, SaveEncoding::Ansi);
    // Closed before the content is read, because the handle shares nothing and would keep the test
    // itself from opening the file.
    CloseHandle(held);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.Read(u"out.txt"), "earlier\r\n");
    EXPECT_EQ(dir.Entries(), Lines{u"out.txt"});
}

#else

// Lowers the largest file size this process may write, as a full disk would stop a write; the
// limit binds root too. Restored at the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Must come before the limit is lowered: by default SIGXFSZ ends the process, while with
        // the signal ignored the write just fails with an error.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Only the soft limit changes. A process may raise that again up to its hard limit without
        // privileges, which lets the destructor restore it.
        lowered.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() {
        // The reverse order of the constructor: the limit is lifted while the signal is still
        // ignored, so no write can meet the lowered limit with the old handler in place.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

TEST(SaveTextFile, WriteFailingHalfwayKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    TempDir dir;
    dir.Write(u"out.txt", "earlier\r\n");
    // Each line takes 19 bytes: 11 ASCII characters, two kanji of three bytes and CR LF. With the
    // mark that makes 38003 bytes, far beyond the 4096 allowed below.
    const Lines many(2000, u"0123456789 寸法");
    // Starts as true so that only a save that reports failure can satisfy the check below.
    bool saved = true;
    {
        // The limit binds the whole process, so it lasts just for the save and is lifted before
        // the checks, whose own output may go to a file.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        saved = os::SaveTextFile(dir.File(u"out.txt"), many, SaveEncoding::Utf8WithMark);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(dir.Read(u"out.txt"), "earlier\r\n");
    EXPECT_EQ(dir.Entries(), Lines{u"out.txt"});
}

#endif

} // namespace
