/*
 * Checks the stored history of dimension runs without opening the dialog: its text form, the rules
 * for stepping back, the comparison of drawing names, and the file on disk. Each entry holds the
 * record a run read and the one it wrote, and a chain is whole while one entry's later record
 * equals the next entry's earlier one. The tests share a constant three-entry chain and copy it
 * where they need a changed one, so they don't depend on their order.
 */
#include "app/ChainHistory.h"

#include <gtest/gtest.h>

#include "FormHarness.h"
#include "util/MyFunc.h"

namespace {

// A record whose first point's y is `y`; the rest as a sibling tool's run leaves it.
ChainRecordText Record(const char16_t *y) {
    // Only the fifth field varies, so two records here are equal exactly when their y texts are.
    return {u"0", u"1", u"0", u"1000", y, u"1000", u"1000", u"800", u"500"};
}

// The first record is the one the run read, the second the one it wrote. Every entry has the same
// time unless a test sets it.
ChainHistoryEntry Entry(const char16_t *from, const char16_t *to,
                        const char16_t *drawing = u"C:\\jww\\a.jww") {
    return {u"2027-01-02 10:00:00", drawing, Record(from), Record(to)};
}

// The chain drawn from 0 down to -500, -1000 and -1500, newest last.
const ChainHistory kChain = {Entry(u"0", u"-500"), Entry(u"-500", u"-1000"),
                             Entry(u"-1000", u"-1500")};

TEST(ChainHistoryTest, ItsLinesReadBackAsTheSameEntries) {
    const std::vector<std::u16string> lines = ChainHistoryLines(kChain);
    // One heading line, then for each entry its time, its drawing and two records. With nine lines
    // to a record that is 1 + 3 * 20 = 61.
    EXPECT_EQ(lines.size(), 1 + 3 * (2 + 2 * kChainRecordLines));
    EXPECT_EQ(lines[1], u"entry=2027-01-02 10:00:00");
    EXPECT_EQ(lines[2], u"drawing=C:\\jww\\a.jww");
    EXPECT_EQ(ParseChainHistory(lines), kChain);
}

TEST(ChainHistoryTest, KeepsTheNewestTwentyEntries) {
    ChainHistory many;
    for (int i = 0; i < 25; ++i) {
        many.push_back(Entry(u"0", u"-500"));
        // The times serve as serial numbers, 0 to 24, to show which entries survive: the five
        // oldest go, leaving 5 to 24.
        many.back().time = IntToText(i);
    }
    const ChainHistory kept = ParseChainHistory(ChainHistoryLines(many));
    ASSERT_EQ(kept.size(), kHistoryEntries);
    EXPECT_EQ(kept.front().time, u"5");
    EXPECT_EQ(kept.back().time, u"24");
}

TEST(ChainHistoryTest, ADamagedFileGivesNoEntries) {
    const std::vector<std::u16string> good = ChainHistoryLines(kChain);
    struct Damage {
        const char *name;
        std::function<void(std::vector<std::u16string> &)> apply;
    };
    const Damage damages[] = {
        {"no first line", [](auto &lines) { lines.erase(lines.begin()); }},
        {"another first line", [](auto &lines) { lines[0] = u"zt12"; }},
        {"a line short", [](auto &lines) { lines.pop_back(); }},
        {"a line more", [](auto &lines) { lines.push_back(u"0"); }},
        {"an entry without its time", [](auto &lines) { lines[21] = u"2027-01-02"; }},
        {"an entry without its drawing", [](auto &lines) { lines[22] = u"C:\\a.jww"; }},
        {"nothing", [](auto &lines) { lines.clear(); }},
    };
    for (const Damage &damage : damages) {
        // A new copy each time, so that one damage doesn't carry over into the next case.
        std::vector<std::u16string> lines = good;
        damage.apply(lines);
        EXPECT_TRUE(ParseChainHistory(lines).empty()) << damage.name;
    }
    EXPECT_TRUE(ParseChainHistory({good[0]}).empty()); // a file without entries is none too
}

TEST(ChainHistoryTest, StepsBackOnlyThroughTheChainTheToolDrew) {
    struct StepCase {
        const char *name;
        ChainHistory history;
        ChainRecordText read;
        std::size_t stepped;
        bool can;
    };
    ChainHistory broken = kChain;
    broken[1].after = Record(u"-999"); // another tool wrote between the first and second run
    // `stepped` counts the steps already taken. With 0 the newest entry's later record must equal
    // the one read; with 1 the middle entry's must equal the newest one's earlier record, -1000,
    // which fails in `broken` because it holds -999. With 3 no entry is left.
    const StepCase cases[] = {
        {"the newest entry wrote the record read", kChain, Record(u"-1500"), 0, true},
        {"a sibling tool wrote since", kChain, Record(u"-2000"), 0, false},
        {"no history", {}, Record(u"-1500"), 0, false},
        {"one step back, the entry before wrote what it drew from", kChain, Record(u"-1500"), 1,
         true},
        {"two steps back", kChain, Record(u"-1500"), 2, true},
        {"no entry older than the oldest", kChain, Record(u"-1500"), 3, false},
        {"a record written in between stops the steps", broken, Record(u"-1500"), 1, false},
    };
    for (const StepCase &c : cases) {
        EXPECT_EQ(CanStepBack(c.history, c.read, c.stepped), c.can) << c.name;
    }
}

TEST(ChainHistoryTest, TheRecordAfterStepsIsWhatTheSteppedOverRunsDrewFrom) {
    const ChainRecordText read = Record(u"-1500");
    // No step leaves the record read. One step gives what the newest run read, -1000, and three
    // give what the oldest read, 0.
    EXPECT_EQ(RecordAfterSteps(kChain, read, 0), read);
    EXPECT_EQ(RecordAfterSteps(kChain, read, 1), Record(u"-1000"));
    EXPECT_EQ(RecordAfterSteps(kChain, read, 3), Record(u"0"));
}

TEST(ChainHistoryTest, ARunAfterStepsDropsTheEntriesSteppedOver) {
    // Two of three entries are dropped and the new one added, leaving 3 - 2 + 1 = 2. The new run
    // starts at -500, where the kept entry ended, so the chain stays joined.
    const ChainHistory after = HistoryAfterRun(kChain, 2, Entry(u"-500", u"-800"));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], kChain[0]);
    EXPECT_EQ(after[1], Entry(u"-500", u"-800"));
    EXPECT_EQ(HistoryAfterRun(kChain, 0, Entry(u"-1500", u"-2000")).size(), 4u);
    EXPECT_EQ(HistoryAfterRun({}, 0, Entry(u"0", u"-500")).size(), 1u);
}

TEST(ChainHistoryTest, NamesTheDrawingWithoutItsFolder) {
    EXPECT_EQ(DrawingName(u"C:\\jww\\sample\\南立面図.jww"), u"南立面図.jww");
    EXPECT_EQ(DrawingName(u"/home/a/b.jww"), u"b.jww");
    EXPECT_EQ(DrawingName(u"b.jww"), u"b.jww");
}

TEST(ChainHistoryTest, AnotherDrawingIsOneKnownOnBothSidesAndDifferent) {
    EXPECT_TRUE(IsOtherDrawing(u"C:\\jww\\a.jww", u"C:\\jww\\b.jww"));
    EXPECT_FALSE(IsOtherDrawing(u"C:\\jww\\a.jww", u"C:\\jww\\a.jww"));
    // Names that differ only in letter case count as the same drawing.
    EXPECT_FALSE(IsOtherDrawing(u"C:\\JWW\\A.JWW", u"c:\\jww\\a.jww"));
    EXPECT_FALSE(IsOtherDrawing(u"", u"C:\\jww\\b.jww"));
    EXPECT_FALSE(IsOtherDrawing(u"C:\\jww\\a.jww", u""));
}

TEST(ChainHistoryTest, AMissingFileIsNoHistoryAndASavedOneLoadsAgain) {
    TempFolder folder;
    const std::u16string path = folder.Folder() + kHistoryFileName;
    EXPECT_TRUE(LoadChainHistory(path).empty());
    // Asserted, since loading again means nothing if the save failed.
    ASSERT_TRUE(SaveChainHistory(path, kChain));
    EXPECT_EQ(LoadChainHistory(path), kChain);
    // The file must start with the UTF-8 byte order mark. Its name is spelled out here, so a
    // change to kHistoryFileName shows up as well.
    EXPECT_EQ(ReadBytes(folder.File("zt47-history.txt")).substr(0, 3), "\xEF\xBB\xBF");
}

} // namespace
