// Saving the player's progress: the user data, the levels of two campaigns of 99 levels each, the
// 36 trophies and the tips' counters written into the user-data store in memory (budget: 2 ms, the
// progress save of a stage switch), and beside it the store's file write (the whole store flushed
// to disk and renamed over the old file) that follows it.
#include "app/LevelManager.h"
#include "app/TipManager.h"
#include "app/TrophyManager.h"
#include "app/UserData.h"
#include "engine/files/FileManager.h"
#include "engine/files/Prefs.h"
#include "engine/files/ResourceManager.h"
#include "tests/common/RecordingLogManager.h"
#include "tests/common/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

const int kLevels = 99;

// HOME and a data folder with 99 levels a campaign, the shipped trophies and tips, in a
// temporary folder; the services and the managers over it with one player who won every level.
class ProgressHost
{
public:
    ProgressHost()
    {
        environment.setHome(temp / "home");
        const std::string assets = temp / "game/assets";
        test::put(assets + "/config/app.path", "Bench/Progress");
        test::put(assets + "/config/config.ini", "[Game]\n");
        for (const char* file : {"config/trophy/trophies.ini", "xml/tips.xml"})
            test::put(assets + "/" + file, test::readFile(std::string(SOURCE_ROOT "/assets/") + file));
        for (const char* prefix : {"", "ce/"})
            for (int level = 1; level <= kLevels; ++level)
            {
                char name[32];
                std::snprintf(name, sizeof name, "%slevels/%02d/level.xml", prefix, level);
                test::put(assets + "/" + name, "<level/>");
            }
        files = std::make_unique<cFileManager>("assets", "arf", RBS::String::fromUtf8(temp / "game"));
        resources = std::make_unique<cResourceManager>();
        prefs = std::make_unique<cPrefs>(true);
        prefs->setCurrentUser(prefs->addUser("Bench"));
        levels = std::make_unique<LevelManager>();
        trophies = std::make_unique<TrophyManager>();
        tips = std::make_unique<TipManager>();
        for (eCampaign campaign : {CAMPAIGN_NORMAL, CAMPAIGN_EXTRA})
        {
            user.setCampaign(campaign);
            for (int level = 1; level <= kLevels; ++level)
                levels->setLevelResult({level, 100 + level, level % 4, 1000});
        }
        for (int trophy = 0; trophy < TROPHY_COUNT; trophy += 2)
            trophies->award(eTrophy(trophy));
    }

    void saveProgress() const
    {
        user.save();
        levels->save();
        trophies->save();
        tips->save();
    }

    test::RecordingLogManager logs{false};
    test::TempFolder temp;
    test::EnvironmentOverride environment;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cPrefs> prefs;
    UserData user;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<TrophyManager> trophies;
    std::unique_ptr<TipManager> tips;
};

void BM_SaveProgressIntoTheStore(benchmark::State& state)
{
    ProgressHost host;
    for (auto _ : state)
        host.saveProgress();
}
BENCHMARK(BM_SaveProgressIntoTheStore)->Unit(benchmark::kMicrosecond);

void BM_WriteTheStoreFile(benchmark::State& state)
{
    ProgressHost host;
    host.saveProgress();
    for (auto _ : state)
        benchmark::DoNotOptimize(host.prefs->save());
}
BENCHMARK(BM_WriteTheStoreFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
