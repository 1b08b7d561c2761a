/*
 * Gives the base panel a new delegate that restarts the level.
 */
#include "game/interface/RestartTutorialPanel.h"

#include "game/world/iLevelLoop.h"

namespace Game {

iDelegate0<void>* RestartTutorialPanel::makeConfirmedAction()
{
    return new StaticDelegate0<void>(&restartCurrentLevel);
}

} // namespace Game
