// One frame of 50 destroyers of the committed destroyer.ini on the generated level of 2,000 road
// nodes (written by level_maker into the build folder). Each starts on a random node with the same
// 50 targets on random nodes, which stay destroyable whatever is done to them, so every destroyer
// walks its route (with its pauses to look about), smashes, chooses again and walks on: every frame
// ticks 50 tasks, 50 animation players and the enemies' map states through the control tree's
// update pass as the game runs it (with the draw order's sort). Budget: 0.5 ms a frame. The world
// first runs ten seconds of game time, so that the road graph's route cache is warm as in play.
#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlTree.h"
#include "game/objects/Enemy.h"
#include "game/objects/Workplace.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kEnemies = 50;
constexpr int kTargets = 50;
constexpr uint32_t kFrameMs = 16;
constexpr int kWarmUpFrames = 625;
const char* const kEnemyIni = "config/game/enemies/destroyer.ini";
const char* const kRules = "config/game/objects/objects_enemies.ini";

int32_t randomNode(const Game::PathGraph& graph) { return Math::randomInt(int(graph.getNodeCount()) - 1); }

// A building that a destroyer can always smash again.
class Target : public Game::Workplace
{
public:
    explicit Target(int32_t node) : m_nodes{node} {}

    eObjectType getType() const override { return OBJECT_TYPE_CUSTOM; }
    bool hitTest(const Vector2&) const override { return false; }
    bool isDestroyable() const override { return true; }
    std::vector<int> getDestroyNodes() const override { return m_nodes; }

private:
    std::vector<int> m_nodes;
};

class WalkingEnemies
{
public:
    WalkingEnemies() : m_host(SOURCE_ROOT "/assets")
    {
        m_host.addWorkplaceLook();
        for (const char* name : {kEnemyIni, kRules})
        {
            const std::string text = test::readFile(std::string(SOURCE_ROOT "/assets/") + name);
            m_host.files.setFile(name, text);
            m_host.resources.addIni(name, text);
        }
        m_host.resources.addIni(Game::Enemy::kEffectsIni,
                                test::readFile(std::string(SOURCE_ROOT "/assets/") + Game::Enemy::kEffectsIni));
        m_host.resources.addTexture("effects/debris.png", 16, 16);
        addPictures(*m_host.resources.getIni(kEnemyIni));
        m_host.resources.addXml(test::kSampleLevel, test::readFile(LEVEL_2000_DECORATED));
        Math::seedRandom(1);
        Game::Location& world = m_host.openWorld();
        const Game::PathGraph& graph = world.getRoadGraph();
        Game::Enemy::Targets targets;
        for (int index = 0; index < kTargets; ++index)
        {
            auto* target = new Target(randomNode(graph));
            target->init();
            world.addObject(target);
            targets.push_back(target);
        }
        for (int index = 0; index < kEnemies; ++index)
        {
            const int32_t node = randomNode(graph);
            auto* enemy = new Game::Enemy("DESTROYER", node, targets);
            enemy->init();
            world.addObject(enemy);
            m_enemies.push_back(enemy);
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            step();
    }

    void step()
    {
        m_clock.step(kFrameMs);
        UI::updateAll([](UI::cControl* control) { control->update(); });
    }
    size_t enemyCount() const { return Game::Location::getInstance()->getEnemies().size(); }
    size_t movingCount() const
    {
        size_t moving = 0;
        for (const Game::Enemy* enemy : m_enemies)
            moving += enemy->isMoving() ? 1 : 0;
        return moving;
    }

private:
    // The frame sheets the ini names: eight frames of 32 x 40.
    void addPictures(const iIni& ini)
    {
        std::list<RBS::String> sections;
        ini.getSections(sections);
        for (const RBS::String& section : sections)
        {
            const RBS::String& picture = ini.getValue(section, "picture");
            if (!picture.isEmpty())
                m_host.resources.addTexture(picture.toUtf8(), 256, 40);
        }
    }

    cManualTime m_clock;
    test::LevelHost m_host;
    std::vector<Game::Enemy*> m_enemies;
};

void BM_EnemiesWalking(benchmark::State& state)
{
    WalkingEnemies level;
    for (auto _ : state)
        level.step();
    state.counters["enemies"] = double(level.enemyCount());
    state.counters["moving"] = double(level.movingCount());
}
BENCHMARK(BM_EnemiesWalking)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
