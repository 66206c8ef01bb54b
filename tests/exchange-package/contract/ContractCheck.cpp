// What the exchange library promises the author of a transformation, checked through the
// installed package alone: a reading says whether it is whole and keeps its tables consistent when
// it is not, Esc never leaves a partial answer, and no NaN or infinity reaches an answer.
//
//   contract-check              runs every case in a folder of its own; exit status 1 on a failure
//   contract-check --read-limited FILE MIB
//                               (used by the cases) reads FILE with MIB MiB of address space more
//                               than the process holds now and prints what the reading kept
//
// POSIX only: the limited reading runs in a child process under RLIMIT_AS.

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

// The child's side of the limited reading, a file large enough to be read on two threads: prints
// "whole=W consistent=C entities=N threads=T", T the threads left once the reading is over.
int ReadLimited(const char *file, long mib) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages; // the address space held now
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{now + static_cast<rlim_t>(mib) * 1024 * 1024, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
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

// Runs the limited reading in a child process and returns what it printed.
std::string RunReadLimited(const fs::path &file, int mib) {
    const fs::path out = gFolder / "limited.txt";
    std::fflush(stdout); // or the child would print this process's pending lines again
    const pid_t child = fork();
    if (child == 0) {
        const std::string path = file.string(), limit = std::to_string(mib);
        if (std::freopen(out.c_str(), "w", stdout) == nullptr)
            _exit(2);
        execl("/proc/self/exe", gSelf, "--read-limited", path.c_str(), limit.c_str(), nullptr);
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended with status " + std::to_string(status);
    return ReadFile(out);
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
    g.OpenTempFile(file.u16string());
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
    return RunCases();
}
