#pragma once

#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

// Times the host's world opened once a pass, closed outside the timing; counts its objects.
inline void timeWorldLoads(benchmark::State& state, test::LevelHost& host)
{
    size_t objects = 0;
    for (auto _ : state)
    {
        objects = host.openWorld().getObjects().size();
        state.PauseTiming();
        host.closeWorld();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}

} // namespace bench
