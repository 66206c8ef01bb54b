// The output buffer, S_Init, the header commands and the writing of the answer file.

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "os/Platform.h"
#include "tests/exchange/AnswerLines.h"
#include "tests/exchange/TempFolder.h"
#include "tests/exchange/TestAccess.h"
#include "util/MyFunc.h"

namespace fs = std::filesystem;
using A = TJGdataTestAccess;

namespace {

// Fills the line buffer of TJGdata through SendMem or the S_ commands and checks what it holds and
// which bytes SaveTempFile makes of it. t_Mem is the array, t_MemN the number of lines in use, and
// MojiCode picks the encoding of the file. The tests of failing saves look at the folder as well
// as at the return value: what stood there before must remain, with no partial file beside it.
const std::string kBom = "\xEF\xBB\xBF";

TJGdata &Sent(TJGdata &g, const std::vector<std::string> &lines) {
    for (const std::string &line : lines)
        g.SendMem(U16(line));
    return g;
}

// Saves in a process whose files may not grow beyond `bytes`, and ends that process with exit
// code 0 when SaveTempFile reported the failure.
[[noreturn]] void SaveUnderFileSizeLimit(TJGdata &g, const std::u16string &path, rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of killing us
    // Lowers the hard limit too, which a process without privileges cannot raise again, so this
    // belongs in a process that is thrown away.
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Leaves without running the exit handlers or flushing the stream buffers that the child took
    // over from the test program.
    _exit(g.SaveTempFile(path) ? 1 : 0);
}

} // namespace

TEST(OutputBuffer, GrowsInChunksOfAThousandLines) {
    TJGdata g;
    for (int i = 0; i < 1000; ++i)
        g.SendMem(u"line " + IntToText(i));
    EXPECT_EQ(g.t_MemN, 1000);
    EXPECT_EQ(g.t_Mem.Length(), 1000);
    g.SendMem(u"line 1000");
    EXPECT_EQ(g.t_MemN, 1001);
    EXPECT_EQ(g.t_Mem.Length(), 2000);
    for (int i = 0; i <= 1000; ++i)
        ASSERT_EQ(g.t_Mem[i], u"line " + IntToText(i)) << "entry " << i;
}

TEST(OutputBuffer, FirstLineAllocatesOneChunk) {
    TJGdata g;
    EXPECT_EQ(g.t_Mem.Length(), 0);
    g.SendMem(u"hn");
    EXPECT_EQ(g.t_Mem.Length(), 1000);
}

TEST(OutputBuffer, LinesAreStoredUnchanged) {
    TJGdata g;
    const std::vector<std::string> lines = {"ch 0 0 1 0 \"", "  two  spaces  ", "", "tab\there",
                                            "cs 0 0 1 0 \"寸法"};
    EXPECT_EQ(SentLines(Sent(g, lines)), lines);
}

// S_Comment puts no space after h#, so the space in the second result comes from the text itself.
TEST(OutputBuffer, CommentAndArea) {
    ExpectLines({
        {"empty comment", [](TJGdata &g) { g.S_Comment(u""); }, {"h#"}},
        {"comment glued on", [](TJGdata &g) { g.S_Comment(u" zt47 寸法"); }, {"h# zt47 寸法"}},
        {"default area", [](TJGdata &g) { g.S_Area(); }, {"hn 0 0 0 0"}},
        {"area by RealToText",
         [](TJGdata &g) {
             // S_Area takes its numbers from these fields, so they must be set before the call.
             // The 2 is written without a decimal point, the very small and the very large number
             // with an exponent.
             g.AreaX1 = -1.5, g.AreaY1 = 2, g.AreaX2 = 1e-5, g.AreaY2 = 1e15;
             g.S_Area();
         },
         {"hn -1.5 2 1E-5 1E15"}},
    });
}

TEST(OutputInit, ResetsTheWorkingStateForWriting) {
    TJGdata g;
    // The fields that S_Init must set first get other values, such as false for the flags and 0
    // for w_Mjs where 1 is expected, so one that it leaves out shows up below.
    for (bool *flag :
         {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g), &A::w_FlgWid(g),
          &A::w_FlgMjs(g), &A::w_FlgMbs(g), &A::w_FlgFont(g), &A::w_FlgPCol(g), &A::w_FlgSCol(g)})
        *flag = false;
    A::w_LGrp(g) = 3, A::w_Lay(g) = 4, A::w_Col(g) = 5, A::w_Ltp(g) = 6, A::w_Wid(g) = 7;
    A::w_Mjs(g) = 0, A::w_MjsW(g) = 9, A::w_MjsH(g) = 8, A::w_MjsD(g) = 7, A::w_MjsC(g) = 6;
    A::w_Mbs(g) = 5, A::w_Font(g) = u"<x>", A::w_PtCol(g) = 4, A::w_SlCol(g) = 3;
    // reader state that must survive
    A::w_IPNo(g) = 2, A::w_Attr(g) = 16, A::w_CrvNo(g) = 7, A::w_CrvFl(g) = true;
    A::w_DimFl(g) = true;
    g.SendMem(u"kept");

    g.S_Init();

    for (bool *flag :
         {&A::w_FlgLGrp(g), &A::w_FlgLay(g), &A::w_FlgCol(g), &A::w_FlgLtp(g), &A::w_FlgWid(g),
          &A::w_FlgMjs(g), &A::w_FlgMbs(g), &A::w_FlgFont(g), &A::w_FlgPCol(g), &A::w_FlgSCol(g)})
        EXPECT_TRUE(*flag);
    EXPECT_EQ(A::w_LGrp(g), 0);
    EXPECT_EQ(A::w_Lay(g), 0);
    EXPECT_EQ(A::w_Col(g), 1);
    EXPECT_EQ(A::w_Ltp(g), 1);
    EXPECT_EQ(A::w_Wid(g), 0);
    EXPECT_EQ(A::w_Mjs(g), 1);
    EXPECT_EQ(A::w_MjsW(g), 2.0);
    EXPECT_EQ(A::w_MjsH(g), 2.0);
    EXPECT_EQ(A::w_MjsD(g), 0.0);
    EXPECT_EQ(A::w_MjsC(g), 1);
    EXPECT_EQ(A::w_Mbs(g), 0);
    EXPECT_EQ(A::w_Font(g), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");
    EXPECT_EQ(A::w_PtCol(g), 1);
    EXPECT_EQ(A::w_SlCol(g), 0);

    EXPECT_EQ(A::w_IPNo(g), 2);
    EXPECT_EQ(A::w_Attr(g), 16);
    EXPECT_EQ(A::w_CrvNo(g), 7);
    EXPECT_TRUE(A::w_CrvFl(g));
    EXPECT_TRUE(A::w_DimFl(g));
    // S_Init does not empty the buffer: a line sent before it is still there.
    EXPECT_EQ(SentLines(g), std::vector<std::string>{"kept"});
}

class AnswerFile : public ::testing::Test {
protected:
    TempFolder dir_;
};

TEST_F(AnswerFile, BytesByEncoding) {
    struct Case {
        const char *name;
        bool moji;
        std::vector<std::string> lines;
        std::string bytes;
    };
    // Each line gets CR LF, the last one too, and an empty buffer becomes the single line hq. In
    // code page 932 寸法 is 90 A1 96 40, whose last byte is also the ASCII @. There 한 has no place
    // and becomes a question mark, £ turns into the double-byte 81 92 and é into e, while UTF-8
    // keeps 한 as ED 95 9C.
    const std::vector<Case> cases = {
        {"empty buffer, code page", false, {}, "hq\r\n"},
        {"empty buffer, UTF-8", true, {}, kBom + "hq\r\n"},
        {"code page 932",
         false,
         {"lg0", "cs 0 0 1 0 \"寸法 ", "0 0 1 1"},
         "lg0\r\ncs 0 0 1 0 \"\x90\xA1\x96\x40 \r\n0 0 1 1\r\n"},
        {"UTF-8 with mark",
         true,
         {"lg0", "cs 0 0 1 0 \"寸法 ", "0 0 1 1"},
         kBom + "lg0\r\ncs 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95 \r\n0 0 1 1\r\n"},
        {"outside the code page", false, {"ch 0 0 1 0 \"a한b"}, "ch 0 0 1 0 \"a?b\r\n"},
        {"a look-alike in the code page",
         false,
         {"cs 0 0 1 0 \"12£ é"},
         "cs 0 0 1 0 \"12\x81\x92 e\r\n"},
        {"outside the code page, UTF-8",
         true,
         {"ch 0 0 1 0 \"한"},
         kBom + "ch 0 0 1 0 \"\xED\x95\x9C\r\n"},
        {"last character a quote", false, {"ch 0 0 1 0 \"", "#"}, "ch 0 0 1 0 \"\r\n#\r\n"},
        {"empty line kept", false, {"pl", "", "#"}, "pl\r\n\r\n#\r\n"},
    };
    for (const Case &c : cases) {
        TJGdata g;
        g.MojiCode = c.moji;
        Sent(g, c.lines);
        EXPECT_TRUE(g.SaveTempFile(dir_.PathOf("JWC_TEMP.TXT"))) << "case: " << c.name;
        EXPECT_EQ(dir_.Bytes("JWC_TEMP.TXT"), c.bytes) << "case: " << c.name;
    }
}

// StopJwwGaibu keeps the two lines out of the file, but this is no failure: SaveTempFile returns
// true, whereas it returns false for an answer cut by memory.
TEST_F(AnswerFile, StoppedOutputSavesTheEmptyAnswer) {
    TJGdata g;
    Sent(g, {"lg0", "0 0 1 1"});
    g.StopJwwGaibu();
    EXPECT_TRUE(g.SaveTempFile(dir_.PathOf("JWC_TEMP.TXT")));
    EXPECT_EQ(dir_.Bytes("JWC_TEMP.TXT"), "hq\r\n");
}

// The line ends go into the file and not into the buffer, so a second save gives the same bytes.
TEST_F(AnswerFile, SavingLeavesTheBufferAsItWas) {
    TJGdata g;
    Sent(g, {"lg0", "0 0 1 1"});
    EXPECT_TRUE(g.SaveTempFile(dir_.PathOf("JWC_TEMP.TXT")));
    EXPECT_TRUE(g.SaveTempFile(dir_.PathOf("again.txt")));
    EXPECT_EQ(SentLines(g), (std::vector<std::string>{"lg0", "0 0 1 1"}));
    EXPECT_EQ(dir_.Bytes("again.txt"), "lg0\r\n0 0 1 1\r\n");
}

TEST_F(AnswerFile, ReplacesAnExistingFileWhole) {
    // The old 5000 bytes are far longer than the 5 of the answer, so writing over them without
    // cutting the file would leave a tail of x.
    dir_.Write("JWC_TEMP.TXT", std::string(5000, 'x'));
    TJGdata g;
    Sent(g, {"lc1"});
    EXPECT_TRUE(g.SaveTempFile(dir_.PathOf("JWC_TEMP.TXT")));
    EXPECT_EQ(dir_.Bytes("JWC_TEMP.TXT"), "lc1\r\n");
    EXPECT_EQ(dir_.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(AnswerFile, MissingFolderThrowsNothingAndLeavesNothing) {
    TJGdata g;
    Sent(g, {"lc1"});
    // Starts as true, so the false must come from the call.
    bool saved = true;
    EXPECT_NO_THROW(saved = g.SaveTempFile(dir_.PathOf("missing/JWC_TEMP.TXT")));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(dir_.Path() / "missing"));
    EXPECT_TRUE(dir_.Entries().empty());
}

TEST_F(AnswerFile, TargetThatIsAFolderIsLeftAlone) {
    fs::create_directory(dir_.Path() / "JWC_TEMP.TXT");
    TJGdata g;
    Sent(g, {"lc1"});
    bool saved = true;
    EXPECT_NO_THROW(saved = g.SaveTempFile(dir_.PathOf("JWC_TEMP.TXT")));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(fs::is_directory(dir_.Path() / "JWC_TEMP.TXT"));
    EXPECT_EQ(dir_.Entries(),
              std::vector<std::string>{"JWC_TEMP.TXT"}); // no partial file beside it
}

// A save that fails leaves the host's file byte for byte and no temporary file beside it: the
// host's own file begins with "hq", so the host then draws nothing.
class FailedSave : public AnswerFile {
protected:
    const std::string host_ = "hq\r\nhk 0\r\nhp1 10 20\r\n";

    // Each line takes 19 characters and CR LF, so 2000 of them make 42000 bytes, well past the
    // limit of 4096 that one test sets.
    FailedSave() {
        dir_.Write("JWC_TEMP.TXT", host_);
        for (int i = 0; i < 2000; ++i)
            g_.SendMem(u"0 0 1000000 1000000");
    }
    void ExpectTheHostsFile() {
        EXPECT_EQ(dir_.Bytes("JWC_TEMP.TXT"), host_);
        // Folders are let through because one test puts them there itself; another plain file
        // would be a temporary one left behind.
        for (const std::string &name : dir_.Entries())
            EXPECT_TRUE(name == "JWC_TEMP.TXT" || fs::is_directory(dir_.Path() / name)) << name;
    }

    TJGdata g_;
};

// The disk fills up part way: the file size limit of the process is reached (which holds for root
// too).
TEST_F(FailedSave, AFullDiskLeavesTheHostsFile) {
    const std::u16string path = dir_.PathOf("JWC_TEMP.TXT");
    // The save runs in a child process, so neither the limit nor the ignored signal reaches the
    // other tests, while its effect on the folder can be seen from here.
    EXPECT_EXIT(SaveUnderFileSizeLimit(g_, path, 4096), ::testing::ExitedWithCode(0), "");
    ExpectTheHostsFile();
}

// Folders stand where the save's next temporary files would go, so no temporary file can be made.
TEST_F(FailedSave, FoldersInTheTemporaryFilesWayLeaveTheHostsFile) {
    const std::u16string path = dir_.PathOf("JWC_TEMP.TXT");
    // The process numbers its temporary files: the one given now tells where the next ones start.
    const std::u16string given = os::detail::NextTemporaryBeside(path);
    // Cuts out the number between the last dash and a four-character ending: if the name ends in
    // -17 and four more characters, 7 characters count from the dash on, 7 - 5 = 2 digits are
    // taken, and the next number is 18. If the ending changes length, the 5 must change with it.
    const std::uint32_t next = static_cast<std::uint32_t>(std::stoul(os::Utf16ToUtf8(given.substr(
                                   given.rfind(u'-') + 1, given.size() - given.rfind(u'-') - 5)))) +
                               1;
    // Blocks 300 numbers in a row, so a save that moves on to the next name when one is taken
    // finds none free within 300 tries. The names contain this process's id, so the save must run
    // here and not in a child.
    for (std::uint32_t n = next; n < next + 300; ++n)
        fs::create_directory(
            dir_.Path() / fs::path(os::detail::TemporaryName(u"JWC_TEMP.TXT",
                                                             os::detail::CurrentProcessId(), n)));
    EXPECT_FALSE(g_.SaveTempFile(path));
    ExpectTheHostsFile();
}
