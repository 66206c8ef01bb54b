// The routines that compute in extended precision give the same bytes on every thread: the main
// thread, a thread the program starts itself (CreateThread in the Windows build), and the
// library's own worker (os::WorkerThread, the two-stage reader's). In the Windows build only the
// main thread starts with the x87 unit at its 64-bit significand; the others start at 53 bits, so
// without the routines' own guard (ext::ExtendedPrecision) their results would be double's.

#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "os/Concurrency.h"
#include "os/TextFile.h"
#include "util/MyFunc.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <thread>
#endif

namespace {

// The precision control of the x87 unit on this thread: 0x300 for the 64-bit significand, 0x200
// for double's 53 bits.
unsigned PrecisionControl() {
    unsigned short word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word & 0x300u;
}

void AppendBits(std::string &out, double value) {
    char hex[20];
    const auto end = std::to_chars(hex, hex + sizeof hex, std::bit_cast<std::uint64_t>(value), 16);
    out.append(hex, end.ptr);
    out += ' ';
}

// A fixed pseudo-random sequence, the same on every thread.
class Sequence {
public:
    double Next(double low, double high) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state_ >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_ = 2024;
};

// Every result of the vectors, as bytes: each double by its bits, each answer line as it is.
struct Results {
    unsigned precisionOnEntry = 0, precisionOnExit = 0;
    std::string bytes;
};

Results RunVectors() {
    Results r;
    r.precisionOnEntry = PrecisionControl();
    std::string &out = r.bytes;
    // RoundDigits, its example among them, on values with many digits in every mode.
    AppendBits(out, RoundDigits(8, 1, 8695.3989000009897));
    Sequence s;
    for (int i = 0; i < 3000; ++i)
        AppendBits(out, RoundDigits(i % 9, i % 3, s.Next(-10000, 10000)));
    // The plane geometry.
    for (int i = 0; i < 1000; ++i) {
        const double x1 = s.Next(-5000, 5000), y1 = s.Next(-5000, 5000);
        const double x2 = s.Next(-5000, 5000), y2 = s.Next(-5000, 5000);
        AppendBits(out, PointDistance(x1, y1, x2, y2));
        AppendBits(out, VectorAngleDeg(x2 - x1, y2 - y1));
        AppendBits(out, NormalizeDeg(s.Next(-5000, 5000)));
        double rx = 0, ry = 0;
        RotatePoint(x1, y1, x2, y2, s.Next(-360, 360), rx, ry);
        AppendBits(out, rx);
        AppendBits(out, ry);
        out += SameReal(x1, x1 + s.Next(-2e-10, 2e-10)) ? "1 " : "0 ";
    }
    // The value texts of dimensions (their lengths rounded to ten decimals), and of dimensions
    // appended in memory and written back.
    TJGdata g;
    g.S_Init();
    for (int i = 0; i < 3000; ++i) {
        const double x = s.Next(-2000, 2000), y = s.Next(-2000, 2000);
        const double length = s.Next(1, 3000);
        g.S_Dim(x, y, x + s.Next(-1, 1), y + length, x, y, 0, 1, u"");
        g.A_Dim(x, y, x - 1, y - length, x, y, 0, 1, u" ");
    }
    if (!g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1))
        out += "the write-back did not run to its end";
    for (int i = 0; i < g.t_MemN; ++i)
        out += os::Utf16ToUtf8(g.t_Mem[i]) + '\n';
    r.precisionOnExit = PrecisionControl();
    return r;
}

// Where two results part, with what comes before on each side; empty when they are the same.
std::string FirstDifference(const std::string &a, const std::string &b) {
    if (a == b)
        return {};
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at < 60 ? 0 : at - 60;
    return "at byte " + std::to_string(at) + ": \"" + a.substr(from, 80) + "\" against \"" +
           b.substr(from, 80) + "\"";
}

#ifdef _WIN32
Results OnNewThread() {
    Results r;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void *results) -> DWORD {
            *static_cast<Results *>(results) = RunVectors();
            return 0;
        },
        &r, 0, nullptr);
    if (!thread)
        ADD_FAILURE() << "no thread";
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return r;
}
constexpr unsigned kOtherThreadsStartAt = 0x200; // 53 bits: the guard has work to do
#else
Results OnNewThread() {
    Results r;
    std::thread([&r] { r = RunVectors(); }).join();
    return r;
}
constexpr unsigned kOtherThreadsStartAt = 0x300; // every thread starts at 64 bits
#endif

Results OnTheLibrarysWorker() {
    Results r;
    os::WorkerThread worker;
    EXPECT_TRUE(worker.Start([&r] { r = RunVectors(); }));
    worker.Join();
    return r;
}

TEST(ExtendedPrecision, EveryThreadGivesTheSameBytes) {
    const Results main = RunVectors();
    ASSERT_EQ(main.precisionOnEntry, 0x300u) << "the main thread computes at 64 bits";
    EXPECT_EQ(RoundDigits(8, 1, 8695.3989000009897), 8695.3989);
    struct Thread {
        const char *name;
        std::function<Results()> run;
    };
    const Thread threads[] = {{"a thread of the program's", OnNewThread},
                              {"the library's worker", OnTheLibrarysWorker}};
    for (const Thread &t : threads) {
        SCOPED_TRACE(t.name);
        const Results other = t.run();
        EXPECT_EQ(other.precisionOnEntry, kOtherThreadsStartAt);
        EXPECT_EQ(other.precisionOnExit, kOtherThreadsStartAt) << "the guards put it back";
        EXPECT_EQ(FirstDifference(other.bytes, main.bytes), "");
    }
}

} // namespace
