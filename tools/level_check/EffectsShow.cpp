/*
 * Plays a set of effects together on the level's terrain and prints when each was over, when it
 * had left the control tree and how many particles it had at most. startEffects makes them and
 * wraps each in an sShown; showEffects puts a fixed-step timer on the terrain and the route
 * preview, updates the whole tree once a frame and then polls the wrappers. The terrain's child
 * list links the two ends: whatever was added to it during the show is deleted afterwards, before
 * the previous timers return.
 */
#include "tools/level_check/EffectsShow.h"

#include "engine/base/Exception.h"
#include "engine/base/ManualTime.h"
#include "engine/base/Polygon.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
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
#include "game/objects/Object.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/Terrain.h"
#include "tools/level_check/EffectRun.h"
#include "tools/level_check/FixedStep.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kObstacleIni = "config/game/effects/obstacle.ini";
const char* const kOwnerPicture = "effects/debris.png";
constexpr unsigned kMostShowFrames = 600;
constexpr uint32_t kScore = 150;

// One shown effect: how to tell it is over, where it lives and how many particles it has now. The
// effect's pointers are read only while it is not gone; it is told among its parent's children by
// its creation number, since an effect that deleted itself may leave its address to another.
struct sShown
{
    std::string name;
    UI::cControl* control = nullptr;
    UI::cControl* parent = nullptr;
    Game::iFxObstacle* obstacle = nullptr;
    std::function<uint32_t()> live;
    uint64_t number = 0;
    // Both frames stay -1 until the event is seen, which is printed as "-".
    int overFrame = -1;
    int goneFrame = -1;
    uint32_t peak = 0;

    bool isGone() const
    {
        const auto& children = parent->getChildren();
        return std::none_of(children.begin(), children.end(),
                            [this](const UI::cControl* child) { return child->getCreationNumber() == number; });
    }
};

// A live stand-in owner's picture on the terrain at the place.
UI::cPicture* standIn(UI::cControl& terrain, const Vector2& at)
{
    auto* picture = UI::createControl<UI::cPicture>(&terrain);
    picture->setPicture(kOwnerPicture);
    picture->setPosition(at);
    picture->setDepth(kEffectDepth);
    picture->show();
    picture->activate();
    return picture;
}

// The half size (40,30) gives a box of 80 by 60 about the origin, its corners listed in order
// round the edge.
Polygon box(const Vector2& halfSize)
{
    Polygon area;
    for (const Vector2& corner : {Vector2(-halfSize.x, -halfSize.y), Vector2(halfSize.x, -halfSize.y), halfSize,
                                  Vector2(-halfSize.x, halfSize.y)})
        area.addPoint(corner);
    return area;
}

// The effect is stored both as a control and through its obstacle interface, which is what lets
// the loop ask isOver. Parent and creation number are taken now, while the effect surely exists.
template <class Effect>
sShown obstacleEffect(const char* name, Effect* effect, const iIni& ini, const char* section,
                      std::function<uint32_t()> live)
{
    effect->load(ini, section);
    sShown shown{name, effect, effect->getParent(), effect, std::move(live), effect->getCreationNumber()};
    return shown;
}

// With no obstacle interface such an effect never gets an over frame and the loop does not delete
// it; it has to leave the tree by itself or wait for the final cleanup. Its particle peak stays 0.
sShown plainEffect(const char* name, UI::cControl* effect)
{
    return sShown{name, effect, effect->getParent(), nullptr, [] { return 0u; }, effect->getCreationNumber()};
}

// The effects, made at their places.
std::vector<sShown> startEffects(Game::Location& world, UI::cControl& terrain, const Vector2& from, const Vector2& to)
{
    const iIni& ini = *iResourceManager::getInstance()->getIni(kObstacleIni);
    std::vector<sShown> shown;
    // This one picture serves as owner for the take, the collapse, the leaves, both conjures and
    // the wrong-click mark.
    UI::cPicture* owner = standIn(terrain, from);
    auto* target = UI::createControl<UI::cControl>(&terrain);
    target->setPosition(to);
    auto* take = new Game::FxObstacleTake(owner, target);
    take->init();
    // The trail may be absent, which counts as no particles.
    shown.push_back(obstacleEffect("take", take, ini, "TAKE",
                                   [take] { return take->getTrail() ? take->getTrail()->getLiveCount() : 0u; }));
    // The product effect is made with one of the level's own objects, so a level without objects
    // shows the rest and leaves this one out.
    if (!world.getObjects().empty())
    {
        auto* product = new Game::FxObstacleProduct(world.getObjects().front(), standIn(terrain, to));
        product->init();
        shown.push_back(obstacleEffect("product", product, ini, "PRODUCT", [product] {
            return product->getTrail() ? product->getTrail()->getLiveCount() : 0u;
        }));
    }
    auto* collapse = UI::createControl<Game::FxObstacleCleanup>(owner, owner);
    shown.push_back(obstacleEffect("collapse", collapse, ini, "COLLAPSE", [] { return 0u; }));
    auto* leaves = UI::createControl<Game::FxObstacleLeaves>(owner);
    shown.push_back(
        obstacleEffect("leaves", leaves, ini, "LEAVES", [leaves] { return leaves->getParticles()->getLiveCount(); }));
    for (const char* section : {"CONJURE_SHOW", "CONJURE_HIDE"})
    {
        auto* conjure = UI::createControl<Game::FxObstacleConjure>(owner, owner, box(Vector2(40, 30)),
                                                                   std::string(section) == "CONJURE_SHOW");
        shown.push_back(obstacleEffect(
            section == std::string("CONJURE_SHOW") ? "conjure show" : "conjure hide", conjure, ini, section,
            [conjure] { return conjure->getParticles() ? conjure->getParticles()->getLiveCount() : 0u; }));
    }
    shown.push_back(plainEffect("score", UI::createControl<Game::FxFlyingScore>(&terrain, from, kScore)));
    shown.push_back(plainEffect("ship", UI::createControl<Game::FxFlyingShip>(&terrain, from)));
    auto* batch = new Game::FxResourceBatch(to, Game::ResourceList{3, 2, 0, 5}, int(kScore), true);
    batch->init();
    shown.push_back(plainEffect("batch", batch));
    shown.push_back(plainEffect("mark", UI::createControl<Game::FxWrongClick>(owner, Vector2(-3, -15))));
    return shown;
}

void printLife(const sShown& shown)
{
    const auto frameText = [](int frame) { return frame < 0 ? std::string("-") : std::to_string(frame); };
    std::printf("  %-13s over %5s  gone %5s  peak %3u particles\n", shown.name.c_str(),
                frameText(shown.overFrame).c_str(), frameText(shown.goneFrame).c_str(), shown.peak);
}

} // namespace

void showEffects(Game::Location& world, unsigned frames, const std::function<void()>& midLife)
{
    Game::PathGraph& roads = world.getRoadGraph();
    // Two nodes are the least that give distinct first and last indices, 0 and count - 1.
    if (roads.getNodeCount() < 2)
        throw Debug::Exception("The level has fewer than two road nodes to show the effects between.");
    const int32_t last = int32_t(roads.getNodeCount()) - 1;
    const Vector2 from = roads.getNodePosition(0);
    const Vector2 to = roads.getNodePosition(last);
    const std::vector<int32_t> route = roads.getRoute(0, last, true);
    std::printf("effects between road nodes 0 (%g,%g) and %d (%g,%g), a route of %zu nodes\n", double(from.x),
                double(from.y), last, double(to.x), double(to.y), route.size());

    // Nothing here advances this clock; the steps get their length from FixedStep.
    cManualTime clock;
    FixedStep timer(clock);
    UI::cControl& terrain = *world.getTerrain();
    // Kept for the end: `timer` is a local, so the terrain must not be left pointing at it.
    Timer* const terrainTimer = terrain.getTimer();
    terrain.setTimer(&timer);
    // Children from this index on count as made by the show. That holds as long as new ones are
    // appended and none of the earlier ones leaves during the run.
    const size_t firstNew = terrain.getChildren().size();
    std::vector<sShown> shown = startEffects(world, terrain, from, to);
    // Null when the world's preview is absent or of another type; every later use is guarded by
    // that.
    auto* preview = dynamic_cast<Game::FxPath*>(world.getRoutePreview());
    Timer* const previewTimer = preview ? preview->getTimer() : nullptr;
    if (preview)
    {
        preview->setTimer(&timer);
        preview->setPath(route);
    }

    const unsigned limit = frames > 0 ? frames : kMostShowFrames;
    // With 100 frames asked for, the callback comes at 50. Without a count the length is not known
    // beforehand, so it comes at frame 30, half a second in.
    const unsigned half = frames > 0 ? frames / 2 : 30;
    uint32_t previewPeak = 0;
    int previewEnd = -1;
    for (unsigned frame = 1; frame <= limit; ++frame)
    {
        UI::updateAll([](UI::cControl* control) { control->update(); });
        bool running = false;
        for (sShown& effect : shown)
        {
            if (effect.goneFrame >= 0)
                continue;
            // Has to come before live() and isOver(), which read the effect: the update pass may
            // just have deleted it.
            if (effect.isGone())
            {
                effect.goneFrame = int(frame);
                continue;
            }
            running = true;
            effect.peak = std::max(effect.peak, effect.live());
            // The overFrame test keeps the deletion to a single time. Since the gone check has
            // already passed in this frame, an effect over at frame 90 is noted as gone at 91 at
            // the earliest.
            if (effect.obstacle && effect.overFrame < 0 && effect.obstacle->isOver())
            {
                // The owner's finished handler deletes the effect.
                effect.overFrame = int(frame);
                UI::deleteControl(effect.control);
            }
        }
        if (preview)
        {
            previewPeak = std::max(previewPeak, preview->getLiveCount());
            // No live dots alone would not do, because the preview can be empty while it is still
            // laying the path. Only the first such frame is kept.
            if (previewEnd < 0 && !preview->isLaying() && preview->getLiveCount() == 0)
                previewEnd = int(frame);
            running = running || previewEnd < 0;
        }
        if (frame == half && midLife)
            midLife();
        // A given frame count is run in full even when every effect has gone, so the frame for the
        // callback is still reached.
        if (!running && frames == 0)
            break;
    }
    for (const sShown& effect : shown)
        printLife(effect);
    if (preview)
        std::printf("  %-13s ended %4s  peak %3u dots\n", "route",
                    previewEnd < 0 ? "-" : std::to_string(previewEnd).c_str(), previewPeak);

    // Everything the show made goes before its timer does.
    const std::vector<UI::cControl*> made(terrain.getChildren().begin() + std::ptrdiff_t(firstNew),
                                          terrain.getChildren().end());
    // The loop walks a copy, since deleting a control may change the terrain's child list.
    for (UI::cControl* control : made)
        UI::deleteControl(control);
    // Carried out before the timers are put back and before `timer` goes out of scope.
    UI::flushDeletedControls();
    if (preview)
    {
        // The preview belongs to the world and stays, so it is emptied and given its own timer
        // again instead of being deleted.
        preview->setPath({});
        preview->setTimer(previewTimer);
    }
    terrain.setTimer(terrainTimer);
}
