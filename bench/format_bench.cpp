// RBS::format beside snprintf on the two pattern forms the engine uses: positional placeholders
// of localized texts and short printf specifications of texts built by code.
#include "engine/base/Format.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// "%1% of %2%" against its printf twin "%u of %u".
void Positional_RBSFormat(benchmark::State& state)
{
    const RBS::String pattern("%1% of %2%");
    unsigned a = 3, b = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        RBS::String out = RBS::format(pattern, a, b);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Positional_RBSFormat);

void Positional_snprintf(benchmark::State& state)
{
    unsigned a = 3, b = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        char buffer[64];
        const int n = std::snprintf(buffer, sizeof buffer, "%u of %u", a, b);
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(Positional_snprintf);

// snprintf plus the widening into the engine's string, which is what a caller of snprintf needs.
void Positional_snprintfToString(benchmark::State& state)
{
    unsigned a = 3, b = 10;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        char buffer[64];
        const int n = std::snprintf(buffer, sizeof buffer, "%u of %u", a, b);
        RBS::String out(buffer, uint32_t(n));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Positional_snprintfToString);

// "%02u:%02u", a printf pattern, through both.
void Printf_RBSFormat(benchmark::State& state)
{
    const RBS::String pattern("%02u:%02u");
    unsigned a = 5, b = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        RBS::String out = RBS::format(pattern, a, b);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Printf_RBSFormat);

void Printf_snprintf(benchmark::State& state)
{
    unsigned a = 5, b = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        char buffer[64];
        const int n = std::snprintf(buffer, sizeof buffer, "%02u:%02u", a, b);
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(Printf_snprintf);

void Printf_snprintfToString(benchmark::State& state)
{
    unsigned a = 5, b = 7;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        char buffer[64];
        const int n = std::snprintf(buffer, sizeof buffer, "%02u:%02u", a, b);
        RBS::String out(buffer, uint32_t(n));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(Printf_snprintfToString);

} // namespace

BENCHMARK_MAIN();
