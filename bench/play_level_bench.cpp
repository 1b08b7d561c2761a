// The village played to its win from the stored script, in 20 ms steps, as the play runner does it:
// the engine's start-up, the whole level and the tear-down, the log thrown away. Then the automatic
// player over each campaign's levels, every policy of its search included: its counter is the level
// time played per second of the run ("times real time").
#include "tools/play_level/PlayRun.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
        if (playLevel(options, log).end != ePlayEnd::Finished)
        {
            state.SkipWithError("the village was not won");
            break;
        }
        benchmark::DoNotOptimize(log.str().size());
    }
}
BENCHMARK(BM_PlayVillageToTheWin)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_AutoPlayCampaign(benchmark::State& state)
{
    // The player's store goes to a user folder of the bench's own.
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "play_level_bench_user";
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("XDG_STATE_HOME", user.c_str(), 1);
    sPlayOptions options;
    options.dataFolder = DATA_FOLDER;
    options.campaign = unsigned(state.range(0));
    const unsigned last = countCampaignLevels(options.dataFolder, options.campaign);
    double levelSeconds = 0.0;
    for (auto _ : state)
    {
        std::filesystem::remove_all(user);
        std::ostringstream log;
        for (const sPlayOutcome& outcome : playCampaign(options, last, log))
        {
            if (!outcome.isWon())
                state.SkipWithError("a level was not won");
            levelSeconds += double(outcome.seconds);
        }
    }
    std::filesystem::remove_all(user);
    state.counters["times_real_time"] = benchmark::Counter(levelSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoPlayCampaign)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
