#pragma once

#include "engine/base/Vector2.h"

#include <cstddef>

namespace Game {
class Location;
class Object;
} // namespace Game

// Prints the event and trigger the level's custom scene listens for, and whether the trigger names
// an object of the world; nothing on a level without a scene.
void printScene(const Game::Location& world);

// While a command's run steps the world, the level's custom scene as it plays: at each look (once
// a frame) its trigger hidden or shown again, each change of the flying ships (the level's
// count and the effects under the terrain) and the terrain leaving its aligned place (with its
// offset) and coming back; each line names the frame. The scene's ships are obstacles: their
// clearing and restoring are bus events.
class SceneWatch
{
public:
    SceneWatch(const Game::Location& world, const unsigned& frame);

    void look();

private:
    void lookAtTrigger();
    void lookAtFlyingShips();
    void lookAtTerrain();

    const Game::Location& m_world;
    const unsigned& m_frame;
    const Game::Object* m_trigger = nullptr;
    bool m_triggerVisible = false;
    int m_flyingShips = 0;
    size_t m_flyingShipEffects = 0;
    Vector2 m_alignedPlace;
    bool m_terrainOff = false;
};
