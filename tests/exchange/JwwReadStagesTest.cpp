// The two-stage reading (one thread splits and converts, the other applies) against the reading on
// one thread: the same object, field for field, for files that put its batch edges, the file's
// read chunks, line ends and encodings to the test; a reading that runs out of memory part way
// keeps what it read, leaves no thread behind and holds no memory once its object has gone. With
// ZT47_TWO_STAGE_ALWAYS set in the environment the whole suite reads every file on two threads.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadStages.h"
#include "os/TextFile.h"
#include "tests/exchange/ReadingChecks.h"
#include "tests/exchange/TempFolder.h"
#include "tests/support/CountedBlocks.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Threads.h"

namespace {

// The suite once more on the two-stage path: every reading, whatever its size.
const bool kTwoStageAlways = [] {
    if (std::getenv("ZT47_TWO_STAGE_ALWAYS") != nullptr)
        jww::SetTwoStageThreshold(0);
    return true;
}();

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// The setting above is made while the program starts, in an order against the library's own
// start that no one chooses: it must still hold once the tests run.
TEST(TwoStageReading, TheSettingMadeAtStartHolds) {
    if (std::getenv("ZT47_TWO_STAGE_ALWAYS") == nullptr)
        GTEST_SKIP() << "ZT47_TWO_STAGE_ALWAYS is not set";
    EXPECT_EQ(jww::TwoStageThreshold(), 0u);
}

class Threshold {
public:
    explicit Threshold(std::uint64_t bytes) : saved_(jww::TwoStageThreshold()) {
        jww::SetTwoStageThreshold(bytes);
    }
    ~Threshold() { jww::SetTwoStageThreshold(saved_); }
    Threshold(const Threshold &) = delete;
    Threshold &operator=(const Threshold &) = delete;

private:
    std::uint64_t saved_;
};

// A host's file of `lines` records of every kind, in a fixed pseudo-random order, with the state
// that carries from line to line: attributes, polylines, dimensions, attribute bits, picking
// points. `end` ends every line.
std::string MixedFile(int lines, const std::string &end = "\r\n") {
    std::string text = "\xEF\xBB\xBF"
                       "file=C:\\図面\\立面.jww" +
                       end + "hk 12.5" + end + "hs 50 50 1 1 1 1 1 1 1 1 1 1 1 1 1 100" + end +
                       "hcw 2 2 3 3 3 3 3 3 3 3" + end + "lg0 1" + end + "lgn 一階" + end;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i) + "." + std::to_string(next(1000));
        switch (next(24)) {
        case 0:
            text += "pl";
            break;
        case 1:
            text += "#";
            break;
        case 2:
            text += "msg" + end + n + " 0 " + n + " 500" + end + "cs 1 2 1 0 \"" + n;
            break;
        case 3:
            text += "lc" + std::to_string(next(10));
            break;
        case 4:
            text += "ly" + std::to_string(next(16)) + " 1";
            break;
        case 5:
            text += "z" + std::to_string(1 + next(5));
            break;
        case 6:
            text += "hhp" + std::to_string(next(5)) + "ln";
            break;
        case 7:
            text += "ch " + n + " -1 1 0 \"文字 " + n + " \"quoted\" = sign";
            break;
        case 8:
            text += "ci " + n + " 3 " + n;
            break;
        case 9:
            text += "ci 0 0 " + n + " 10 80 0.5 30";
            break;
        case 10:
            text += "pt " + n + " 1";
            break;
        case 11:
            text += "pt 1 " + n + " 2 45 3";
            break;
        case 12:
            text += "sl 0 0 " + n + " 1 " + n + " 5";
            break;
        case 13:
            text += "sc 0 0 5 1 0 0 90 " + std::to_string(next(2) * 100);
            break;
        case 14:
            text += "BL " + n + " 0 扉";
            break;
        case 15:
            text += "cn" + std::to_string(next(11));
            break;
        case 16:
            text += "hp" + std::to_string(1 + next(3)) + " " + n + " -" + n;
            break;
        case 17:
            text += "  " + n + "\t0  " + n + " 7  ";
            break;
        case 18:
            text += "foo bar baz qux";
            break;
        case 19:
            text += "unknown record";
            break;
        case 20:
            text += "";
            break;
        default:
            text += n + " " + n + " 1e3 -2.5E-3";
            break;
        }
        text += end;
    }
    return text;
}

// The same text in UTF-16, little-endian, with its mark.
std::string Utf16File(const std::string &utf8) {
    const std::u16string text = os::Utf8ToUtf16(utf8.substr(3));
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Reads the bytes as a file, on one thread and on two, and as a text in memory on two; the
// first difference found, or what the readings said about being whole; empty when all agree.
std::string CompareReadings(const std::string &bytes) {
    TempFolder folder;
    folder.Write("JWC_TEMP.TXT", bytes);
    const std::u16string path = folder.PathOf("JWC_TEMP.TXT");
    TJGdata oneThread, twoStages, inMemory;
    bool wholeOnOne = false, wholeInTwo = false, wholeInMemory = false;
    {
        Threshold never(kNever);
        wholeOnOne = oneThread.OpenTempFile(path);
    }
    {
        Threshold always(0);
        wholeInTwo = twoStages.OpenTempFile(path);
        wholeInMemory = inMemory.ReadTempText(bytes);
    }
    if (!wholeOnOne || !wholeInTwo || !wholeInMemory)
        return "a reading was not whole";
    for (const TJGdata *g : {&oneThread, &twoStages})
        if (const std::string problem = reading_test::TablesDisagree(*g); !problem.empty())
            return problem;
    if (const std::string difference = reading_test::FirstDifference(oneThread, twoStages);
        !difference.empty())
        return "from a file: " + difference;
    if (const std::string difference = reading_test::FirstDifference(oneThread, inMemory);
        !difference.empty())
        return "from memory: " + difference;
    return {};
}

struct FileCase {
    std::string name;
    std::string bytes;
};

TEST(TwoStageReading, GivesTheReadingOnOneThread) {
    const std::string mixed = MixedFile(3000);
    std::vector<FileCase> cases = {
        {"empty", ""},
        {"one line", "hk 30"},
        {"one line and its end", "hp1 10 20\r\n"},
        {"LF", MixedFile(3000, "\n")},
        {"CR", MixedFile(3000, "\r")},
        {"CR LF", mixed},
        {"UTF-16", Utf16File(mixed)},
        {"ANSI (no mark)", mixed.substr(3)},
    };
    // The splitting thread hands over a batch every kBatchLines lines taken, or once it holds
    // kBatchChars characters; a polyline or a dimension may lie across that edge.
    constexpr int kBatch = static_cast<int>(jww::kBatchLines);
    for (const int lines : {kBatch - 1, kBatch, kBatch + 1, 2 * kBatch + 1})
        cases.push_back({std::to_string(lines) + " lines", MixedFile(lines)});
    std::string longLines = "\xEF\xBB\xBF";
    for (std::size_t chars = 0; chars < 3 * jww::kBatchChars; chars += 410)
        longLines += "ch 0 0 1 0 \"" + std::string(400 + chars % 7, 'x') + "\r\npl\r\n1 2 3 4\r\n";
    cases.push_back({"batches full of characters", longLines});
    for (const FileCase &c : cases)
        EXPECT_EQ(CompareReadings(c.bytes), "") << c.name;
}

// A line of ASCII characters in a UTF-8 or ANSI file is split and converted as bytes, every other
// line as UTF-16: the same lines in UTF-16, where every line is read as UTF-16, give the same
// reading, on one thread and on two. The lines of ASCII hold every kind of character that the
// splitter treats apart (quotes, equals signs, tabs, controls, runs of spaces), numbers in every
// form, lines longer than the splitter's blocks of 64 and lines beyond the 400 fields.
TEST(TwoStageReading, AsciiLinesReadAsBytesGiveTheReadingOfTheirUtf16) {
    std::string ascii = "\xEF\xBB\xBF";
    for (const char *line : {
             "ch 1 2 1 0 \"ascii \"quoted\" = sign\x01\t end",
             "cs 1.5 2 1 0 \"1,234.5",
             "ci 1\x07 2 3",
             "lc5=",
             "  +1.5e3\t-.25  0x10 1e400  ",
             "hcc 1 2 $1F x10 5 6 7 8 9 10",
             "hp3- 1e-310 -0",
             "hhp12ci",
             "cn\"$MS Gothic",
             "cn0 2.5 2.5 0.5 3",
             "lg\x7f 1",
             "bz",
             "z3",
             "pt 123456789012345678901234567890 0.1234567890123456789 1 2 3",
         })
        ascii += std::string(line) + "\r\n";
    std::string many = "hrgb";
    for (int k = 0; k < 450; ++k)
        many += " " + std::to_string(k * 7) + (k % 3 == 0 ? ".5" : "");
    ascii += many + "\r\n";
    ascii += MixedFile(3000).substr(3);
    for (const std::string &bytes : {ascii, MixedFile(3000)}) {
        for (const std::uint64_t threshold : {kNever, std::uint64_t{0}}) {
            Threshold stages(threshold);
            TJGdata asBytes, asUtf16;
            ASSERT_TRUE(asBytes.ReadTempText(bytes));
            ASSERT_TRUE(asUtf16.ReadTempText(Utf16File(bytes)));
            asUtf16.MojiCode = asBytes.MojiCode; // UTF-8 is answered in UTF-8, UTF-16 is not
            EXPECT_EQ(reading_test::FirstDifference(asBytes, asUtf16), "")
                << (threshold == 0 ? "in two stages" : "on one thread");
        }
    }
}

// A line across the edge between two of the file's read chunks (256 KiB), cut there at each of its
// positions: the lines reach the splitting thread whole.
TEST(TwoStageReading, ALineCutAtEveryPositionByTheReadChunkEdge) {
    constexpr std::size_t kChunk = 256 * 1024;
    const std::string line = "ch 12.5 -3 1 0 \"寸法 1,000\r\n";
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
        std::string bytes = "\xEF\xBB\xBF";
        const std::string filler = "0 0 1 1\r\n";
        while (bytes.size() + filler.size() <= kChunk - cut)
            bytes += filler;
        bytes += std::string(kChunk - cut - bytes.size(), ' ') + "\r\n" + line + "pl\r\n";
        ASSERT_EQ(CompareReadings(bytes), "") << "cut at " << cut;
    }
}

TEST(TwoStageReading, AMillionEntities) {
    std::string bytes = "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\n";
    bytes.reserve(40 << 20);
    for (int i = 0; i < 1000000; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0)
            bytes += "ch " + n + " 0 1 0 \"" + n + "\r\n";
        else if (i % 10 == 0)
            bytes += "ci " + n + " 0 5\r\n";
        else
            bytes += n + " 0 " + n + ".5 100\r\n";
    }
    EXPECT_EQ(CompareReadings(bytes), "");
}

// A host's file of `lines` plain lines.
std::string PlainLines(int lines) {
    std::string bytes = "\xEF\xBB\xBF";
    for (int i = 0; i < lines; ++i)
        bytes += std::to_string(i) + " 0 1 1\r\n";
    return bytes;
}

// What a reading that met a refusal leaves: no thread of it, its tables in agreement with their
// counts, all of them when it says it is whole (a block prepared ahead and never needed may have
// been refused) and else the reason that memory ran out; and once its object has gone, not one
// block of it.
void ExpectCutShortCleanly(std::unique_ptr<TJGdata> &g, bool whole, int threads, int lines,
                           const test_support::CountedBlocks &blocks) {
    EXPECT_EQ(os_test::ThreadsOfThisProcess(), threads) << "a thread of the reading is left";
    if (g) {
        // An object whose own defaults found no memory has not even its fixed tables.
        if (g->IPoints.empty()) {
            EXPECT_EQ(g->EntN, 0);
        } else {
            EXPECT_EQ(reading_test::TablesDisagree(*g), "");
        }
        EXPECT_LE(g->EntN, lines);
        if (whole) {
            EXPECT_EQ(g->EntN, lines) << "a reading said to be whole is not";
        } else {
            EXPECT_EQ(g->Reading().reason, JwwReadReason::OutOfMemory);
        }
    }
    g.reset();
    EXPECT_EQ(blocks.Held(), 0u) << "blocks retained once the object has gone";
}

// Memory runs out at every allocation in turn, on either thread, blocks of the tables included:
// the reading is not whole, the tables agree with their counts, the splitting thread has ended,
// and nothing is retained.
TEST(TwoStageReading, RunningOutOfMemoryKeepsWhatWasReadAndLeavesNoThread) {
    constexpr int kLines = 9000;
    TempFolder folder;
    folder.Write("JWC_TEMP.TXT", PlainLines(kLines));
    const std::u16string path = folder.PathOf("JWC_TEMP.TXT");
    Threshold always(0);
    test_support::CountedBlocks blocks;
    const int threads = os_test::ThreadsOfThisProcess();
    bool whole = true;
    std::unique_ptr<TJGdata> g;
    // Every run refuses from a later allocation on; a run that meets no refusal ends the loop.
    const std::size_t refused = test_support::ForEachFailingAllocation(
        [&] {
            whole = false;
            g = std::make_unique<TJGdata>(blocks);
            whole = g->OpenTempFile(path);
        },
        [&](std::size_t after) {
            SCOPED_TRACE(after);
            EXPECT_FALSE(whole);
            ExpectCutShortCleanly(g, whole, threads, kLines, blocks);
        });
    EXPECT_GT(refused, 0u);
    ASSERT_TRUE(g);
    EXPECT_TRUE(whole);
    EXPECT_EQ(g->EntN, kLines);
}

// A reading large enough for the helper that faults the tables' blocks in ahead (which every
// platform runs here), with every block refused in turn, on the reading's thread or the helper's:
// the same.
TEST(TwoStageReading, RunningOutOfBlocksLeavesNeitherTheHelperNorABlock) {
    constexpr int kLines = 150000; // five blocks of tables
    TempFolder folder;
    folder.Write("JWC_TEMP.TXT", PlainLines(kLines));
    const std::u16string path = folder.PathOf("JWC_TEMP.TXT");
    test_support::CountedBlocks blocks(2);
    const int threads = os_test::ThreadsOfThisProcess();
    for (const std::uint64_t threshold : {std::uint64_t{0}, kNever}) {
        Threshold stages(threshold);
        for (std::size_t after = 0;; ++after) {
            SCOPED_TRACE(after);
            blocks.RefuseFrom(after);
            const int refusedBefore = blocks.Refused();
            auto g = std::make_unique<TJGdata>(blocks);
            const bool whole = g->OpenTempFile(path);
            if (blocks.Refused() == refusedBefore) {
                EXPECT_TRUE(whole);
                EXPECT_EQ(g->EntN, kLines);
                EXPECT_GE(after, 5u);
                break;
            }
            ExpectCutShortCleanly(g, whole, threads, kLines, blocks);
        }
        blocks.RefuseFrom(SIZE_MAX);
    }
}

// Two stages only where every thread of the reading has a processor of its own: the two stages,
// and the helper that faults the tables' blocks in ahead where one runs.
TEST(TwoStageReading, PaysOnlyWithAProcessorForEachThread) {
    struct Case {
        unsigned processors;
        std::size_t helperThreads;
        bool pays;
    };
    const Case cases[] = {{1, 0, false}, {2, 0, true}, {8, 0, true},
                          {2, 1, false}, {3, 1, true}, {16, 1, true}};
    for (const Case &c : cases)
        EXPECT_EQ(jww::TwoStagesPay(c.processors, c.helperThreads), c.pays)
            << c.processors << " processors, " << c.helperThreads << " helper threads";
}

} // namespace
