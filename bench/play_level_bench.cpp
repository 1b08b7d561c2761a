// The village played to its win from the stored script, in 20 ms steps, as the play runner does it:
// the engine's start-up, the whole level and the tear-down, the log thrown away.
#include "tools/play_level/PlayRun.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

const char* const kScript = SOURCE_ROOT "/tests/fixtures/play/normal_01.script";

sPlayOptions villageOptions()
{
    std::ifstream in(kScript, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    sPlayOptions options;
    options.dataFolder = DATA_FOLDER;
    options.level = 1;
    options.scriptFile = kScript;
    options.steps = readPlayScript(text.str(), kScript);
    return options;
}

void BM_PlayVillageToTheWin(benchmark::State& state)
{
    const sPlayOptions options = villageOptions();
    for (auto _ : state)
    {
        std::ostringstream log;
        if (playLevel(options, log) != ePlayEnd::Finished)
        {
            state.SkipWithError("the village was not won");
            break;
        }
        benchmark::DoNotOptimize(log.str().size());
    }
}
BENCHMARK(BM_PlayVillageToTheWin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
