#pragma once

#include "game/world/iLevelLoop.h"

namespace Game {

// The level's exits through the level loop; nothing while there is no loop.
inline void restartCurrentLevel()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->restartLevel();
}

inline void leaveLevelToMap()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->exitToMap();
}

inline void leaveLevelToMenu()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->exitToMenu();
}

} // namespace Game
