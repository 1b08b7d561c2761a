#pragma once

#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

// The player's trophies as the game sees them (implementation: the application's trophy manager).
class iTrophyManager : public Singleton<iTrophyManager>
{
public:
    // Earns the trophy unless it is earned already.
    virtual void award(eTrophy trophy) = 0;
    // Counts actions towards the trophy; it is awarded when its count is reached.
    virtual void addProgress(eTrophy trophy, int amount) = 0;
};
