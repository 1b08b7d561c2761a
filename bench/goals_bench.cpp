// Sixty goals over a generated level of 2,000 workplaces (1,000 stores and 1,000 trees of the first
// sample level on a level_maker road map of 2,000 nodes): 20 clean, 20 upgrade and 20 ruin goals of
// 10 objects each. A frame after 200 events on their objects is the goal list's update with one
// recount per upgrade and ruin goal; a quiet frame recounts nothing. Budget: under 0.5 ms a frame.
#include "game/interface/GoalFactory.h"
#include "game/interface/GoalList.h"
#include "game/world/EventManager.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWorkplaces = 2000;
constexpr int kGoalsPerKind = 20;
constexpr int kObjectsPerGoal = 10;
constexpr int kEvents = 200;

std::string workplaceName(int index) { return "W" + std::to_string(index); }

// The road map with a store on every odd node and a tree on every even one.
std::string levelText()
{
    std::string text = test::readFile(ROADS_2000);
    std::string objects;
    for (int node = 1; node <= kWorkplaces; ++node)
    {
        const std::string id = std::to_string(node);
        const std::string place = std::to_string(node % 50 * 40) + "," + std::to_string(node / 50 * 40);
        if (node % 2 == 1)
            objects += "<store ini=\"config/game/objects/buildings/store.ini\" name=\"" + workplaceName(node) +
                       "\" position=\"" + place + "\" current_level=\"1\" max_level=\"2\" build_nodes=\"" + id + "," +
                       std::to_string(node + 1) + "\" door_node=\"" + id + "\"/>";
        else
            objects += "<obstacle ini=\"config/game/objects/obstacles/tree.ini\" name=\"" + workplaceName(node) +
                       "\" position=\"" + place + "\" work_nodes=\"" + id + "\"/>";
    }
    text.replace(text.find("<objects>"), 9, "<objects>" + objects);
    return text;
}

// Goal g of a kind lists every 200th workplace from its own start, spread over the whole level.
std::string goalsText()
{
    std::string text = "<goals>";
    const char* const kinds[] = {"clean", "upgrade", "ruin"};
    int goal = 0;
    for (const char* kind : kinds)
        for (int i = 0; i < kGoalsPerKind; ++i, ++goal)
        {
            std::string objects;
            for (int k = 0; k < kObjectsPerGoal; ++k)
                objects += (k ? "," : "") + workplaceName(1 + (goal * 33 + k * 200) % kWorkplaces);
            text += std::string("<g type=\"") + kind + "\" name=\"goal" + std::to_string(goal) + "\" objects=\"" +
                    objects + "\"/>";
        }
    return text + "</goals>";
}

class GoalsHost
{
public:
    GoalsHost()
    {
        Game::registerGoalTypes();
        host.addSampleBuildings();
        host.resources.addIni("config/game/common.ini", "[SOUND]\ngoal_complete =\n");
        host.resources.addXml(test::kSampleLevel, levelText());
        host.openWorld();
        host.resources.addXml("goals.xml", goalsText());
        level.getGoals().load(host.resources.getXml("goals.xml"));
    }
    ~GoalsHost()
    {
        level.getGoals().clear();
        host.closeWorld();
    }

    // Events on listed objects that change nothing in the world: each recounting goal gets one
    // pending recount however many reach it.
    void fireEvents()
    {
        const eEvent events[] = {EVENT_OBJECT_RUINED, EVENT_OBJECT_REPAIRED, EVENT_OBJECT_UPGRADED};
        for (int i = 0; i < kEvents; ++i)
        {
            const RBS::String key = RBS::String::fromUtf8(workplaceName(1 + (i * 33) % kWorkplaces));
            bus.fire(events[i % 3], key, Game::ParamList::getEmpty());
        }
    }

    test::LevelHost host{SOURCE_ROOT "/assets"};
    Game::EventManager bus;
    test::FakeLevel level;
};

void BM_GoalsFrameAfterEvents(benchmark::State& state)
{
    GoalsHost goals;
    for (auto _ : state)
    {
        state.PauseTiming();
        goals.fireEvents();
        state.ResumeTiming();
        goals.level.getGoals().update();
    }
    state.counters["goals"] = double(goals.level.getGoals().size());
}
BENCHMARK(BM_GoalsFrameAfterEvents)->Unit(benchmark::kMicrosecond);

void BM_GoalsQuietFrame(benchmark::State& state)
{
    GoalsHost goals;
    goals.level.getGoals().update();
    for (auto _ : state)
        goals.level.getGoals().update();
}
BENCHMARK(BM_GoalsQuietFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
