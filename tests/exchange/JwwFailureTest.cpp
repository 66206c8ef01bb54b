// What the object does when memory runs out in the middle of an answer, and after DataFree: no
// command throws, an answer cut by memory becomes the empty answer "hq" and says why, and an
// object emptied by DataFree takes every command and every reading again.

#include <gtest/gtest.h>

#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/EveryCommand.h"
#include "tests/exchange/ReadingChecks.h"
#include "tests/exchange/TempFolder.h"
#include "tests/support/FailingAllocator.h"

namespace {

// An object that has read the host's file of every kind and is ready to write.
std::unique_ptr<TJGdata> Ready() {
    auto g = std::make_unique<TJGdata>();
    EXPECT_TRUE(g->ReadTempText(HostOfEveryKind()));
    g->S_Init();
    return g;
}

// Every allocation of a whole answer refused in turn, from it on: nothing escapes any command,
// the answer fails for memory, and the save writes exactly the empty answer and says false.
TEST(MemoryRunsOut, AnywhereInAnAnswerTheAnswerIsTheEmptyOneAndSaysWhy) {
    TempFolder folder;
    const std::u16string path = folder.PathOf("JWC_TEMP.TXT");
    {
        // Unrefused, the same commands write an answer of many lines, and all is well.
        auto whole = Ready();
        SendEveryCommand(*whole);
        ASSERT_EQ(whole->AnswerState(), JwwAnswerState::Open);
        ASSERT_GT(whole->t_MemN, 100);
        ASSERT_TRUE(whole->SaveTempFile(path));
    }
    const CommandTexts texts;
    std::unique_ptr<TJGdata> g = Ready();
    bool escaped = false;
    const std::size_t refused = test_support::ForEachFailingAllocation(
        [&] {
            escaped = false;
            try {
                SendEveryCommand(*g, texts);
            } catch (...) {
                escaped = true;
            }
        },
        [&](std::size_t after) {
            SCOPED_TRACE(after);
            EXPECT_FALSE(escaped);
            EXPECT_EQ(g->AnswerState(), JwwAnswerState::OutOfMemory);
            EXPECT_EQ(g->t_MemN, 0) << "every line was dropped";
            EXPECT_FALSE(g->SaveTempFile(path));
            EXPECT_EQ(folder.Bytes("JWC_TEMP.TXT"), "hq\r\n");
            EXPECT_EQ(reading_test::TablesDisagree(*g), "");
            g = Ready();
        });
    EXPECT_GT(refused, 100u) << "the answer allocates for each of its lines";
}

// A whole answer after DataFree: every command on the emptied object, then a save, clean under
// AddressSanitizer; the write-back finds only the entities appended since.
TEST(DataFree, EveryCommandAndTheSaveWorkOnTheEmptiedObject) {
    TempFolder folder;
    std::unique_ptr<TJGdata> g = Ready();
    SendEveryCommand(*g);
    g->DataFree();
    EXPECT_TRUE(g->SaveTempFile(folder.PathOf("empty.txt")));
    EXPECT_EQ(folder.Bytes("empty.txt"), "hq\r\n");
    SendEveryCommand(*g);
    EXPECT_EQ(reading_test::TablesDisagree(*g), "");
    TJGdata fresh; // nothing read: the appended entities alone
    SendEveryCommand(fresh);
    EXPECT_EQ(g->EntN, fresh.EntN);
    EXPECT_TRUE(g->SaveTempFile(folder.PathOf("answer.txt")));
    TJGdata back;
    EXPECT_TRUE(back.OpenTempFile(folder.PathOf("answer.txt")));
    EXPECT_GT(back.EntN, g->EntN) << "the entities sent and the ones written back";
}

// The tables read after DataFree are the file's, as a new object reads them: polylines numbered
// from 1 again.
TEST(DataFree, AReadingAfterItFillsTheTablesAsInANewObject) {
    std::unique_ptr<TJGdata> g = Ready();
    SendEveryCommand(*g);
    g->DataFree();
    EXPECT_TRUE(g->ReadTempText(HostOfEveryKind()));
    TJGdata fresh;
    EXPECT_TRUE(fresh.ReadTempText(HostOfEveryKind()));
    EXPECT_EQ(reading_test::FirstTableDifference(*g, fresh), "");
    EXPECT_EQ(g->IPoints, fresh.IPoints);
}

} // namespace
