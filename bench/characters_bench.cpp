// One frame of 300 characters walking on the generated level of 2,000 road nodes (written by
// level_maker into the build folder): each is a worker of the committed worker.ini, made for one
// hut, sent on a new walk to a random node whenever its walk has ended, so every frame ticks 300
// tasks and 300 animation players through the control tree's update pass as the game runs it
// (with the draw order's sort). Budget: 1 ms a frame. The world first runs ten seconds of game
// time, so that the road graph's route cache is warm as in play.
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskMove.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCharacters = 300;
constexpr uint32_t kFrameMs = 16;
constexpr int kWarmUpFrames = 625;
const char* const kWorkerIni = "config/game/characters/worker.ini";

int32_t randomNode(const Game::PathGraph& graph) { return Math::randomInt(int(graph.getNodeCount()) - 1); }

class WalkingCharacters
{
public:
    WalkingCharacters() : m_host(SOURCE_ROOT "/assets")
    {
        m_host.addWorkplaceLook();
        m_host.resources.addXml(test::kSampleLevel, test::readFile(LEVEL_2000_DECORATED));
        Math::seedRandom(1);
        m_world = &m_host.openWorld();
        m_home = new Game::Hut();
        m_home->init();
        const Game::PathGraph& graph = m_world->getRoadGraph();
        for (int index = 0; index < kCharacters; ++index)
        {
            auto* character = new Game::Character(*m_home, kWorkerIni);
            character->init();
            character->show();
            m_world->addObject(character);
            character->placeAtNode(randomNode(graph));
            m_characters.push_back(character);
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            step();
    }

    // One frame, then a new walk for each character whose walk has ended.
    void step()
    {
        m_clock.step(kFrameMs);
        UI::updateAll([](UI::cControl* control) { control->update(); });
        const Game::PathGraph& graph = m_world->getRoadGraph();
        for (Game::Character* character : m_characters)
            if (!character->isMoving())
                character->setTask(new Game::TaskMove(character, "run", randomNode(graph), false));
    }
    size_t objectCount() const { return m_world->getObjects().size(); }
    size_t movingCount() const
    {
        size_t moving = 0;
        for (const Game::Character* character : m_characters)
            moving += character->isMoving() ? 1 : 0;
        return moving;
    }

private:
    cManualTime m_clock;
    test::LevelHost m_host;
    Game::Location* m_world = nullptr;
    Game::Hut* m_home = nullptr;
    std::vector<Game::Character*> m_characters;
};

void BM_CharactersWalking(benchmark::State& state)
{
    WalkingCharacters level;
    for (auto _ : state)
        level.step();
    state.counters["objects"] = double(level.objectCount());
    state.counters["moving"] = double(level.movingCount());
}
BENCHMARK(BM_CharactersWalking)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
