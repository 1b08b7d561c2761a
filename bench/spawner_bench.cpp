// A camp's spawn decision on a level_maker road map of 2,000 nodes, after a lock change has emptied
// the route cache: 50 enemies already out (their fighting costs summed against the store), 20
// stealable piles of which only the last can be reached from the spawn node: the first 19 stand
// walled in by locked neighbours, the last on the map's last node, across the map from the camp on
// the first. Beside it the reference: 20 cold queries of the road graph between the map's first and
// last nodes. Budget: the decision within 1.5 times the 20 cold queries.
#include "game/objects/EnemySpawner.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Storage.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTargets = 20;
constexpr int kEnemies = 50;
constexpr int kQueries = 20;
constexpr int kNodes = 2000;
// The far node whose lock is changed before each decision.
constexpr int32_t kLockChangeNode = 1500;

// The node index of the pile.
int32_t pileNode(int pile) { return pile + 1 < kTargets ? 1000 + pile * 47 : kNodes - 1; }

const char* const kRules = "[BENCH_CAMP]\nneed_time = 2\nneed_warrior = 1\n"
                           "[BENCH_PILE]\nneed_time = 1\nneed_worker = 1\n"
                           "[BENCH_RAIDER]\nneed_warrior = 1\nneed_money = 10\n";

// The piles: the first 19 spread over the map, the last on the last node; the camp spawns on the
// first node.
std::string levelText()
{
    std::string text = test::readFile(ROADS_2000);
    std::string objects;
    std::string names;
    for (int i = 0; i < kTargets; ++i)
    {
        const int node = pileNode(i) + 1;
        const std::string name = "Pile" + std::to_string(i);
        objects += "<obstacle ini=\"pile.ini\" name=\"" + name + "\" position=\"0,0\" work_nodes=\"" +
                   std::to_string(node) + "\"/>";
        names += (i == 0 ? "" : ",") + name;
    }
    objects += "<enemy_spawner ini=\"camp.ini\" name=\"Camp\" position=\"0,0\" enemy=\"BENCH_RAIDER\" "
               "target_objects=\"" +
               names + "\" spawn_node=\"1\" destroy_nodes=\"3\"/>";
    text.replace(text.find("<objects>"), 9, "<objects>" + objects);
    text.replace(text.find("<roads>"), 7, "<params start_money=\"100000\"/><roads>");
    return text;
}

class SpawnerHost
{
public:
    // With the first piles walled in or not.
    explicit SpawnerHost(bool walled)
    {
        host.addWorkplaceLook();
        addFile("config/game/objects/objects_bench.ini", kRules);
        addFile("config/game/enemies/raider.ini", "[OBJECT]\nname = BENCH_RAIDER\nlogic = thief\n");
        host.resources.addIni("pile.ini", "[OBJECT]\ntype = obstacle\nname = BENCH_PILE\n");
        host.resources.addIni("camp.ini", "[OBJECT]\ntype = enemy_spawner\nname = BENCH_CAMP\n");
        host.resources.addXml(test::kSampleLevel, levelText());
        store = std::make_unique<Game::Storage>();
        Game::Location& world = host.openWorld();
        for (int i = 0; i < kEnemies; ++i)
        {
            auto* enemy = new test::FakeEnemy(RBS::String::fromUtf8("Enemy" + std::to_string(i)));
            enemy->init();
            enemy->fightingCost = {0, 0, 0, 10};
            world.addObject(enemy);
        }
        Game::PathGraph& roads = world.getRoadGraph();
        for (int pile = 0; walled && pile + 1 < kTargets; ++pile)
            for (const uint32_t neighbour : roads.getNodes()[size_t(pileNode(pile))].neighbours)
                roads.lockNode(int32_t(neighbour), 1.0f);
        camp = dynamic_cast<Game::EnemySpawner*>(world.findObject("Camp"));
    }
    ~SpawnerHost()
    {
        host.closeWorld();
        store.reset();
    }
    void addFile(const char* name, const char* text)
    {
        host.files.setFile(name, text);
        host.resources.addIni(name, text);
    }
    // The far node locked and unlocked again: every cached route is forgotten.
    static void changeLock()
    {
        Game::PathGraph& roads = Game::Location::getInstance()->getRoadGraph();
        roads.lockNode(kLockChangeNode, 1.0f);
        roads.unlockNode(kLockChangeNode, 1.0f);
    }

    Game::EventManager bus;
    test::LevelHost host{SOURCE_ROOT "/assets"};
    std::unique_ptr<Game::Storage> store;
    Game::EnemySpawner* camp = nullptr;
};

void BM_SpawnDecisionAfterLockChange(benchmark::State& state)
{
    SpawnerHost host(true);
    bool spawns = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        SpawnerHost::changeLock();
        state.ResumeTiming();
        benchmark::DoNotOptimize(spawns = host.camp->maySpawn());
    }
    state.counters["spawns"] = spawns ? 1.0 : 0.0;
    state.counters["targets"] = kTargets;
    state.counters["enemies"] = kEnemies;
}
BENCHMARK(BM_SpawnDecisionAfterLockChange)->Unit(benchmark::kMicrosecond);

// The reference: 20 cold queries between the map's first and last nodes, nothing locked.
void BM_TwentyColdQueries(benchmark::State& state)
{
    SpawnerHost host(false);
    Game::PathGraph& roads = Game::Location::getInstance()->getRoadGraph();
    float distance = 0.0f;
    for (auto _ : state)
        for (int query = 0; query < kQueries; ++query)
        {
            roads.invalidateRoutes();
            benchmark::DoNotOptimize(roads.getDistance(0, kNodes - 1, &distance, false));
        }
    state.counters["distance"] = double(distance);
}
BENCHMARK(BM_TwentyColdQueries)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
