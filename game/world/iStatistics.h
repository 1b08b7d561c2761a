#pragma once

#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

// The optional play-statistics report as the game sees it (implementation: the application's
// statistics); every call does nothing while statistics are off.
class iStatistics : public Singleton<iStatistics>
{
public:
    // Appends the skill to the open level's list of used skills.
    virtual void addUsedSkill(eSkill skill) = 0;
};
