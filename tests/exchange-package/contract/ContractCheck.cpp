// What the exchange library promises the author of a transformation, checked through the
// installed package alone: a reading says whether it is whole and why not, and keeps its tables
// consistent when it is not; Esc or memory running out never leave a partial answer; a failed save
// leaves the host's file; no NaN or infinity reaches an answer; DataFree leaves a usable object;
// the write-back tells what it drops; the version macros are the package's; code page 932 is
// written with Windows' best fit.
//
//   contract-check              runs every case in a folder of its own; exit status 1 on a failure
//   contract-check --read-limited FILE MIB
//                               (used by the cases) reads FILE with MIB MiB of address space more
//                               than the process holds now and prints what the reading kept
//   contract-check --answer-limited FILE MIB
//                               (used by the cases) builds an answer, with MIB MiB of address
//                               space more than the process holds, until memory runs out, saves it
//                               as FILE and prints what it saw
//
// POSIX only: the limited runs are child processes under RLIMIT_AS (and RLIMIT_FSIZE).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "exchange/JwwGaibu.h"
#include "os/Keyboard.h"

namespace {

namespace fs = std::filesystem;

const char *gSelf = nullptr;
fs::path gFolder;

void WriteFile(const fs::path &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A host's file of a range selection: the drawing's state, one indicated point and `lines`
// entities, mostly lines with a text and a circle now and then.
std::string HostFile(int lines) {
    std::string text = "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n"
                       "hp1 0 0\r\n";
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        if (i % 50 == 0)
            text += "ch " + n + " 0 1 0 \"note " + n + "\r\n";
        else if (i % 20 == 0)
            text += "ci " + n + " 0 5\r\n";
        else
            text += n + " 0 " + n + " 100\r\n";
    }
    return text;
}

// Every table's count lies within its length, the index holds exactly the entities of the tables,
// and every entry of the index names an entity that is there.
bool TablesConsistent(const TJGdata &g) {
    struct Table {
        std::int32_t kind, count, length;
    };
    const Table tables[] = {
        {kJwwLine, g.EntLineN, g.EntLine.Length()},   {kJwwCircle, g.EntCircN, g.EntCirc.Length()},
        {kJwwArc, g.EntArcN, g.EntArc.Length()},      {kJwwText, g.EntTextN, g.EntText.Length()},
        {kJwwPoint, g.EntPntN, g.EntPnt.Length()},    {kJwwMark, g.EntMarkN, g.EntMark.Length()},
        {kJwwDim, g.EntDimN, g.EntDim.Length()},      {kJwwBlock, g.EntBlkN, g.EntBlk.Length()},
        {kJwwSolid2, g.EntSld2N, g.EntSld2.Length()}, {kJwwSolid3, g.EntSld3N, g.EntSld3.Length()},
        {kJwwSolid4, g.EntSld4N, g.EntSld4.Length()}, {kJwwSolidC, g.EntSldCN, g.EntSldC.Length()},
        {kJwwSolidE, g.EntSldEN, g.EntSldE.Length()}, {kJwwSolidO, g.EntSldON, g.EntSldO.Length()},
        {kJwwSolidG, g.EntSldGN, g.EntSldG.Length()},
    };
    std::int64_t entities = 0;
    for (const Table &t : tables) {
        if (t.count < 0 || t.count > t.length)
            return false;
        entities += t.count;
    }
    if (g.EntN < 0 || g.EntN > g.EntNo.Length() || g.EntN != entities)
        return false;
    for (std::int32_t p = 0; p < g.EntN; ++p) {
        bool named = false;
        for (const Table &t : tables)
            named = named || (g.EntNo[p].yn == t.kind && g.EntNo[p].no < t.count);
        if (!named)
            return false;
    }
    return true;
}

// The threads of this process, as the system counts them.
int ThreadsOfThisProcess() {
    int threads = 0;
    for (const auto &entry : fs::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++threads;
    }
    return threads;
}

// Limits this process's address space to what it holds now and `mib` MiB more.
bool LimitAddressSpace(long mib) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages; // the address space held now
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{now + static_cast<rlim_t>(mib) * 1024 * 1024, RLIM_INFINITY};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// The child's side of the limited reading, a file large enough to be read on two threads: prints
// "whole=W consistent=C entities=N threads=T", T the threads left once the reading is over.
int ReadLimited(const char *file, long mib) {
    if (!LimitAddressSpace(mib))
        return 2;
    bool whole = false, consistent = false;
    std::int32_t entities = 0;
    int threads = 0;
    {
        TJGdata g;
        whole = g.OpenTempFile(fs::path(file).u16string());
        consistent = TablesConsistent(g);
        entities = g.EntN;
        threads = ThreadsOfThisProcess();
    }
    std::printf("whole=%d consistent=%d entities=%d threads=%d\n", whole, consistent, entities,
                threads);
    return 0;
}

// The child's side of an answer built until memory runs out: prints "state=S sent=N saved=V",
// S the AnswerState as a number, N the lines sent before memory ran out, V SaveTempFile's result.
int AnswerLimited(const char *file, long mib) {
    TJGdata g;
    g.S_Init();
    const std::u16string text(200, u'x'); // made before the limit: the caller's, not the library's
    if (!LimitAddressSpace(mib))
        return 2;
    long sent = 0;
    for (; sent < 50000000 && g.AnswerState() == JwwAnswerState::Open; ++sent)
        g.S_Text(0, static_cast<double>(sent), 0, 1, 0, text);
    const bool saved = g.SaveTempFile(fs::path(file).u16string());
    std::printf("state=%d sent=%ld saved=%d\n", static_cast<int>(g.AnswerState()), sent, saved);
    return 0;
}

// Runs this program with `arguments` in a child process, standard output into a file, and
// returns what it printed. `fileBytes` limits the size of the files it writes (0: no limit).
std::string RunChild(const std::vector<std::string> &arguments, rlim_t fileBytes = 0) {
    const fs::path out = gFolder / "child.txt";
    std::fflush(stdout); // or the child would print this process's pending lines again
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen(out.c_str(), "w", stdout) == nullptr)
            _exit(2);
        std::vector<char *> argv{const_cast<char *>(gSelf)};
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        if (fileBytes > 0) {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
            const rlimit limit{fileBytes, fileBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv("/proc/self/exe", argv.data());
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return ReadFile(out);
}

std::string RunReadLimited(const fs::path &file, int mib) {
    return RunChild({"--read-limited", file.string(), std::to_string(mib)});
}

std::vector<std::string> SentLines(const TJGdata &g) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < g.t_MemN; ++i)
        lines.emplace_back(g.t_Mem[i].begin(), g.t_Mem[i].end()); // the cases send ASCII only
    return lines;
}

struct EscHeld {
    EscHeld() { os::SetEscPressedForTesting(true); }
    ~EscHeld() { os::SetEscPressedForTesting(false); }
};

// A case returns an empty text when it holds, else what went wrong.
struct Case {
    const char *name;
    std::function<std::string()> run;
};

std::string Expect(bool holds, const std::string &what) {
    return holds ? std::string() : what;
}

std::string ReadsAWholeFile() {
    const fs::path file = gFolder / "whole.txt";
    WriteFile(file, HostFile(300));
    TJGdata g;
    const bool whole = g.OpenTempFile(file.u16string());
    return Expect(whole && g.EntN == 300 && TablesConsistent(g),
                  "OpenTempFile gave " + std::to_string(whole) + " with " + std::to_string(g.EntN) +
                      " entities");
}

std::string RefusesWhatIsNoReadableFile() {
    fs::create_directory(gFolder / "a folder");
    TJGdata g;
    const bool missing = g.OpenTempFile((gFolder / "missing.txt").u16string());
    const bool folder = g.OpenTempFile((gFolder / "a folder").u16string());
    return Expect(!missing && !folder && g.EntN == 0, "a missing file or a folder read as whole");
}

std::string ReportsAReadingCutShortByMemory() {
    const fs::path file = gFolder / "large.txt";
    constexpr int kLines = 600000;
    WriteFile(file, HostFile(kLines));
    const std::string result = RunReadLimited(file, 24);
    int whole = -1, consistent = -1, entities = -1, threads = -1;
    std::sscanf(result.c_str(), "whole=%d consistent=%d entities=%d threads=%d", &whole,
                &consistent, &entities, &threads);
    return Expect(whole == 0 && consistent == 1 && entities > 0 && entities < kLines &&
                      threads == 1,
                  "the limited reading gave: " + result);
}

// Esc held during the write-back, with the tool's own entities sent before and after it.
std::string EscLeavesTheEmptyAnswer(bool ownEntities) {
    const fs::path file = gFolder / "selection.txt";
    WriteFile(file, HostFile(250));
    TJGdata g;
    if (!g.OpenTempFile(file.u16string()))
        return "the selection was not read";
    g.S_Init();
    if (ownEntities)
        g.S_Line(0, 0, 10, 10);
    bool ranToTheEnd = true;
    {
        EscHeld esc;
        ranToTheEnd = g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    if (ownEntities) {
        g.S_LGrp(3);
        g.S_Text(1, 0, 0, 1, 0, u"after");
    }
    const fs::path answer = gFolder / "answer.txt";
    const bool saved = g.SaveTempFile(answer.u16string());
    return Expect(!ranToTheEnd && g.Aborted() && saved && ReadFile(answer) == "hq\r\n",
                  "the answer after Esc was \"" + ReadFile(answer) + "\"");
}

std::string NonFiniteNumbersWriteNothing() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    TJGdata g;
    g.S_Init();
    g.S_Line(0, 0, nan, 1);
    g.S_Line(inf, 0, 1, 1);
    g.S_Circle(0, 0, inf);
    g.S_Circle(nan, 0, 1);
    g.S_Arc(0, 0, 1, 0, nan, 1, 0);
    g.S_Text(1, 0, -inf, 1, 0, u"text");
    const std::vector<std::string> sent = SentLines(g);
    return Expect(sent.empty(), "sent " + std::to_string(sent.size()) + " lines, the first \"" +
                                    (sent.empty() ? "" : sent[0]) + "\"");
}

std::string TellsWhyAReadingEnded() {
    fs::create_directory(gFolder / "folder");
    const fs::path file = gFolder / "skipped.txt";
    WriteFile(file, "hk 0\r\n\r\nci 1 2\r\n0 0 1 1\r\n");
    struct Case {
        fs::path path;
        JwwReadReason reason;
    };
    const Case cases[] = {{gFolder / "missing.txt", JwwReadReason::Missing},
                          {gFolder / "folder", JwwReadReason::NotAFile},
                          {file, JwwReadReason::Whole}};
    for (const Case &c : cases) {
        TJGdata g;
        const bool whole = g.OpenTempFile(c.path.u16string());
        if (g.Reading().reason != c.reason || whole != (c.reason == JwwReadReason::Whole))
            return c.path.filename().string() + " gave the reason " +
                   std::to_string(static_cast<int>(g.Reading().reason));
        if (c.reason == JwwReadReason::Whole && g.Reading().skippedLine != 3)
            return "the line no rule took is not line 3 but " +
                   std::to_string(g.Reading().skippedLine);
    }
    return {};
}

// A save that cannot be written whole (the file size limit stands for a full disk) leaves the
// host's bytes as they were.
std::string AFailedSaveLeavesTheHostsFile() {
    const fs::path host = gFolder / "held.txt";
    const std::string bytes = "hq\r\nhk 0\r\nhp1 1 2\r\n";
    WriteFile(host, bytes);
    const std::string result = RunChild({"--save-big", host.string()}, 4096);
    return Expect(result == "saved=0\n" && ReadFile(host) == bytes,
                  "the save said \"" + result + "\" and left \"" + ReadFile(host) + "\"");
}

int SaveBig(const char *file) {
    TJGdata g;
    g.S_Init();
    for (int i = 0; i < 2000; ++i)
        g.S_Line(0, i, 1000000, i);
    std::printf("saved=%d\n", g.SaveTempFile(fs::path(file).u16string()));
    return 0;
}

std::string MemoryRunningOutLeavesTheEmptyAnswer() {
    const fs::path answer = gFolder / "memory.txt";
    const std::string result = RunChild({"--answer-limited", answer.string(), "16"});
    int state = -1, saved = -1;
    long sent = -1;
    std::sscanf(result.c_str(), "state=%d sent=%ld saved=%d", &state, &sent, &saved);
    return Expect(state == static_cast<int>(JwwAnswerState::OutOfMemory) && sent > 0 &&
                      saved == 0 && ReadFile(answer) == "hq\r\n",
                  "the answer gave: " + result + ", the file \"" + ReadFile(answer) + "\"");
}

std::string NonFiniteAttributesAndAnOverflowingDimensionWriteNothing() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    TJGdata g;
    g.S_Init();
    g.S_Mjs(0, nan, 2, 0, 1, 0);
    g.S_Mjs(0, 2, 2, inf, 1, 0);
    g.AreaY2 = -inf;
    g.S_Area();
    g.S_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u"");
    g.A_Dim(-1e308, 0, 1e308, 0, 0, 0, 1, 0, u"");
    const std::vector<std::string> sent = SentLines(g);
    return Expect(sent.empty() && g.EntDimN == 0, "sent " + std::to_string(sent.size()) +
                                                      " lines, the first \"" +
                                                      (sent.empty() ? "" : sent[0]) + "\"");
}

std::string DataFreeLeavesAnEmptyUsableObject() {
    const fs::path file = gFolder / "free.txt";
    WriteFile(file, HostFile(300));
    TJGdata g;
    if (!g.OpenTempFile(file.u16string()))
        return "the file was not read";
    g.DataFree();
    if (g.EntN != 0 || g.EntLineN != 0 || g.t_MemN != 0 || !TablesConsistent(g))
        return "DataFree left counts";
    g.S_Init();
    if (!g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1))
        return "the write-back of nothing did not run to its end";
    g.A_Line(0, 0, 5, 5);
    if (!g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1))
        return "the write-back did not run to its end";
    const fs::path answer = gFolder / "free-answer.txt";
    const bool saved = g.SaveTempFile(answer.u16string());
    return Expect(saved && ReadFile(answer) == "lg0\r\nly0\r\nlc1\r\nlt1\r\n0 0 5 5\r\n",
                  "the answer after DataFree was \"" + ReadFile(answer) + "\"");
}

std::string TheWriteBackTellsWhatItDrops() {
    TJGdata g;
    if (!g.ReadTempText("0 0 1 0\r\n0 0 0 0\r\nci 0 0 0\r\nBL 0 0 part\r\nch 0 0 1 0 \" \r\n"
                        "ch 0 0 1 0 \"a\r\n"))
        return "the text was not read";
    const bool expected[] = {true, false, false, false, false, true};
    for (std::int32_t p = 0; p < g.EntN; ++p)
        if (g.WouldWriteBack(g.EntNo[p]) != expected[p])
            return "WouldWriteBack of entity " + std::to_string(p) + " is not " +
                   std::to_string(expected[p]);
    g.S_Init();
    const bool whole = g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    return Expect(whole && g.DroppedByWriteBack() == 4,
                  "the write-back dropped " + std::to_string(g.DroppedByWriteBack()));
}

std::string TheVersionIsThePackagesOwn() {
    const bool macros = ZT47EXCHANGE_VERSION == ZT47EXCHANGE_VERSION_MAJOR * 10000 +
                                                    ZT47EXCHANGE_VERSION_MINOR * 100 +
                                                    ZT47EXCHANGE_VERSION_PATCH;
    return Expect(macros && std::string(ZT47EXCHANGE_VERSION_STRING) == ZT47_PACKAGE_VERSION,
                  std::string("the headers say ") + ZT47EXCHANGE_VERSION_STRING + ", the package " +
                      ZT47_PACKAGE_VERSION);
}

std::string CodePage932IsWrittenWithBestFit() {
    TJGdata g;
    g.S_Init();
    g.S_Text(2, 0, 0, 1, 0, u"12£ é ¥");
    const fs::path answer = gFolder / "cp932.txt";
    const bool saved = g.SaveTempFile(answer.u16string());
    return Expect(saved && ReadFile(answer) == "cs 0 0 1 0 \"12\x81\x92 e \\\r\n",
                  "the answer was \"" + ReadFile(answer) + "\"");
}

int RunCases() {
    char pattern[] = "/tmp/zt47-contract-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 2;
    gFolder = pattern;
    const Case cases[] = {
        {"OpenTempFile: a whole file", ReadsAWholeFile},
        {"OpenTempFile: a missing file, a folder", RefusesWhatIsNoReadableFile},
        {"OpenTempFile: a reading cut short by memory, no thread left",
         ReportsAReadingCutShortByMemory},
        {"Esc during S_EntAllp", [] { return EscLeavesTheEmptyAnswer(false); }},
        {"Esc during S_EntAllp, own entities around it",
         [] { return EscLeavesTheEmptyAnswer(true); }},
        {"NaN and infinity in S_Line, S_Circle, S_Arc, S_Text", NonFiniteNumbersWriteNothing},
        {"OpenTempFile: why a reading ended, the line no rule took", TellsWhyAReadingEnded},
        {"SaveTempFile: a failed save leaves the host's file", AFailedSaveLeavesTheHostsFile},
        {"memory running out in an answer: hq, false, OutOfMemory",
         MemoryRunningOutLeavesTheEmptyAnswer},
        {"NaN and infinity in S_Mjs and S_Area, a dimension whose length overflows",
         NonFiniteAttributesAndAnOverflowingDimensionWriteNothing},
        {"DataFree: empty and usable", DataFreeLeavesAnEmptyUsableObject},
        {"WouldWriteBack and DroppedByWriteBack", TheWriteBackTellsWhatItDrops},
        {"ZT47EXCHANGE_VERSION", TheVersionIsThePackagesOwn},
        {"code page 932: best fit", CodePage932IsWrittenWithBestFit},
    };
    int failed = 0;
    for (const Case &c : cases) {
        const std::string problem = c.run();
        if (problem.empty()) {
            std::printf("ok   %s\n", c.name);
        } else {
            std::printf("FAIL %s: %s\n", c.name, problem.c_str());
            ++failed;
        }
    }
    std::error_code ignored;
    fs::remove_all(gFolder, ignored);
    return failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    gSelf = argv[0];
    if (argc == 4 && std::string(argv[1]) == "--read-limited")
        return ReadLimited(argv[2], std::strtol(argv[3], nullptr, 10));
    if (argc == 4 && std::string(argv[1]) == "--answer-limited")
        return AnswerLimited(argv[2], std::strtol(argv[3], nullptr, 10));
    if (argc == 3 && std::string(argv[1]) == "--save-big")
        return SaveBig(argv[2]);
    return RunCases();
}
