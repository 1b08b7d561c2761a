// Building a level's world from its parsed file: the terrain, caustics, roads and every object,
// sorted into draw order. The committed sample level, and a generated level of 2,000 road nodes
// with 1,000 decorations (written by level_maker into the build folder). Pictures are textures of
// their sizes without pixels, so the figures are the world's own work. Budgets: 20 ms for the
// sample, 150 ms for the generated level.
#include "bench/WorldLoads.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void buildWorld(benchmark::State& state, const std::string& levelText)
{
    test::LevelHost host(SOURCE_ROOT "/assets");
    host.addSampleBuildings();
    host.resources.addXml(test::kSampleLevel, levelText);
    bench::timeWorldLoads(state, host);
}

void BM_BuildSampleLevel(benchmark::State& state)
{
    buildWorld(state, test::readFile(SOURCE_ROOT "/assets/levels/01/level.xml"));
}
BENCHMARK(BM_BuildSampleLevel)->Unit(benchmark::kMillisecond);

void BM_BuildGeneratedLevel(benchmark::State& state) { buildWorld(state, test::readFile(LEVEL_2000_DECORATED)); }
BENCHMARK(BM_BuildGeneratedLevel)->Unit(benchmark::kMillisecond);

// The same with the file's parse, as a level start reads it.
void BM_ParseAndBuildGeneratedLevel(benchmark::State& state)
{
    test::LevelHost host(SOURCE_ROOT "/assets");
    const std::string text = test::readFile(LEVEL_2000_DECORATED);
    for (auto _ : state)
    {
        host.resources.addXml(test::kSampleLevel, text);
        benchmark::DoNotOptimize(host.openWorld().getObjects().size());
        state.PauseTiming();
        host.closeWorld();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndBuildGeneratedLevel)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
