/*
 * packline against memcpy of the same output bytes: a whole screen of 400
 * lines of 80 byte columns, and single lines of the widths a region gives.
 * memcpy is the floor: it moves the 128,000 bytes that packline makes and
 * does no work on them.  After the table, the ratios packline / memcpy.
 */
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "capture/capture.h"
#include "tests/expected.h"

namespace
{

using namespace tixel;

constexpr size_t SCREENBYTES = SCREENH * PLANELINE * 4;

/* Four planes of a whole screen, filled with a fixed pseudo-random picture, and room for its rows. */
struct screen {
    std::vector<uint8_t> plane[4], rows, copy;

    screen() : rows(SCREENBYTES), copy(SCREENBYTES)
    {
        std::vector<uint8_t> bytes = expected::picture(98, 4 * SCREENH * PLANELINE);
        for (int p = 0; p < 4; p++)
            plane[p].assign(bytes.begin() + p * SCREENH * PLANELINE,
                            bytes.begin() + (p + 1) * SCREENH * PLANELINE);
        for (size_t i = 0; i < copy.size(); i++)
            copy[i] = (uint8_t)i;
    }
};

screen &pic()
{
    static screen s;
    return s;
}

void packscreen(benchmark::State &state)
{
    screen &s = pic();
    for (auto _ : state) {
        for (int y = 0; y < SCREENH; y++)
            packline(&s.plane[0][y * PLANELINE], &s.plane[1][y * PLANELINE], &s.plane[2][y * PLANELINE],
                     &s.plane[3][y * PLANELINE], PLANELINE, &s.rows[y * 4 * PLANELINE]);
        benchmark::DoNotOptimize(s.rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * SCREENBYTES);
}

void copyscreen(benchmark::State &state)
{
    screen &s = pic();
    for (auto _ : state) {
        memcpy(s.rows.data(), s.copy.data(), SCREENBYTES);
        benchmark::DoNotOptimize(s.rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * SCREENBYTES);
}

void packoneline(benchmark::State &state)
{
    screen &s = pic();
    const int16_t n = (int16_t)state.range(0);
    for (auto _ : state) {
        packline(s.plane[0].data(), s.plane[1].data(), s.plane[2].data(), s.plane[3].data(), n,
                 s.rows.data());
        benchmark::DoNotOptimize(s.rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * 4 * n);
}

void copyoneline(benchmark::State &state)
{
    screen &s = pic();
    const size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        memcpy(s.rows.data(), s.copy.data(), 4 * n);
        benchmark::DoNotOptimize(s.rows.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * 4 * (int64_t)n);
}

/* The widths: one byte column, the region 100,50,200,150 (14), half the screen and all of it. */
BENCHMARK(packscreen);
BENCHMARK(copyscreen);
BENCHMARK(packoneline)->Arg(1)->Arg(14)->Arg(40)->Arg(80);
BENCHMARK(copyoneline)->Arg(1)->Arg(14)->Arg(40)->Arg(80);

/*
 * The console table as usual, and each benchmark's time per iteration kept
 * by name for the ratios: the median of the repetitions when there are
 * several (--benchmark_repetitions), as a busy machine spoils single runs.
 */
struct keeper : benchmark::ConsoleReporter {
    std::map<std::string, double> time;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                time[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                time[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    keeper k;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&k);
    benchmark::Shutdown();

    printf("\npackline / memcpy of the same bytes (time ratio)\n");
    const char *const pairs[][3] = {
        {"packscreen", "copyscreen", "whole screen, 400 lines"},
        {"packoneline/1", "copyoneline/1", "one line, 1 column"},
        {"packoneline/14", "copyoneline/14", "one line, 14 columns"},
        {"packoneline/40", "copyoneline/40", "one line, 40 columns"},
        {"packoneline/80", "copyoneline/80", "one line, 80 columns"},
    };
    for (const auto &p : pairs)
        if (k.time.count(p[0]) && k.time.count(p[1]) && k.time[p[1]] > 0)
            printf("  %-26s %6.1f\n", p[2], k.time[p[0]] / k.time[p[1]]);
    return 0;
}
