// One frame of the contextual hint manager with every periodic check due, on the first sample
// level's world with 200 prepared workplaces in the build list (none can be ordered: no warrior
// lives in the village, so the build check asks the world about every one of them) and 30 attackable
// enemies that have not been on the map long enough (so the enemy check walks them all and shows
// nothing); the skill check asks about all skills and the timer check the level's times. Budget:
// 1 ms a frame (Release: 2.6 us).
#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "game/interface/TutorialHintManager.h"
#include "game/world/EventManager.h"
#include "game/world/Location.h"
#include "game/world/Skills.h"
#include "game/world/Storage.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeWorkplace.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kWorkplaces = 200;
constexpr int kEnemies = 30;
// Longer than any countdown of the checks: each is due every frame.
constexpr float kFrameTime = 3.0f;

std::string hintsFile()
{
    std::string text = "[HINT_SKILLS]\nskills = all\n[HINT_ENEMY]\ndelay = 1000000\n";
    for (int n = 1; n <= kWorkplaces; ++n)
        text += "[HINT_BUILD_" + std::to_string(n) + "]\nobject = Place" + std::to_string(n) + "\n";
    return text;
}

class HintsLevel
{
public:
    HintsLevel() : m_host(SOURCE_ROOT "/assets")
    {
        m_host.resources.addXml(test::kSampleLevel,
                                test::readFile(std::string(SOURCE_ROOT "/assets/") + test::kSampleLevel));
        const std::string skills = test::readFile(SOURCE_ROOT "/assets/config/game/skills.ini");
        m_host.resources.addIni("config/game/skills.ini", skills);
        m_host.files.setFile("levels/01/hints.ini", hintsFile());
        m_host.resources.addIni("levels/01/hints.ini", hintsFile());
        m_host.files.setFile("config/game/hints.ini", "[HINT_TIMER]\n");
        m_host.resources.addIni("config/game/hints.ini", "[HINT_TIMER]\n");
        m_host.addSampleBuildings();
        m_storage = std::make_unique<Game::Storage>();
        Game::Location& world = m_host.openWorld();
        m_level.control = world.getParent();
        m_level.medalTimes[MEDAL_BRONZE] = 600.0f;
        for (int n = 1; n <= kWorkplaces; ++n)
        {
            auto* place = new test::FakeWorkplace(RBS::String::fromUtf8("Place" + std::to_string(n)));
            place->needed[CHARACTER_WARRIOR] = 1;
            place->workNodes = {0};
            place->init();
            world.addObject(place);
        }
        for (int n = 0; n < kEnemies; ++n)
        {
            auto* enemy = new test::FakeEnemy(RBS::String::fromUtf8("Enemy" + std::to_string(n)));
            enemy->init();
            world.addObject(enemy);
        }
        m_skills = std::make_unique<Game::Skills>();
        m_hints = std::make_unique<Game::TutorialHintManager>();
    }
    ~HintsLevel()
    {
        m_hints.reset();
        m_skills.reset();
        m_host.closeWorld();
        m_storage.reset();
    }

    Game::TutorialHintManager& hints() { return *m_hints; }

private:
    test::LevelHost m_host;
    Game::EventManager m_bus;
    std::unique_ptr<Game::Storage> m_storage;
    test::FakeLevel m_level;
    std::unique_ptr<Game::Skills> m_skills;
    std::unique_ptr<Game::TutorialHintManager> m_hints;
};

void BM_HintsFrameWithEveryCheckDue(benchmark::State& state)
{
    std::unique_ptr<HintsLevel> made;
    try
    {
        made = std::make_unique<HintsLevel>();
    }
    catch (const Debug::Exception& error)
    {
        state.SkipWithError(error.getMessage().toUtf8().c_str());
        return;
    }
    HintsLevel& level = *made;
    if (level.hints().getBuildList().size() != size_t(kWorkplaces))
        state.SkipWithError("the build list is not whole");
    for (auto _ : state)
        level.hints().update(kFrameTime);
    if (level.hints().getCurrentHint())
        state.SkipWithError("a hint was shown");
}
BENCHMARK(BM_HintsFrameWithEveryCheckDue)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
