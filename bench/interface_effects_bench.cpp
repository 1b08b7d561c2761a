// The interface effects per frame, on the shipped sections and curves: four skill slots with their
// charged bursts and active sparks running (each burst started again once both its outlines have
// ended) and a charger's fly trail into four slots (its paths built again as its last branch ends), every pool
// of 256 records: one frame of the tree's update and of the draw preparation (every control's
// transform and draw into a renderer that only counts). Budget: 0.4 ms.

#include "LiveTree.h"

#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxSkillCharger.h"
#include "game/effects/FxSkillSlot.h"
#include "game/world/Terrain.h"
#include "tests/common/CountingGraphics.h"
#include "tests/common/LevelHost.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kSlots = 4;
constexpr float kStep = 1.0f / 60.0f;
const char* const kSparkCurves = "config/game/effects/skill_sparks.curve";
const char* const kSkillPanelIni = "config/game/interface/panel_skills.ini";
const char* const kChargerIni = "config/game/objects/places/skill_charger.ini";
const char* const kFullPool = "256";

// Steps of 1/60 s on both clocks.
class FixedStep : public Timer
{
public:
    explicit FixedStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return kStep; }
    float getAppDelta() const override { return kStep; }
};

// The shipped ini with every pool at 256 records.
std::string withFullPools(const char* name)
{
    std::string text = test::readFile(SOURCE_ROOT "/assets/" + std::string(name));
    const std::string key = "max_particles = ";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
    {
        const size_t value = at + key.size();
        text.replace(value, text.find('\n', value) - value, kFullPool);
    }
    return text;
}

// The slot effects and the fly trail running over an empty level.
class cSkillEffectField
{
public:
    cSkillEffectField() : m_host(SOURCE_ROOT "/assets"), m_timer(m_clock)
    {
        m_host.resources.addXml(test::kSampleLevel,
                                "<level><terrain texture=\"levels/01/ground.png\"/><roads/></level>");
        m_host.resources.addCurveSet(kSparkCurves, test::readFile(SOURCE_ROOT "/assets/" + std::string(kSparkCurves)));
        m_host.resources.addIni(kSkillPanelIni, withFullPools(kSkillPanelIni));
        m_host.resources.addIni(kChargerIni, withFullPools(kChargerIni));
        m_host.resources.addTexture("effects/skill_glint.png", 16, 16);
        Math::seedRandom(1);
        m_host.openWorld().getTerrain()->setTimer(&m_timer);
        const iIni& panelIni = *m_host.resources.getIni(kSkillPanelIni);
        for (int i = 0; i < kSlots; ++i)
        {
            auto* slot = UI::createControl<UI::cControl>(UI::getRootControl());
            bench::switchOn(slot);
            slot->setTimer(&m_timer);
            slot->setPosition(Vector2(700.0f + 60.0f * float(i), 700.0f));
            auto* charged = UI::createControl<Game::FxSkillCharged>(slot);
            charged->load(panelIni, "FX_CHARGED");
            auto* active = UI::createControl<Game::FxSkillActive>(slot);
            active->load(panelIni, "FX_ACTIVE");
            charged->start();
            active->start();
            m_charged.push_back(charged);
        }
        m_fly = new Game::FxSkillChargerFly(Vector2(100.0f, 300.0f));
        m_fly->init();
        m_fly->load(*m_host.resources.getIni(kChargerIni), "FX_TAKEN_FLY");
        flyAgain();
        // Two seconds: the pools fill up.
        for (int frame = 0; frame < 120; ++frame)
            this->frame();
    }

    // One frame: the bursts that have ended and the trail once gone start again, the update pass,
    // the draw preparation.
    void frame()
    {
        for (Game::FxSkillCharged* charged : m_charged)
            if (!charged->isFirstEmitting() && !charged->isSecondEmitting())
                charged->start();
        if (m_fly->areAllBranchesDone())
            flyAgain();
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    size_t particles() const
    {
        size_t live = m_fly->getLiveCount();
        for (const Game::FxSkillCharged* charged : m_charged)
            for (const UI::cControl* child : charged->getParent()->getChildren())
            {
                if (auto* effect = dynamic_cast<const Game::FxSkillCharged*>(child))
                    live += effect->getLiveCount();
                if (auto* effect = dynamic_cast<const Game::FxSkillActive*>(child))
                    live += effect->getLiveCount();
            }
        return live;
    }

private:
    // The trail's paths built anew before its last spark dies, so it never goes.
    void flyAgain()
    {
        m_fly->buildPaths(Vector2(790.0f, 700.0f),
                          {Vector2(-90.0f, 0.0f), Vector2(-30.0f, 0.0f), Vector2(30.0f, 0.0f), Vector2(90.0f, 0.0f)});
    }

    test::CountingGraphics m_graphics;
    test::LevelHost m_host;
    cManualTime m_clock;
    FixedStep m_timer;
    std::vector<Game::FxSkillCharged*> m_charged;
    Game::FxSkillChargerFly* m_fly = nullptr;
};

void BM_SkillSlotsAndFlyTrailFrame(benchmark::State& state)
{
    cSkillEffectField field;
    for (auto _ : state)
        field.frame();
    state.counters["particles"] = double(field.particles());
}
BENCHMARK(BM_SkillSlotsAndFlyTrailFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
