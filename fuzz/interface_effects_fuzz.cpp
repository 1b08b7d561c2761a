// Reads arbitrary bytes as an effects ini and loads the interface effects from each of its first
// sections (the goal trail towards a line placed by the section's place, the medal stars over an
// area, the skill slot's charged and active sparks started, the skill charger's spray, burst and
// fly trail) and the whole ini as the trophy's file, on the sample level's terrain with the committed
// reward curves, then runs each for 300 steps of 1/50 s on both clocks. An effect either loads or
// throws the load error; no position, scale or colour that is not finite reaches the renderer, and
// none leaves a control behind.
#include "FirstSections.h"
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/base/Matrix3.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxGoalComplete.h"
#include "game/effects/FxMedal.h"
#include "game/effects/FxSkillCharger.h"
#include "game/effects/FxSkillSlot.h"
#include "game/effects/FxTrophy.h"
#include "game/objects/MakeInitialised.h"
#include "game/world/Terrain.h"
#include "tests/common/LevelHost.h"
#include "tools/picture_maker/ParticlePictures.h"
#include "tools/picture_maker/SkillSparkPictures.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr int kSteps = 300;
constexpr uint32_t kStepMs = 20;
constexpr size_t kMaxSections = 3;
const char* const kCurves = "config/game/effects/rewards.curve";
const char* const kSkillCurves = "config/game/effects/skill_sparks.curve";
const char* const kTrophyIni = "config/game/effects/trophy.ini";

bool isFinite(float value) { return std::isfinite(value); }
bool isFinite(const Color& c) { return isFinite(c.r) && isFinite(c.g) && isFinite(c.b) && isFinite(c.a); }
bool isFinite(const Matrix3& m)
{
    for (const auto& row : m.m)
        for (const float value : row)
            if (!isFinite(value))
                return false;
    return true;
}

// A world of the sample level's terrain, the reward curves and the pictures, on a clock stepped by
// hand.
test::LevelHost& host()
{
    static test::LevelHost level(std::string(test::kSourceRoot) + "/assets");
    static cManualTime clock;
    static const bool opened = [] {
        using namespace pictures;
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/><roads/></level>");
        level.resources.addCurveSet(kCurves,
                                    test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(kCurves)));
        level.resources.addCurveSet(
            kSkillCurves, test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(kSkillCurves)));
        level.resources.addIni("config/trophy/trophies.ini",
                               test::readFile(std::string(test::kSourceRoot) + "/assets/config/trophy/trophies.ini"));
        level.resources.addTexture("effects/spark.png", kSparkSide, kSparkSide);
        level.resources.addTexture("effects/star.png", kStarSide, kStarSide);
        level.resources.addTexture("effects/skill_glint.png", kSkillGlintSide, kSkillGlintSide);
        level.resources.addTexture("effects/skill_streak.png", kSkillStreakWidth, kSkillStreakHeight);
        level.openWorld();
        return true;
    }();
    (void)opened;
    return level;
}

void step() { static_cast<cManualTime*>(iTime::getInstance())->step(kStepMs); }

// What the draw pass hands on of the control and its children; a deleted control is not drawn.
void checkDrawn(UI::cControl& control)
{
    if (control.isClosed())
        return;
    control.updateTransform();
    fuzz::check(isFinite(control.getWorldMatrix()));
    fuzz::check(isFinite(control.getFinalColor()));
    for (UI::cControl* child : control.getChildren())
        checkDrawn(*child);
}

template <class P>
void checkParticles(Game::ParticleSystem<P>& trail)
{
    trail.prepareDraw();
    for (const P* particle = trail.getOldest(); particle; particle = particle->links.next)
    {
        fuzz::check(isFinite(particle->links.world));
        fuzz::check(isFinite(particle->links.sprite.color));
    }
}

// Made by the call; a load error deletes it and gives null.
template <class Effect, class Make>
Effect* loaded(const Make& make, const iIni& ini, const RBS::String& section)
{
    Effect* effect = make();
    try
    {
        effect->load(ini, section);
        return effect;
    }
    catch (const Debug::Exception&)
    {
        UI::deleteControl(effect);
        return nullptr;
    }
}

// Steps of the effect, checking what it would draw, until it goes or the steps are done; then it
// goes.
template <class P>
void runParticles(Game::ParticleSystem<P>* effect)
{
    for (int i = 0; effect && i < kSteps && !effect->isClosed(); ++i)
    {
        effect->warmUp(float(kStepMs) / 1000.0f, 1);
        fuzz::check(effect->getLiveCount() <= effect->getMaxParticles());
        checkParticles(*effect);
    }
    if (effect)
        UI::deleteControl(effect);
}

void runTrail(const iIni& ini, const RBS::String& section, size_t place)
{
    const std::optional<Game::FxGoalComplete::sGoalLine> line =
        place % 3 == 0 ? std::nullopt
                       : std::optional(Game::FxGoalComplete::sGoalLine{Vector2(410, float(place) * 100.0f - 400.0f),
                                                                       float(place) * 50.0f});
    auto* trail = loaded<Game::FxGoalComplete>(
        [&] {
            auto* made = new Game::FxGoalComplete(Vector2(), line);
            made->init();
            return made;
        },
        ini, section);
    runParticles(trail);
}

// The slot's two effects, started, then the charger's three; each its own particle system.
void runSkillEffects(const iIni& ini, const RBS::String& section)
{
    UI::cControl* parent = UI::getRootControl();
    auto* charged =
        loaded<Game::FxSkillCharged>([&] { return UI::createControl<Game::FxSkillCharged>(parent); }, ini, section);
    if (charged)
        charged->start();
    runParticles(charged);
    auto* active =
        loaded<Game::FxSkillActive>([&] { return UI::createControl<Game::FxSkillActive>(parent); }, ini, section);
    if (active)
        active->start();
    runParticles(active);
    runParticles(loaded<Game::FxSkillChargerCharged>(
        [&] { return UI::createControl<Game::FxSkillChargerCharged>(parent); }, ini, section));
    runParticles(loaded<Game::FxSkillChargerBoom>([&] { return UI::createControl<Game::FxSkillChargerBoom>(parent); },
                                                  ini, section));
    runParticles(loaded<Game::FxSkillChargerFly>(
        [] {
            auto* made = new Game::FxSkillChargerFly(Vector2(100, 300));
            made->init();
            return made;
        },
        ini, section));
}

void runMedal(const iIni& ini, const RBS::String& section)
{
    auto* medal =
        loaded<Game::FxMedal>([] { return UI::createControl<Game::FxMedal>(UI::getRootControl()); }, ini, section);
    if (!medal)
        return;
    Polygon area;
    for (const Vector2& corner : {Vector2(-60, -40), Vector2(60, -40), Vector2(60, 40), Vector2(-60, 40)})
        area.addPoint(corner);
    medal->setEmitRect(area);
    medal->setEmitting(true);
    for (int i = 0; i < kSteps; ++i)
    {
        step();
        medal->update();
        checkDrawn(*medal);
    }
    medal->remove();
}

void runTrophy(test::LevelHost& level, const std::string& text, size_t seed)
{
    try
    {
        level.resources.addIni(kTrophyIni, text);
    }
    catch (const Debug::Exception&)
    {
        return;
    }
    Game::FxTrophy* trophy = nullptr;
    try
    {
        trophy = Game::makeInitialised<Game::FxTrophy>(UI::getRootControl(), eTrophy(seed % TROPHY_COUNT),
                                                       std::function<void()>());
    }
    catch (const Debug::Exception&)
    {
        return;
    }
    for (int i = 0; i < kSteps && !trophy->isClosed(); ++i)
    {
        step();
        UI::updateAll([](UI::cControl* control) { control->update(); });
        checkDrawn(*trophy);
    }
    UI::deleteControl(trophy);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& level = host();
    const iIni* ini = level.addFuzzIni(data, size);
    if (!ini)
        return 0;
    fuzz::check(fuzz::runFirstSections(level, *ini, kMaxSections, [&](const RBS::String& section, size_t place) {
        runTrail(*ini, section, place);
        runMedal(*ini, section);
        runSkillEffects(*ini, section);
    }));
    const size_t before = level.liveControls();
    runTrophy(level, std::string(reinterpret_cast<const char*>(data), size), size);
    UI::flushDeletedControls();
    fuzz::check(level.liveControls() == before);
    return 0;
}
