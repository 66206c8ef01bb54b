// The platform part of atomic saves: which refusals are worth trying again, and the removal of a
// failed save's temporary file.

#include "Obstacles.h"
#include "TempDir.h"
#include "os/FileReplace.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

using os::detail::FileAttempt;
using os_test::TempDir;
using Lines = std::vector<std::u16string>;

struct OutcomeCase {
    const char *name;
    unsigned long error;
    unsigned long targetAttributes;
    FileAttempt outcome;
};

#ifdef _WIN32

// Access denied is what Windows answers both for a target that another program holds open and for
// a read-only one; the target's attributes tell the two apart.
TEST(MoveOutcome, TriesAgainOnlyWhatAnotherProgramHolds) {
    using enum FileAttempt;
    const OutcomeCase cases[] = {
        {"temporary file held", ERROR_SHARING_VIOLATION, FILE_ATTRIBUTE_ARCHIVE, InUse},
        {"locked range", ERROR_LOCK_VIOLATION, FILE_ATTRIBUTE_ARCHIVE, InUse},
        {"target held", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_ARCHIVE, InUse},
        {"target held, its attributes unknown", ERROR_ACCESS_DENIED, INVALID_FILE_ATTRIBUTES,
         InUse},
        {"read-only target", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE,
         Failed},
        {"folder in the target's place", ERROR_ACCESS_DENIED, FILE_ATTRIBUTE_DIRECTORY, Failed},
        {"folder missing", ERROR_PATH_NOT_FOUND, INVALID_FILE_ATTRIBUTES, Failed},
        {"disk full", ERROR_DISK_FULL, FILE_ATTRIBUTE_ARCHIVE, Failed},
    };
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::detail::MoveOutcome(c.error, c.targetAttributes), c.outcome);
    }
}

#else

// A busy target (a mount point, or a file that a Windows program holds on a network share) may
// pass; an immutable one (EPERM) stays so; access denied cannot be told from a held file on a
// share, so it may pass too.
TEST(RenameOutcome, TriesAgainOnlyWhatMayPass) {
    using enum FileAttempt;
    const OutcomeCase cases[] = {
        {"busy", EBUSY, 0, InUse},
        {"text file busy", ETXTBSY, 0, InUse},
        {"access denied", EACCES, 0, InUse},
        {"immutable", EPERM, 0, Failed},
        {"folder in the target's place", EISDIR, 0, Failed},
        {"folder missing", ENOENT, 0, Failed},
        {"disk full", ENOSPC, 0, Failed},
        {"read-only file system", EROFS, 0, Failed},
    };
    for (const OutcomeCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(os::detail::RenameOutcome(static_cast<int>(c.error)), c.outcome);
    }
}

#endif

// A scanner that opens a failed save's fresh temporary file lets go within a moment; the removal
// waits for it, so that nothing is left behind. (POSIX removes a file that is open all the same.)
TEST(RemoveTemporaryFile, WaitsForAScannerThatHoldsTheFile) {
    struct Case {
        const char *name;
        int heldMs; // never let go while removing when negative
        bool removed;
    };
#ifdef _WIN32
    constexpr bool kRemovedWhileOpen = false;
#else
    constexpr bool kRemovedWhileOpen = true;
#endif
    const Case cases[] = {
        {"let go after 300 ms", 300, true},
        {"held throughout", -1, kRemovedWhileOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write(u".out.txt.1-0.tmp", "fresh");
        std::unique_ptr<os_test::Obstacle> scanner =
            os_test::ScanFile(dir.Path(u".out.txt.1-0.tmp"));
        ASSERT_TRUE(scanner->active());
        std::optional<os_test::LetGoLater> release;
        if (c.heldMs >= 0)
            release.emplace(*scanner, c.heldMs);
        EXPECT_EQ(os::detail::RemoveTemporaryFile(dir.File(u".out.txt.1-0.tmp")), c.removed);
        release.reset();
        scanner->LetGo();
        EXPECT_EQ(dir.Entries(), c.removed ? Lines{} : Lines{u".out.txt.1-0.tmp"});
    }
}

TEST(RemoveTemporaryFile, AFileAlreadyGoneCountsAsRemoved) {
    TempDir dir;
    EXPECT_TRUE(os::detail::RemoveTemporaryFile(dir.File(u".out.txt.1-0.tmp")));
}

} // namespace
