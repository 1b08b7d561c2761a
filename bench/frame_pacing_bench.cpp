// The frame rate the pacer really reaches on this machine with the system clock and sleep, beside a
// plain std::this_thread::sleep_until loop with the same period. Each iteration is one frame of 1 ms
// work; the "fps" counter is the measured rate (expected: 1000 / (1000 / max_fps)).

#include "engine/platform/FramePacer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

void busyFor(std::chrono::microseconds work)
{
    const auto end = std::chrono::steady_clock::now() + work;
    while (std::chrono::steady_clock::now() < end)
    {
    }
}

void BM_FramePacer(benchmark::State& state)
{
    cFramePacer pacer;
    pacer.setPeriods({uint32_t(1000 / state.range(0)), 0, 0, 0});
    for (auto _ : state)
    {
        pacer.beginFrame();
        busyFor(std::chrono::milliseconds(1));
        pacer.endFrame({});
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FramePacer)->Arg(40)->Arg(15)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SleepUntil(benchmark::State& state)
{
    const auto period = std::chrono::milliseconds(1000 / state.range(0));
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        busyFor(std::chrono::milliseconds(1));
        std::this_thread::sleep_until(start + period);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SleepUntil)->Arg(40)->Arg(15)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
