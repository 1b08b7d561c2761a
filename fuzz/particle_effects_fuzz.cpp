// Reads arbitrary bytes as an effects ini and loads every particle effect from each of its first
// sections, on the sample level's terrain with the committed particle curves, then runs each for
// 50 steps of 0 to 0.1 s. An effect either loads (and then keeps at most its pool of particles
// alive and ends or runs on) or throws the load error; none leaves a control behind.
#include "FirstSections.h"
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/ui/ControlFactory.h"
#include "game/effects/FxBuildDust.h"
#include "game/effects/FxCharacterPick.h"
#include "game/effects/FxCharacterWork.h"
#include "game/effects/FxDustPuff.h"
#include "game/effects/FxFactorySkill.h"
#include "game/effects/FxRuinFire.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/effects/FxWizardConjure.h"
#include "game/world/Terrain.h"
#include "tests/common/LevelHost.h"
#include "tools/picture_maker/ParticlePictures.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kSteps = 50;
constexpr size_t kMaxSections = 4;
const char* const kCurves = "config/game/effects/particles.curve";

Polygon area()
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(-60, -40), Vector2(60, -40), Vector2(60, 40), Vector2(-60, 40)})
        polygon.addPoint(corner);
    return polygon;
}

// A world of the sample level's terrain, the particle curves and the particle pictures.
test::LevelHost& host()
{
    static test::LevelHost level(std::string(test::kSourceRoot) + "/assets");
    static const bool opened = [] {
        using namespace pictures;
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/><roads/></level>");
        level.resources.addCurveSet(kCurves,
                                    test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(kCurves)));
        level.resources.addTexture("effects/dust.png", kDustSide, kDustSide);
        level.resources.addTexture("effects/chip.png", kChipWidth, kChipHeight);
        level.resources.addTexture("effects/spark.png", kSparkSide, kSparkSide);
        level.resources.addTexture("effects/flame.png", kFlameWidth, kFlameHeight);
        level.resources.addTexture("effects/smoke.png", kSmokeSide, kSmokeSide);
        level.resources.addTexture("effects/star.png", kStarSide, kStarSide);
        level.openWorld();
        return true;
    }();
    (void)opened;
    return level;
}

// Loads the effect; a load error deletes it and gives null.
template <class Effect>
Effect* loaded(Effect* effect, const iIni& ini, const RBS::String& section)
{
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

// Runs a loaded effect for the steps, then deletes it.
template <class Effect>
void run(Effect* effect, size_t seed)
{
    if (!effect)
        return;
    for (int step = 0; step < kSteps && !effect->isClosed(); ++step)
    {
        effect->warmUp(float((seed + size_t(step) * 7) % 11) / 100.0f, 1);
        fuzz::check(effect->getLiveCount() <= effect->getMaxParticles());
        fuzz::check(effect->getMaxParticles() >= 1 && effect->getMaxParticles() <= 256);
    }
    effect->updateTransform();
    effect->draw();
    UI::deleteControl(effect);
}

template <class Effect, class... Arguments>
void runOnTerrain(const iIni& ini, const RBS::String& section, size_t seed, Arguments&&... arguments)
{
    run(loaded(UI::createControl<Effect>(Game::Terrain::getInstance(), std::forward<Arguments>(arguments)...), ini,
               section),
        seed);
}

void runEvery(const iIni& ini, const RBS::String& section, size_t seed)
{
    runOnTerrain<Game::FxBuildDust>(ini, section, seed, area());
    runOnTerrain<Game::FxDustPuff>(ini, section, seed);
    runOnTerrain<Game::FxCharacterWork>(ini, section, seed);
    runOnTerrain<Game::FxCharacterPick>(ini, section, seed);
    if (auto* skill = loaded(UI::createControl<Game::FxFactorySkill>(Game::Terrain::getInstance()), ini, section))
    {
        skill->setEmitRect(area());
        skill->setEmitting(true);
        run(skill, seed);
    }
    runOnTerrain<Game::FxRuinFire>(ini, section, seed);
    runOnTerrain<Game::FxRuinSmoke>(ini, section, seed);
    auto* wizard = new Game::FxWizardConjure(Vector2(0, 0), Vector2(200, -100), float(seed % 5) * 0.5f);
    wizard->init();
    run(loaded(wizard, ini, section), seed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& level = host();
    const iIni* ini = level.addFuzzIni(data, size);
    if (!ini)
        return 0;
    fuzz::check(fuzz::runFirstSections(level, *ini, kMaxSections, [&](const RBS::String& section, size_t place) {
        runEvery(*ini, section, size + place);
    }));
    return 0;
}
