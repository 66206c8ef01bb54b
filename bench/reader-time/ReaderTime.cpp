// reader-time --write FILE ENTITIES utf8|cp932
// reader-time FILE RUNS [one-thread|two-stages]
//
// The first form writes a generated host file of ENTITIES entities (UTF-8 with its mark, or code
// page 932). The second reads FILE with OpenTempFile RUNS times and prints the median wall time
// and the number of entities read, and with more than one run the median of the runs after the
// first (the reads that find the memory the first one used); with "one-thread", on one thread
// whatever the file's size, with "two-stages" in two stages whatever the file's size and the
// machine's processors:
//     median 0.412 s, entities 1000000
//     repeated 0.401 s
// Built for Linux and for Windows alike, so that the same file's reading can be compared between
// the native build and the Windows build under Wine.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/HostFileGenerator.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadStages.h"

namespace {

std::u16string Wide(std::string_view path) {
    return {path.begin(), path.end()}; // the file names used here are ASCII
}

int Write(const char *path, long long entities, std::string_view encoding) {
    const HostFileSummary file = WriteHostFile(
        path, entities,
        encoding == "cp932" ? HostFileEncoding::Ansi : HostFileEncoding::Utf8WithMark);
    if (!file.ok) {
        std::fprintf(stderr, "reader-time: cannot write %s\n", path);
        return 1;
    }
    std::printf("wrote %s: %lld entities, %lld bytes\n", path,
                static_cast<long long>(file.entities), static_cast<long long>(file.bytes));
    return 0;
}

int Read(const char *path, int runs) {
    std::vector<double> seconds;
    int entities = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        auto g = std::make_unique<TJGdata>();
        if (!g->OpenTempFile(Wide(path))) {
            std::fprintf(stderr, "reader-time: %s was not read whole\n", path);
            return 2;
        }
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        entities = g->EntN;
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    std::printf("median %.3f s, entities %d\n", median(seconds), entities);
    if (seconds.size() > 1)
        std::printf("repeated %.3f s\n", median({seconds.begin() + 1, seconds.end()}));
    return entities > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--write") {
        return Write(argv[2], std::atoll(argv[3]), argv[4]);
    }
    const std::string_view mode = argc == 4 ? argv[3] : "";
    const bool oneThread = mode == "one-thread";
    const bool twoStages = mode == "two-stages";
    if ((argc == 3 || oneThread || twoStages) && std::atoi(argv[2]) > 0) {
        if (oneThread || twoStages)
            jww::SetTwoStageThreshold(oneThread ? UINT64_MAX : 0);
        return Read(argv[1], std::atoi(argv[2]));
    }
    std::fprintf(stderr, "usage: reader-time --write FILE ENTITIES utf8|cp932 | FILE RUNS "
                         "[one-thread|two-stages]\n");
    return 2;
}
