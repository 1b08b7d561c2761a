// The interface effects per frame, on the shipped sections and curves: four skill slots with their
// charged bursts and active sparks running (each burst started again once both its outlines have
// ended), a charger's fly trail into four slots (its paths built again as its last branch ends) and
// a completed goal's trail (made again once gone), every pool of 256 records: one frame of the
// tree's update and of the draw preparation (every control's transform and draw into a renderer
// that only counts). Budget: 0.4 ms. The medal's stars over a 300 x 300 area: budget 0.2 ms.

#include "LiveTree.h"

#include "engine/base/ManualTime.h"
#include "engine/base/Random.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxGoalComplete.h"
#include "game/effects/FxMedal.h"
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
const char* const kRewardCurves = "config/game/effects/rewards.curve";
const char* const kGoalTrailIni = "config/game/effects/goal_complete.ini";
// A new goal trail this often, about the life of one.
constexpr unsigned kTrailFrames = 110;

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
        m_host.resources.addCurveSet(kRewardCurves,
                                     test::readFile(SOURCE_ROOT "/assets/" + std::string(kRewardCurves)));
        m_host.resources.addIni(kGoalTrailIni, withFullPools(kGoalTrailIni));
        m_host.resources.addTexture("effects/spark.png", 8, 8);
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
        trailAgain();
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
        if (++m_frames % kTrailFrames == 0)
            trailAgain();
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    size_t particles() const
    {
        size_t live = m_fly->getLiveCount();
        for (const UI::cControl* child : m_fly->getParent()->getChildren())
            if (auto* trail = dynamic_cast<const Game::FxGoalComplete*>(child))
                live += trail->getLiveCount();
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
        m_fly->buildPathsTo(Vector2(790.0f, 700.0f),
                            {Vector2(-90.0f, 0.0f), Vector2(-30.0f, 0.0f), Vector2(30.0f, 0.0f), Vector2(90.0f, 0.0f)});
    }

    // A goal trail from the level's middle to a line at the top; it deletes itself when done.
    void trailAgain()
    {
        auto* trail = new Game::FxGoalComplete(Vector2(500.0f, 400.0f),
                                               Game::FxGoalComplete::sGoalLine{Vector2(200.0f, 40.0f), 180.0f});
        trail->init();
        trail->setTimer(&m_timer);
        trail->load(*m_host.resources.getIni(kGoalTrailIni), "COMMON");
    }

    test::CountingGraphics m_graphics;
    test::LevelHost m_host;
    cManualTime m_clock;
    FixedStep m_timer;
    std::vector<Game::FxSkillCharged*> m_charged;
    Game::FxSkillChargerFly* m_fly = nullptr;
    unsigned m_frames = 0;
};

void BM_SkillSlotsAndFlyTrailFrame(benchmark::State& state)
{
    cSkillEffectField field;
    for (auto _ : state)
        field.frame();
    state.counters["particles"] = double(field.particles());
}
BENCHMARK(BM_SkillSlotsAndFlyTrailFrame)->Unit(benchmark::kMicrosecond);

// The medal's stars over a 300 x 300 area at density 10 (90 a second, each living 1 to 2 s), on the
// shipped star curves: one frame of the tree's update and of the draw preparation. Budget: 0.2 ms.
class cMedalField
{
public:
    cMedalField() : m_host(SOURCE_ROOT "/assets"), m_timer(m_clock)
    {
        m_host.resources.addCurveSet(kRewardCurves,
                                     test::readFile(SOURCE_ROOT "/assets/" + std::string(kRewardCurves)));
        m_host.resources.addTexture("effects/star.png", 16, 16);
        m_host.resources.addIni("medal.ini", "[MEDAL]\nemit_density = 10\nlifetime = 1, 2\nfly_speed = -30, 10\n"
                                             "start_scale = 0.6, 1\nend_scale = 0, 0.2\nrot_speed = -180, 180\n"
                                             "picture = effects/star.png\ncurve_file = " +
                                                 std::string(kRewardCurves) + "\ncurve_folder = star\n");
        Math::seedRandom(1);
        m_medal = UI::createControl<Game::FxMedal>(UI::getRootControl());
        m_medal->load(*m_host.resources.getIni("medal.ini"), "MEDAL");
        bench::switchOn(m_medal);
        m_medal->setTimer(&m_timer);
        m_medal->setPosition(Vector2(512.0f, 384.0f));
        Polygon area;
        for (const Vector2& corner :
             {Vector2(-150.0f, -150.0f), Vector2(150.0f, -150.0f), Vector2(150.0f, 150.0f), Vector2(-150.0f, 150.0f)})
            area.addPoint(corner);
        m_medal->setEmitRect(area);
        m_medal->setEmitting(true);
        // Three seconds: the stars reach their steady number.
        for (int frame = 0; frame < 180; ++frame)
            this->frame();
    }

    void frame()
    {
        bench::sLiveTree::updatePass();
        bench::sLiveTree::drawPass();
    }
    size_t stars() const { return m_medal->getChildren().size(); }

private:
    test::CountingGraphics m_graphics;
    test::LevelHost m_host;
    cManualTime m_clock;
    FixedStep m_timer;
    Game::FxMedal* m_medal = nullptr;
};

void BM_MedalStarsFrame(benchmark::State& state)
{
    cMedalField field;
    for (auto _ : state)
        field.frame();
    state.counters["stars"] = double(field.stars());
}
BENCHMARK(BM_MedalStarsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
