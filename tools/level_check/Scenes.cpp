/*
 * Reports the custom scene of a level: once what it listens for, then what it changes while the
 * world is stepped. The watch keeps the last known state of the trigger, the flying ships and the
 * terrain's position, and each look compares the present state with it. A line is printed on a
 * difference, and the new state becomes the one to compare with.
 */
#include "tools/level_check/Scenes.h"

#include "game/effects/FxFlyingShip.h"
#include "game/objects/Object.h"
#include "game/world/CustomScenes.h"
#include "game/world/Location.h"
#include "game/world/Terrain.h"
#include "game/world/iLevel.h"
#include "tools/level_check/EnumName.h"

#include <algorithm>
#include <cstdio>

namespace {

int levelFlyingShips()
{
    const Game::iLevel* level = Game::iLevel::getInstance();
    return level ? level->getFlyingShips() : 0;
}

// Looks at the terrain's direct children and not at controls nested deeper.
size_t flyingShipEffects(const Game::Terrain& terrain)
{
    const auto& children = terrain.getChildren();
    return size_t(std::count_if(children.begin(), children.end(), [](const UI::cControl* child) {
        return dynamic_cast<const Game::FxFlyingShip*>(child) != nullptr;
    }));
}

// Null both when there is no custom scene object and when that object has no trigger, so callers
// need one test.
const RBS::String* sceneTrigger()
{
    const Game::CustomScenes* scenes = Game::CustomScenes::getInstance();
    return scenes ? scenes->getTrigger() : nullptr;
}

} // namespace

void printScene(const Game::Location& world)
{
    const RBS::String* trigger = sceneTrigger();
    if (!trigger)
        return;
    // The instance can be used unchecked here, because sceneTrigger() got the trigger from it.
    std::printf("custom scene: on %s of \"%s\"%s\n",
                nameOf(Game::CustomScenes::getInstance()->getTriggerEvent()).c_str(), trigger->toUtf8().c_str(),
                world.findObject(*trigger) ? "" : ", which names no object");
}

// The state at construction is the baseline, so what is already shown, counted or placed is not
// reported. The world and the frame counter are held by reference and must outlive the watch; the
// caller advances the counter. The world must have a terrain.
SceneWatch::SceneWatch(const Game::Location& world, const unsigned& frame)
    : m_world(world),
      m_frame(frame),
      m_flyingShips(levelFlyingShips()),
      m_flyingShipEffects(flyingShipEffects(*world.getTerrain())),
      m_alignedPlace(world.getTerrain()->getPosition())
{
    const RBS::String* trigger = sceneTrigger();
    m_trigger = trigger ? world.findObject(*trigger) : nullptr;
    m_triggerVisible = m_trigger && m_trigger->isVisible();
}

void SceneWatch::look()
{
    lookAtTrigger();
    lookAtFlyingShips();
    lookAtTerrain();
}

void SceneWatch::lookAtTrigger()
{
    if (!m_trigger || m_trigger->isVisible() == m_triggerVisible)
        return;
    // The two values differ at this point, so flipping the flag brings it up to date.
    m_triggerVisible = !m_triggerVisible;
    std::printf("  frame %u trigger \"%s\" %s\n", m_frame, m_trigger->getName().toUtf8().c_str(),
                m_triggerVisible ? "shown" : "hidden");
}

void SceneWatch::lookAtFlyingShips()
{
    const int ships = levelFlyingShips();
    const size_t effects = flyingShipEffects(*m_world.getTerrain());
    // A change in either number prints both.
    if (ships == m_flyingShips && effects == m_flyingShipEffects)
        return;
    m_flyingShips = ships;
    m_flyingShipEffects = effects;
    std::printf("  frame %u flying ships %d, effects %zu\n", m_frame, ships, effects);
}

void SceneWatch::lookAtTerrain()
{
    const Vector2 offset = m_world.getTerrain()->getPosition() - m_alignedPlace;
    // Prints on leaving or regaining the place, not on each move: an offset going from 3,0 to -2,1
    // adds no line.
    const bool off = offset.x != 0.0f || offset.y != 0.0f;
    if (off == m_terrainOff)
        return;
    m_terrainOff = off;
    if (off)
        std::printf("  frame %u terrain off its place by %g,%g\n", m_frame, double(offset.x), double(offset.y));
    else
        std::printf("  frame %u terrain back on its place\n", m_frame);
}
