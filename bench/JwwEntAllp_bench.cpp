// Writing all entities back with polylines regrouped (S_EntAllp), against the scan that walks the
// whole index once per curve number (the reference the tests compare it with), and against
// S_EntAll, the same writing in file order without regrouping, as the floor. The drawing holds
// N polylines of three lines each, with a circle and a plain line after every polyline: 5 N
// entities. S_EntAllp keeps close to the floor at every N; the scan's time per entity grows
// with N.
//
//   JwwEntAllp_bench [benchmark options]

#include <cstdint>

#include <benchmark/benchmark.h>

#include "exchange/JwwGaibu.h"
#include "tests/exchange/EntAllpReference.h"
#include "tests/exchange/EntityFixture.h"

namespace {

void FillPolylines(TJGdata &g, std::int32_t polylines) {
    for (std::int32_t c = 1; c <= polylines; ++c) {
        const double x = c;
        const TJwwEntAttr att = Att(c % 3, 0, 1 + c % 2, 1, 0);
        PutLine(g, att, c, x, 0, x + 1, 0);
        PutLine(g, att, c, x + 1, 0, x + 1, 1);
        PutLine(g, att, c, x + 1, 1, x, 0);
        PutCircle(g, Att(0, 1, 3, 1, 0), x, 5, 0.5);
        PutLine(g, Att(0, 1, 4, 2, 0), 0, x, 10, x, 11);
    }
}

template <class Write> void Run(benchmark::State &state, Write write) {
    const auto polylines = static_cast<std::int32_t>(state.range(0));
    TJGdata g;
    FillPolylines(g, polylines);
    std::int64_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.StopJwwGaibu();
        g.S_Init();
        state.ResumeTiming();
        write(g);
        lines = g.t_MemN;
    }
    state.SetComplexityN(g.EntN);
    state.counters["entities"] = g.EntN;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["per_entity"] = benchmark::Counter(
        static_cast<double>(g.EntN),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EntAllp(benchmark::State &state) {
    Run(state, [](TJGdata &g) { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); });
}

void BM_EntAll(benchmark::State &state) {
    Run(state, [](TJGdata &g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); });
}

void BM_EntAllpScan(benchmark::State &state) {
    Run(state, [](TJGdata &g) { ReferenceEntAllp(g, -1, -1, -1, -1, -1, -1, -1, -1); });
}

} // namespace

BENCHMARK(BM_EntAllp)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK(BM_EntAll)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The scan only up to sizes where it still finishes in seconds; the growth shows already.
BENCHMARK(BM_EntAllpScan)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

BENCHMARK_MAIN();
