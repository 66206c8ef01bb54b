// Reading a whole host file: a file as the host writes it is read into the expected drawing
// state, current attributes, text types, points and entities, in UTF-8 with its mark and in the
// ANSI code page; the mark alone decides the encoding; a missing file leaves the defaults; the same
// bytes already in memory read as the file does.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/TextFile.h"
#include "tests/exchange/JwwReadHelpers.h"
#include "tests/support/FailingAllocator.h"

namespace {

namespace fs = std::filesystem;

// Puts bytes into a folder made for the test, has TJGdata read them, and compares the fields that
// the reading leaves behind. The bytes go in as a named file through OpenTempFile or straight from
// memory through ReadTempText, and both set MojiCode and the result that Reading() returns.
// ExpectHostFileState holds the values that the records of kHostFile must produce, so the two
// change together. Where a test first puts MojiCode to the wrong value, it proves that the reading
// writes the flag.
class JwwOpenTempFileTest : public testing::Test {
protected:
    // The process id keeps test programs running side by side apart, the static counter the tests
    // of one process: the third test of process 812 gets a folder ending in 812-3.
    void SetUp() override {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("zt47-reader-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::u16string Path() const { return (dir_ / "JWC_TEMP.TXT").u16string(); }

    // Binary mode keeps CR, LF and zero bytes as given, and the stream is closed on return, so the
    // bytes are in the file before the reading starts.
    void WriteBytes(const std::string &bytes) const {
        std::ofstream out(dir_ / "JWC_TEMP.TXT", std::ios::binary);
        out << bytes;
    }

    fs::path dir_;
};

// A host file with header records, a layer and attribute records with several spaces between
// numbers, a font line with a quote, circles, an arc, texts, a dimension, a polyline and
// indicated points.
const std::vector<std::u16string> kHostFile = {
    u"file=C:\\jww\\図面 1.jww",
    u"hk 0",
    u"hs 100  100  100  50  50  50  50  50  50  50  50  50  50  50  50  200",
    u"hzs 420 297",
    u"hcw 1  2  2.5  3  4  5  6  7  8  10",
    u"hch 1  2  2.5  3  4  5  6  7  8  10",
    u"hcd 0  0  0.5  0  0  0  0  0  0  1",
    u"hcc 1  1  3  1  1  1  1  1  1  9",
    u"hrgb 0 0 0 255 0 0 0 255",
    u"lg2  1",
    u"lgn\"一 階",
    u"ly5  1",
    u"lyn\"通り 芯",
    u"lc3",
    u"lt1",
    u"lw2",
    u"cn0  2.5  3.5  0.5  4",
    u"cc1",
    u"cn\"$ＭＳ 明朝",
    u"pn5",
    u"hp1  1000.5  -250.25",
    u"hp2ln  1500  300",
    u"hhp1ci",
    u"ci 100 200 50",
    u"ci 100 200 50 0 90 1 0",
    u"cn3",
    u"ch 10 20 1 0 \"寸法 テキスト",
    u"msg",
    u"0 0 1000 0",
    u"cs 500 10 1 0 \"1,000",
    u"pl",
    u"0 0 10 0",
    u"10 0 10 10",
    u"#",
    u"pt 5 5",
};

void ExpectHostFileState(const TJGdata &g) {
    EXPECT_EQ(g.ZumenFile, u"C:\\jww\\図面 1.jww");
    EXPECT_EQ(g.Jikukaku, 0);
    EXPECT_EQ(g.LGrpScale[0], 100);
    EXPECT_EQ(g.LGrpScale[3], 50);
    EXPECT_EQ(g.LGrpScale[15], 200);
    EXPECT_EQ(g.ZumenXsize, 420);
    // Text types are counted from 1: index 3 takes the third number of hcw, hcd and hcc, which are
    // 2.5, 0.5 and 3.
    EXPECT_EQ(g.Mojisyu[3].W, 2.5);
    EXPECT_EQ(g.Mojisyu[3].D, 0.5);
    EXPECT_EQ(g.Mojisyu[3].C, 3);
    EXPECT_EQ(g.Mojisyu[10].H, 10);
    EXPECT_EQ(g.RGB[3], 255);

    EXPECT_EQ(g.CurLGrp, 2);
    EXPECT_EQ(g.CurLay, 5);
    EXPECT_EQ(g.CurCol, 3);
    EXPECT_EQ(g.CurLtp, 1);
    EXPECT_EQ(g.CurWid, 2);
    // These come from cn0 with its own sizes. The cn3 further down, after the first entities, must
    // not change them.
    EXPECT_EQ(g.CurMjs, 0);
    EXPECT_EQ(g.CurMjsW, 2.5);
    EXPECT_EQ(g.CurMjsH, 3.5);
    EXPECT_EQ(g.CurMjsD, 0.5);
    EXPECT_EQ(g.CurMjsC, 4);
    EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
    EXPECT_TRUE(g.WidF);
    EXPECT_EQ(g.LGrpStat[2], 1);
    EXPECT_EQ(g.LGrpName[2], u"一 階");
    // Layers of all groups lie in one array, sixteen to a group, so layer 5 of group 2 is at 2 *
    // 16 + 5 = 37.
    EXPECT_EQ(g.LayStat[2 * 16 + 5], 1);
    EXPECT_EQ(g.LayName[2 * 16 + 5], u"通り 芯");

    EXPECT_EQ(g.IPointN, 2);
    EXPECT_TRUE(g.IPoints[1].flg);
    EXPECT_EQ(g.IPoints[1].x, 1000.5);
    EXPECT_EQ(g.IPoints[1].y, -250.25);
    EXPECT_EQ(g.IPoints[2].sta, 2);
    EXPECT_FALSE(g.IPoints[3].flg);

    ASSERT_EQ(g.EntN, 7);
    const int kinds[] = {kJwwCircle, kJwwArc, kJwwText, kJwwDim, kJwwLine, kJwwLine, kJwwPoint};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g.EntNo[i].yn, kinds[i]) << "entity " << i;
    // The circle carries the values of hhp1ci, lg2, ly5, lc3, lt1 and lw2. It uses up the mark of
    // hhp1ci, so the arc that follows has IPNo 0.
    EXPECT_EQ(g.EntCirc[0].att, (TJwwEntAttr{1, 2, 5, 3, 1, 2, 0}));
    EXPECT_EQ(g.EntArc[0].att.IPNo, 0);
    EXPECT_EQ(g.EntArc[0].ea, 90);
    const TJwwEntText &t = g.EntText[0];
    EXPECT_EQ(t.st, u"寸法 テキスト");
    EXPECT_EQ(t.fo, u"ＭＳ 明朝");
    EXPECT_EQ(t.cc, 1);
    EXPECT_EQ(t.mw, 2.5);
    EXPECT_EQ(t.att.Col, 3);
    EXPECT_EQ(g.EntDim[0].lin.x2, 1000);
    EXPECT_EQ(g.EntDim[0].txt.st, u"1,000");
    EXPECT_EQ(g.EntLine[0].CrvNo, 1);
    EXPECT_EQ(g.EntLine[1].CrvNo, 1);
    EXPECT_EQ(g.EntLine[1].y2, 10);
    EXPECT_EQ(g.EntPnt[0].att.Col, 5);
}

// SaveTempFile looks at MojiCode too, so a host file in UTF-8 gets its answer in UTF-8.
TEST_F(JwwOpenTempFileTest, ReadsAHostFileInUtf8WithItsMark) {
    ASSERT_TRUE(os::SaveTextFile(Path(), kHostFile, os::SaveEncoding::Utf8WithMark));
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path()));
    EXPECT_TRUE(g.MojiCode);
    ExpectHostFileState(g);
}

// The expected state is the same as for UTF-8, so a character added to kHostFile must exist in the
// code page too, or its text would not come back unchanged.
TEST_F(JwwOpenTempFileTest, ReadsAHostFileInTheAnsiCodePage) {
    ASSERT_TRUE(os::SaveTextFile(Path(), kHostFile, os::SaveEncoding::Ansi));
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path()));
    EXPECT_FALSE(g.MojiCode);
    ExpectHostFileState(g);
}

// Writes the mark, then each 16-bit unit as two bytes: 寸 is U+5BF8, so it becomes 5B F8 in big
// endian order and F8 5B in little.
std::string Utf16Bytes(const std::u16string &text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

// MojiCode stays false because it stands for UTF-8 and not for Unicode in general. The last
// character of the text is a surrogate pair and has to arrive as both units.
TEST_F(JwwOpenTempFileTest, ReadsUtf16EitherWayRoundWithoutSettingMojiCode) {
    for (bool bigEndian : {false, true}) {
        WriteBytes(Utf16Bytes(u"lc7\r\nch 1 2 1 0 \"寸法\xD83D\xDE00\r\nhp1 3 4\r\n", bigEndian));
        TJGdata g;
        EXPECT_TRUE(g.OpenTempFile(Path()));
        EXPECT_FALSE(g.MojiCode);
        EXPECT_EQ(g.CurCol, 7) << "big endian " << bigEndian;
        ASSERT_EQ(g.EntTextN, 1) << "big endian " << bigEndian;
        EXPECT_EQ(g.EntText[0].st, u"寸法\xD83D\xDE00");
        EXPECT_EQ(g.IPoints[1].y, 4);
    }
}

// The three bytes are 寸 in UTF-8, but without the mark the code page decodes them into something
// else. The ASCII parts read the same either way, so the colour and the number of texts still
// hold.
TEST_F(JwwOpenTempFileTest, Utf8WithoutTheMarkIsReadInTheAnsiCodePage) {
    WriteBytes("lc7\r\nch 1 2 1 0 \"\xE5\xAF\xB8\r\n");
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path()));
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.CurCol, 7);
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_NE(g.EntText[0].st, u"寸") << "the UTF-8 bytes are not decoded as UTF-8";
}

// CR ends lc7, LF ends lt3, CR LF ends lw4, and the blank line adds nothing. The second drawn line
// has no end at all, and its x2 of 2 shows that it was read.
TEST_F(JwwOpenTempFileTest, LinesEndAtCrLfLfOrCrAndTheLastNeedsNoEnd) {
    WriteBytes("\xEF\xBB\xBFlc7\rlt3\nlw4\r\n\r\n0 0 1 1\r1 1 2 2");
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path()));
    EXPECT_TRUE(g.MojiCode);
    EXPECT_EQ(g.CurCol, 7) << "the mark is not part of the first line";
    EXPECT_EQ(g.CurLtp, 3);
    EXPECT_EQ(g.CurWid, 4);
    ASSERT_EQ(g.EntLineN, 2);
    EXPECT_EQ(g.EntLine[1].x2, 2);
}

TEST_F(JwwOpenTempFileTest, AnEmptyFileReadsNothing) {
    WriteBytes("\xEF\xBB\xBF");
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path()));
    EXPECT_TRUE(g.MojiCode);
    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(g.CurCol, 1);
}

std::string ReadBytes(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(JwwOpenTempFileTest, TheSameBytesInMemoryReadAsTheFile) {
    for (os::SaveEncoding encoding : {os::SaveEncoding::Utf8WithMark, os::SaveEncoding::Ansi}) {
        ASSERT_TRUE(os::SaveTextFile(Path(), kHostFile, encoding));
        TJGdata g;
        // Starts from the opposite of the expected value, so the check below fails if ReadTempText
        // leaves the flag alone.
        g.MojiCode = encoding == os::SaveEncoding::Ansi;
        EXPECT_TRUE(g.ReadTempText(ReadBytes(dir_ / "JWC_TEMP.TXT")));
        EXPECT_EQ(g.MojiCode, encoding == os::SaveEncoding::Utf8WithMark);
        ExpectHostFileState(g);
    }
    for (bool bigEndian : {false, true}) {
        TJGdata g;
        g.MojiCode = true;
        EXPECT_TRUE(g.ReadTempText(Utf16Bytes(u"lc7\rch 1 2 1 0 \"寸法\nhp1 3 4", bigEndian)));
        EXPECT_FALSE(g.MojiCode);
        EXPECT_EQ(g.CurCol, 7) << "big endian " << bigEndian;
        ASSERT_EQ(g.EntTextN, 1) << "big endian " << bigEndian;
        EXPECT_EQ(g.EntText[0].st, u"寸法");
        EXPECT_EQ(g.IPoints[1].y, 4);
    }
}

TEST_F(JwwOpenTempFileTest, NoBytesInMemoryReadLikeAnEmptyFile) {
    TJGdata g;
    g.MojiCode = true;
    EXPECT_TRUE(g.ReadTempText({}));
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.EntN, 0);
    EXPECT_EQ(g.CurCol, 1);
}

// One object serves all three names, so MojiCode is set to true again before each call: a failed
// reading has to reset it as well. Path() names nothing here because this test writes no file.
TEST_F(JwwOpenTempFileTest, AMissingFileOrNameLeavesTheDefaults) {
    TJGdata g;
    for (const std::u16string &name : {Path(), std::u16string(), dir_.u16string()}) {
        g.MojiCode = true;
        EXPECT_FALSE(g.OpenTempFile(name));
        EXPECT_FALSE(g.MojiCode);
        EXPECT_EQ(g.CurCol, 1);
        EXPECT_EQ(g.EntN, 0);
    }
}

// Each way a reading ends, and what Reading() says of it.
TEST_F(JwwOpenTempFileTest, TheReadingTellsWhyItEnded) {
    WriteBytes("hk 30\r\n0 0 1 1\r\n");
    fs::create_directory(dir_ / "folder");
    // A plain open of a FIFO for reading waits for a writer, and none comes here, so a reader that
    // waited would hang the test.
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    struct Case {
        const char *name;
        std::u16string path;
        JwwReadReason reason;
    };
    std::vector<Case> cases = {
        {"a host's file", Path(), JwwReadReason::Whole},
        {"no such file", (dir_ / "missing.txt").u16string(), JwwReadReason::Missing},
        {"in no such folder", (dir_ / "missing" / "JWC_TEMP.TXT").u16string(),
         JwwReadReason::Missing},
        {"an empty name", u"", JwwReadReason::Missing},
        {"a folder", (dir_ / "folder").u16string(), JwwReadReason::NotAFile},
        {"a FIFO", (dir_ / "fifo").u16string(), JwwReadReason::NotAFile},
    };
#ifdef __linux__
    // Opens as a regular file, but every read fails: this process's own memory, read at address 0.
    fs::create_symlink("/proc/self/mem", dir_ / "mem");
    cases.push_back(
        {"a file whose reads fail", (dir_ / "mem").u16string(), JwwReadReason::ReadFailed});
#endif
    if (geteuid() != 0) { // root may read whatever it likes
        // The unnamed stream is closed at the end of its statement, before the rights are taken
        // away. TearDown can still remove the file, since on POSIX that needs rights to the
        // folder.
        std::ofstream(dir_ / "locked.txt") << "hk 0\r\n";
        fs::permissions(dir_ / "locked.txt", fs::perms::none);
        cases.push_back({"a file that may not be read", (dir_ / "locked.txt").u16string(),
                         JwwReadReason::Unreadable});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata g;
        EXPECT_EQ(g.Reading().reason, JwwReadReason::NotRead);
        EXPECT_EQ(g.OpenTempFile(c.path), c.reason == JwwReadReason::Whole);
        EXPECT_EQ(g.Reading().reason, c.reason);
        EXPECT_EQ(g.Reading().Whole(), c.reason == JwwReadReason::Whole);
    }
}

TEST_F(JwwOpenTempFileTest, AReadingThatRunsOutOfMemorySaysSo) {
    WriteBytes("hk 30\r\n0 0 1 1\r\n");
    TJGdata g;
    // Made before the failure starts, since building the name may allocate too and would throw
    // outside the call under test.
    const std::u16string path = Path();
    bool whole = true;
    {
        test_support::AllocationFailure failure(0);
        whole = g.OpenTempFile(path);
    }
    EXPECT_FALSE(whole);
    EXPECT_EQ(g.Reading().reason, JwwReadReason::OutOfMemory);
    // In memory likewise.
    {
        test_support::AllocationFailure failure(0);
        whole = g.ReadTempText("hk 30\r\n0 0 1 1\r\n");
    }
    EXPECT_FALSE(whole);
    EXPECT_EQ(g.Reading().reason, JwwReadReason::OutOfMemory);
    // The same object reads again after two failures, so running out of memory leaves no lasting
    // mark on the reason.
    EXPECT_TRUE(g.ReadTempText("hk 30"));
    EXPECT_EQ(g.Reading().reason, JwwReadReason::Whole);
}

// The first line that no rule takes, by its number in the file (blank lines counted) and its
// fields; later ones are not noted, and a reading with none notes none.
TEST_F(JwwOpenTempFileTest, TheReadingNotesTheFirstLineNoRuleTook) {
    WriteBytes("hk 30\r\n\r\n   \r\nci 1 2\r\npt 1 2 3 \"x y\r\n0 0 1 1\r\nfoo\r\n");
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Path())) << "such a line does not make the reading less whole";
    EXPECT_EQ(g.Reading().skippedLine, 4);
    EXPECT_EQ(os::Utf16ToUtf8(g.Reading().skippedText), "ci 1 2");
    EXPECT_EQ(g.EntN, 1);

    // The noted text is built from the fields: the double space and the tab become single spaces,
    // and the quote is gone.
    EXPECT_TRUE(g.ReadTempText("hk 0\npt  1\t2 3 \"x y\n"));
    EXPECT_EQ(g.Reading().skippedLine, 2) << "each reading notes its own";
    EXPECT_EQ(os::Utf16ToUtf8(g.Reading().skippedText), "pt 1 2 3 x y");

    EXPECT_TRUE(g.ReadTempText("hk 0\r\n0 0 1 1\r\n"));
    EXPECT_EQ(g.Reading().skippedLine, 0);
    EXPECT_TRUE(g.Reading().skippedText.empty());
}

} // namespace
