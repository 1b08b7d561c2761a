#pragma once

#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

#include <cstdint>

// The optional play-statistics report as the game sees it (implementation: the application's
// statistics); every call does nothing while statistics are off.
class iStatistics : public Singleton<iStatistics>
{
public:
    // Appends the skill to the open level's list of used skills.
    virtual void addUsedSkill(eSkill skill) = 0;
    // Keeps the largest number of queued orders reached in the open level.
    virtual void updateMaxChain(uint32_t count) = 0;
};
