// Reads arbitrary bytes as the effects ini of every obstacle and flying effect and of the route
// preview: each of its first sections makes a take, a product, a collapse, leaves and a conjure, and
// the same text stands in for the ini files of the flying score, ship, resource batch and wrong-click
// mark; each effect that loads runs for 300 frames of 0 to 0.1 s on a fixed-step timer. The bytes
// also give routes of node indices (some outside the road graph) for the route preview. An effect
// loads or throws its load error; none hangs, leaves a control behind or a flying ship counted.
#include "FirstSections.h"
#include "FuzzCheck.h"
#include "tests/common/TestPaths.h"

#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "game/effects/FxFlyingScore.h"
#include "game/effects/FxFlyingShip.h"
#include "game/effects/FxObstacleCleanup.h"
#include "game/effects/FxObstacleConjure.h"
#include "game/effects/FxObstacleLeaves.h"
#include "game/effects/FxObstacleProduct.h"
#include "game/effects/FxObstacleTake.h"
#include "game/effects/FxPath.h"
#include "game/effects/FxResourceBatch.h"
#include "game/effects/FxWrongClick.h"
#include "game/world/Terrain.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/JournalObject.h"
#include "tests/common/LevelHost.h"
#include "tools/picture_maker/EffectPictures.h"
#include "tools/picture_maker/ParticlePictures.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr size_t kMaxSections = 3;
constexpr int32_t kNodeCount = 6;
const char* const kCurves[] = {"config/game/effects/particles.curve", "config/game/effects/effects.curve"};
const char* const kFixedInis[] = {"config/game/effects/flying_score.ini", "config/game/effects/flying_ship.ini",
                                  "config/game/effects/resource_batch.ini", "config/game/effects/wrong_click.ini"};

// A timer whose steps the run sets.
class SetStep : public Timer
{
public:
    explicit SetStep(const iTime& clock) : Timer(clock) {}
    float getGameDelta() const override { return step; }
    float getAppDelta() const override { return step; }
    float step = 0.0f;
};

// A world of six road nodes on the sample terrain, with the effects' curves and pictures.
test::LevelHost& host()
{
    static test::LevelHost level(std::string(test::kSourceRoot) + "/assets");
    static const bool opened = [] {
        using namespace pictures;
        std::string roads = "<roads>";
        for (int32_t node = 0; node < kNodeCount; ++node)
            roads += "<node id=\"" + std::to_string(node + 1) + "\" position=\"" + std::to_string(100 + node * 120) +
                     ",300\"/>";
        for (int32_t node = 1; node < kNodeCount; ++node)
            roads += "<edge node1=\"" + std::to_string(node - 1) + "\" node2=\"" + std::to_string(node) + "\"/>";
        level.resources.addXml(test::kSampleLevel,
                               "<level><terrain texture=\"levels/01/ground.png\"/>" + roads + "</roads></level>");
        for (const char* curves : kCurves)
            level.resources.addCurveSet(
                curves, test::readFile(std::string(test::kSourceRoot) + "/assets/" + std::string(curves)));
        level.resources.addTexture("effects/dust.png", kDustSide, kDustSide);
        level.resources.addTexture("effects/spark.png", kSparkSide, kSparkSide);
        level.resources.addTexture("effects/debris.png", kDebrisWidth, kDebrisHeight);
        level.resources.addTexture("effects/leaf.png", kLeafWidth, kLeafHeight);
        level.resources.addTexture("effects/ship.png", kShipWidth, kShipHeight);
        level.resources.addTexture("effects/ship_flag.png", kShipFlagFrameWidth * kShipFlagFrameCount,
                                   kShipFlagFrameHeight);
        level.resources.addTexture("effects/wrong_click.png", kWrongClickSide, kWrongClickSide);
        level.openWorld();
        return true;
    }();
    (void)opened;
    return level;
}

Polygon area()
{
    Polygon polygon;
    for (const Vector2& corner : {Vector2(-60, -40), Vector2(60, -40), Vector2(60, 40), Vector2(-60, 40)})
        polygon.addPoint(corner);
    return polygon;
}

// The made control's init, then the load when one is given; a load error deletes the control.
template <class Effect>
Effect* started(Effect* effect, const std::function<void(Effect&)>& load)
{
    try
    {
        effect->init();
        if (load)
            load(*effect);
        return effect;
    }
    catch (const Debug::Exception&)
    {
        UI::deleteControl(effect);
        return nullptr;
    }
}

// The frames with steps from the bytes; each obstacle effect is deleted once it is over, as its
// owner does.
void runFrames(SetStep& timer, const std::vector<Game::iFxObstacle*>& obstacles, const uint8_t* data, size_t size,
               Game::FxPath& preview)
{
    std::vector<bool> deleted(obstacles.size(), false);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        timer.step = size == 0 ? 0.016f : float(data[size_t(frame) % size] % 11) / 100.0f;
        UI::updateAll([](UI::cControl* control) { control->update(); });
        for (size_t i = 0; i < obstacles.size(); ++i)
            if (!deleted[i] && obstacles[i]->isOver())
            {
                deleted[i] = true;
                UI::deleteControl(obstacles[i]);
            }
        fuzz::check(preview.getLiveCount() <= preview.getMaxParticles());
        if (frame % 50 == 0 && size > 0)
        {
            std::vector<int32_t> route;
            for (size_t i = 0; i < size_t(data[size_t(frame) % size] % 8); ++i)
                route.push_back(int32_t(data[(size_t(frame) + i) % size] % (kNodeCount + 2)) - 1);
            preview.setPath(route);
        }
    }
    for (size_t i = 0; i < obstacles.size(); ++i)
        if (!deleted[i])
            UI::deleteControl(obstacles[i]);
}

// Every effect from the section, run together; everything they made is gone afterwards.
void runSection(const iIni& ini, const RBS::String& section, const uint8_t* data, size_t size)
{
    Game::Terrain& terrain = *Game::Terrain::getInstance();
    cManualTime clock;
    SetStep timer(clock);
    Timer* const terrainTimer = terrain.getTimer();
    terrain.setTimer(&timer);
    const size_t firstNew = terrain.getChildren().size();
    auto* owner = UI::createControl<UI::cPicture>(&terrain);
    owner->setPicture("effects/debris.png");
    owner->show();
    owner->activate();
    auto* target = UI::createControl<UI::cControl>(&terrain);
    target->setPosition(Vector2(700, 300));
    std::vector<std::string> journal;
    auto* factory = new test::JournalObject(journal);
    factory->init();

    std::vector<Game::iFxObstacle*> obstacles;
    const auto keep = [&obstacles](Game::iFxObstacle* effect) {
        if (effect)
            obstacles.push_back(effect);
    };
    const auto fromSection = [&ini, &section](auto& effect) { effect.load(ini, section); };
    keep(started<Game::FxObstacleTake>(new Game::FxObstacleTake(owner, target), fromSection));
    keep(started<Game::FxObstacleProduct>(new Game::FxObstacleProduct(factory, owner), fromSection));
    keep(started<Game::FxObstacleCleanup>(new Game::FxObstacleCleanup(owner, owner), fromSection));
    keep(started<Game::FxObstacleLeaves>(new Game::FxObstacleLeaves(owner), fromSection));
    keep(started<Game::FxObstacleConjure>(new Game::FxObstacleConjure(owner, owner, area(), true), fromSection));
    started<Game::FxFlyingScore>(new Game::FxFlyingScore(&terrain, Vector2(100, 100), 25), nullptr);
    started<Game::FxFlyingShip>(new Game::FxFlyingShip(&terrain, Vector2(100, 100)), nullptr);
    const Game::ResourceList resources{1, 0, 2, 3};
    started<Game::FxResourceBatch>(new Game::FxResourceBatch(Vector2(100, 100), resources, 5, size % 2 == 0), nullptr);
    started<Game::FxWrongClick>(new Game::FxWrongClick(owner, Vector2(-3, -15)), nullptr);

    auto* preview = dynamic_cast<Game::FxPath*>(Game::Location::getInstance()->getRoutePreview());
    fuzz::check(preview != nullptr);
    Timer* const previewTimer = preview->getTimer();
    preview->setTimer(&timer);
    try
    {
        preview->load(ini, section);
    }
    catch (const Debug::Exception&)
    {}
    runFrames(timer, obstacles, data, size, *preview);
    preview->setPath({});
    preview->setTimer(previewTimer);

    const std::vector<UI::cControl*> made(terrain.getChildren().begin() + std::ptrdiff_t(firstNew),
                                          terrain.getChildren().end());
    for (UI::cControl* control : made)
        UI::deleteControl(control);
    UI::flushDeletedControls();
    terrain.setTimer(terrainTimer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    test::LevelHost& level = host();
    const iIni* ini = level.addFuzzIni(data, size);
    if (!ini)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* name : kFixedInis)
        level.resources.addIni(name, text);
    test::FakeLevel levelCounts;
    fuzz::check(fuzz::runFirstSections(
        level, *ini, kMaxSections, [&](const RBS::String& section, size_t) { runSection(*ini, section, data, size); }));
    fuzz::check(levelCounts.getFlyingShips() == 0);
    return 0;
}
