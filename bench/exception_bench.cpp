// Making and dropping a Debug::Exception (which keeps the call sites of its throw) beside glibc's
// backtrace() taking the same number of frames, at several call depths.
#include "engine/base/CallStack.h"
#include "engine/base/Exception.h"
#include "tests/common/RecordingLogManager.h"

#include <benchmark/benchmark.h>
#include <execinfo.h>

namespace {

template <class Work>
__attribute__((noinline)) void atDepth(int depth, const Work& work)
{
    if (depth > 0)
        atDepth(depth - 1, work);
    else
        work();
    benchmark::ClobberMemory();
}

void makeAndDropException(benchmark::State& state)
{
    // Takes the lines the exception writes, so that only the exception itself is measured.
    const test::SilentLogManager logs;
    const RBS::String message("Can't read a goal type.");
    for (auto _ : state)
        atDepth(static_cast<int>(state.range(0)), [&] {
            try
            {
                throw Debug::Exception(message);
            }
            catch (const Debug::Exception& error)
            {
                benchmark::DoNotOptimize(error.getCallSites().size());
            }
        });
}

void glibcBacktrace(benchmark::State& state)
{
    for (auto _ : state)
        atDepth(static_cast<int>(state.range(0)), [] {
            void* frames[Debug::Exception::kMaxCallSites];
            benchmark::DoNotOptimize(backtrace(frames, Debug::Exception::kMaxCallSites));
        });
}

void captureCallSites(benchmark::State& state)
{
    for (auto _ : state)
        atDepth(static_cast<int>(state.range(0)), [] {
            uintptr_t sites[Debug::Exception::kMaxCallSites];
            benchmark::DoNotOptimize(Debug::captureCallSites(sites, Debug::Exception::kMaxCallSites, 0));
        });
}

BENCHMARK(makeAndDropException)->Arg(5)->Arg(25);
BENCHMARK(glibcBacktrace)->Arg(5)->Arg(25);
BENCHMARK(captureCallSites)->Arg(5)->Arg(25);

} // namespace

BENCHMARK_MAIN();
