// One update of a level's tutorial on the generated level of 2,000 road nodes (written by
// level_maker into the build folder): five steps wait, each for its own prepared workplace, which
// the stock pays for and which needs both workers, but whose work node is closed off by locks on
// its neighbours; so every update asks the world, for each step and worker, whether the worker can
// reach the workplace, and none starts. Budget: 0.2 ms an update.
//
// BM_TutorialWaitingOnFiveWorkplaces: the routes are cached, as between two lock changes.
// BM_TutorialWaitingAfterALockChange: every update comes after a lock change (the cache is
// forgotten), so the ten route searches run through the graph before they fail.
#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialPanel.h"
#include "game/objects/Actor.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Storage.h"
#include "game/world/iCharacter.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWaitingSteps = 5;

// The one worker, standing on its node.
class Worker : public Game::Actor, public Game::iCharacter
{
public:
    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    float getActionRate(const RBS::String&) override { return 1.0f; }
    float getMovingSpeed(const RBS::String&) override { return 80.0f; }
    Game::Task* createNextTask() override { return nullptr; }
    Game::Object& getObject() override { return *this; }
    eCharacter getKind() const override { return CHARACTER_WORKER; }
    bool isAvailable() const override { return true; }
    int32_t getHomeNode() const override { return getEdgeEndA(); }
    bool getPathDistance(int32_t node, float& distance) override
    {
        return Game::Actor::getPathDistance(node, distance);
    }
    void goToWork(Game::iWorkplace*, int32_t) override {}
    void attackEnemy(Game::iEnemy*) override {}
    void dance() override {}
    void enterHome() override {}
    void interrupt() override {}
    void setFigureShown(bool) override {}
};

// STEP_1 shows at once and lists the waiting steps, each started by its workplace "Place<n>".
std::string tutorialFile()
{
    std::string text = "[STEP_1]\nnext_steps = 2,3,4,5,6\n";
    for (int step = 2; step <= kWaitingSteps + 1; ++step)
        text += "[STEP_" + std::to_string(step) + "]\nstart_object = Place" + std::to_string(step) + "\n";
    return text;
}

// The generated level's world with its worker, the prepared workplaces and the tutorial, its first
// step closed.
class TutorialLevel
{
public:
    TutorialLevel() : m_host(SOURCE_ROOT "/assets")
    {
        m_host.resources.addXml(test::kSampleLevel, test::readFile(LEVEL_2000_DECORATED));
        m_host.resources.addIni("config/game/interface/panel_tutorial.ini",
                                "[COMMON]\n[BUTTON]\nbutton_type = button\n[TEXT_WITH_BUTTON]\n"
                                "[TEXT_WITHOUT_BUTTON]\n");
        m_host.files.setFile("levels/01/tutorial.ini", tutorialFile());
        m_host.resources.addIni("levels/01/tutorial.ini", tutorialFile());
        Math::seedRandom(1);
        Game::Location& world = m_host.openWorld();
        m_world = &world;
        const int nodes = int(world.getRoadGraph().getNodeCount());
        for (int index = 0; index < 2; ++index)
        {
            auto* worker = new Worker();
            worker->init();
            world.addObject(worker);
            worker->placeOnNode(Math::randomInt(nodes - 1));
        }
        for (int step = 2; step <= kWaitingSteps + 1; ++step)
        {
            auto* place = new test::FakeWorkplace(RBS::String::fromUtf8("Place" + std::to_string(step)));
            place->init();
            place->state = Game::WORK_STATE_PREPARED;
            place->needed[CHARACTER_WORKER] = 2;
            const int node = Math::randomInt(nodes - 1);
            place->workNodes = {node};
            Game::PathGraph& roads = world.getRoadGraph();
            for (const uint32_t neighbour : roads.getNodes()[size_t(node)].neighbours)
                roads.lockNode(int32_t(neighbour), 1.0f);
            world.addObject(place);
        }
        m_storage = std::make_unique<Game::Storage>();
        m_level.control = world.getParent();
        m_tutorial = std::make_unique<Game::Tutorial>();
        m_tutorial->getWindow()->disappear(false);
    }

    Game::Tutorial& tutorial() { return *m_tutorial; }
    Game::PathGraph& roads() { return m_world->getRoadGraph(); }

private:
    Game::EventManager m_bus;
    test::LevelHost m_host;
    test::FakeLevel m_level;
    Game::Location* m_world = nullptr;
    std::unique_ptr<Game::Storage> m_storage;
    std::unique_ptr<Game::Tutorial> m_tutorial;
};

void countWaiting(benchmark::State& state, TutorialLevel& level)
{
    state.counters["pending"] = double(level.tutorial().getPending().size());
    state.counters["running"] = double(level.tutorial().getState() != Game::Tutorial::STATE_WAITING);
}

void BM_TutorialWaitingOnFiveWorkplaces(benchmark::State& state)
{
    TutorialLevel level;
    for (auto _ : state)
        level.tutorial().update(0.016f);
    countWaiting(state, level);
}
BENCHMARK(BM_TutorialWaitingOnFiveWorkplaces)->Unit(benchmark::kMicrosecond);

void BM_TutorialWaitingAfterALockChange(benchmark::State& state)
{
    TutorialLevel level;
    for (auto _ : state)
    {
        level.roads().invalidateRoutes();
        level.tutorial().update(0.016f);
    }
    countWaiting(state, level);
}
BENCHMARK(BM_TutorialWaitingAfterALockChange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
