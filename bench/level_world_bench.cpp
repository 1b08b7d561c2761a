// Building a level's world from its parsed file: the terrain, caustics, roads and every object,
// sorted into draw order. The committed sample level, and a generated level of 2,000 road nodes
// with 1,000 decorations (written by level_maker into the build folder). Pictures are textures of
// their sizes without pixels, so the figures are the world's own work. Budgets: 20 ms for the
// sample, 150 ms for the generated level. BM_BuildSampleLevel's argument: 1 with the level's
// scenery, 0 without it.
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

// The level's text without its block of scenery.
std::string withoutScenery(std::string text)
{
    const std::string begin = "<!-- scenery:";
    const std::string end = "<!-- end of scenery -->";
    const size_t from = text.find(begin);
    const size_t to = text.find(end);
    if (from != std::string::npos && to != std::string::npos && to > from)
        text.erase(from, to + end.size() - from);
    return text;
}

void BM_BuildSampleLevel(benchmark::State& state)
{
    const std::string text = test::readFile(SOURCE_ROOT "/assets/levels/01/level.xml");
    buildWorld(state, state.range(0) != 0 ? text : withoutScenery(text));
}
BENCHMARK(BM_BuildSampleLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
