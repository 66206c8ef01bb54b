// Reading a host file of one million entities, in UTF-8 with its mark and in code page 932:
// throughput; the time against three other readers of the same file in the same run: `wc -l` (the
// floor: reading the bytes and finding the line ends), `awk '{n+=NF}'` (reading and splitting
// every line into fields) and a plain split-and-convert script (bench/support/plain-reader.py,
// when python3 is there); and the peak memory of the reading measured in a fresh child process,
// against the file's size.
//
//   JwwReader_bench [--entities=N] [--dir=DIR] [benchmark options]
//
// The files are written into a fresh temporary folder and removed at the end; with --dir they are
// written into DIR and kept, for profiling the reading on its own (--read-peak FILE).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/support/HostFileGenerator.h"
#include "bench/support/Process.h"
#include "exchange/JwwGaibu.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string &path) {
    return fs::path(path).u16string();
}

// The child's side of the peak measurement: prints the peak before and after the reading, and the
// number of entities read.
int ReportReadPeak(const std::string &path) {
    std::int64_t before = PeakResidentBytes();
    auto g = std::make_unique<TJGdata>();
    if (!g->OpenTempFile(Wide(path)))
        return 1;
    std::printf("%lld %lld %d\n", static_cast<long long>(before),
                static_cast<long long>(PeakResidentBytes()), g->EntN);
    return 0;
}

struct ReadPeak {
    double bytes = 0; // growth of the peak while reading
    bool ok = false;
};

ReadPeak MeasureReadPeak(const std::string &path, std::int64_t entities) {
    auto output = CaptureCommand({SelfPath(), "--read-peak", path});
    ReadPeak peak;
    if (!output)
        return peak;
    long long before = 0, after = 0, read = 0;
    std::istringstream in(*output);
    in >> before >> after >> read;
    peak.ok = static_cast<bool>(in) && read == entities;
    peak.bytes = static_cast<double>(after - before);
    return peak;
}

// The fastest of `runs` runs of the command, so a busy moment does not flatter the reader.
std::optional<CommandTimes> FastestOf(const std::vector<std::string> &command, int runs) {
    std::optional<CommandTimes> best;
    for (int run = 0; run < runs; ++run) {
        auto times = TimeCommand(command);
        if (!times)
            return std::nullopt;
        if (!best)
            best = times;
        best->real = std::min(best->real, times->real);
        best->cpu = std::min(best->cpu, times->cpu);
    }
    return best;
}

// The other readers of the same file, each with the counter that compares it with ours.
struct OtherReader {
    const char *counter;
    std::vector<std::string> command; // the file's path follows
    int runs;
    bool oursOverTheirs; // the counter is our time over theirs (else theirs over ours)
};

std::vector<OtherReader> OtherReaders() {
    return {
        {"x_wc_l", {"wc", "-l"}, 3, true},
        {"x_awk_nf", {"env", "LC_ALL=C", "awk", "{n+=NF} END {print n}"}, 3, true},
        {"script_x", {"python3", ZT47_PLAIN_READER}, 1, false},
    };
}

void BM_WcL(benchmark::State &state, const std::string &path, HostFileSummary file) {
    for (auto _ : state) {
        if (!TimeCommand({"wc", "-l", path})) {
            state.SkipWithError("wc -l failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * file.bytes);
}

void BM_OpenTempFile(benchmark::State &state, const std::string &path, HostFileSummary file) {
    std::vector<std::pair<OtherReader, std::optional<CommandTimes>>> others;
    for (OtherReader &reader : OtherReaders()) {
        std::vector<std::string> command = reader.command;
        command.push_back(path);
        others.emplace_back(reader, FastestOf(command, reader.runs));
    }
    double real = 0, cpu = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ProcessCpuSeconds();
        auto g = std::make_unique<TJGdata>();
        if (!g->OpenTempFile(Wide(path)))
            state.SkipWithError("the file was not read whole");
        cpu += ProcessCpuSeconds() - cpuStart;
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (g->EntN != file.entities) {
            state.SkipWithError("the reader did not read every entity");
            return;
        }
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    ReadPeak peak = MeasureReadPeak(path, file.entities);
    if (!peak.ok) {
        state.SkipWithError("the peak memory could not be measured");
        return;
    }
    const double reads = static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * file.bytes);
    state.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(file.entities) * reads / real);
    state.counters["file_MB"] = static_cast<double>(file.bytes) / 1e6;
    state.counters["peak_MB"] = peak.bytes / 1e6;
    state.counters["peak_x_file"] = peak.bytes / static_cast<double>(file.bytes);
    state.counters["touch_peak_ms"] =
        1e3 * TouchFreshMemorySeconds(static_cast<std::int64_t>(peak.bytes));
    const double ours = real / reads;
    for (const auto &[reader, times] : others) {
        if (times) { // a reader missing here (no python3, say) leaves its counter out
            state.counters[reader.counter] =
                reader.oursOverTheirs ? ours / times->real : times->real / ours;
        }
    }
    const auto &wc = others.front().second;
    if (wc) {
        state.counters["x_wc_l_cpu"] = cpu / reads / wc->cpu;
    }
}

struct Options {
    std::int64_t entities = 1000000;
    std::string dir; // empty: a temporary folder, removed at the end
};

// Takes --entities=N and --dir=DIR out of the arguments; the rest belong to the benchmark library.
Options TakeOptions(int &argc, char **argv) {
    Options options;
    constexpr std::string_view kEntities = "--entities=", kDir = "--dir=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with(kEntities))
            options.entities = std::max<std::int64_t>(
                1, std::atoll(std::string(arg.substr(kEntities.size())).c_str()));
        else if (arg.starts_with(kDir))
            options.dir = arg.substr(kDir.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--read-peak")
        return ReportReadPeak(argv[2]);

    Options options = TakeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    bool temporary = options.dir.empty();
    fs::path dir = temporary
                       ? fs::temp_directory_path() / ("zt47-bench-" + std::to_string(getpid()))
                       : fs::path(options.dir);
    fs::create_directories(dir);
    const struct {
        const char *name;
        HostFileEncoding encoding;
    } variants[] = {{"utf8_mark", HostFileEncoding::Utf8WithMark},
                    {"cp932", HostFileEncoding::Ansi}};
    for (const auto &v : variants) {
        std::string path = (dir / (std::string("JWC_TEMP_") + v.name + ".TXT")).string();
        HostFileSummary file = WriteHostFile(path, options.entities, v.encoding);
        if (!file.ok) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark((std::string("wc_l/") + v.name).c_str(), BM_WcL, path, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("OpenTempFile/") + v.name).c_str(),
                                     BM_OpenTempFile, path, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    if (temporary)
        fs::remove_all(dir, ignored);
    return 0;
}
