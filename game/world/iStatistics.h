#pragma once

#include "engine/base/Singleton.h"
#include "game/world/Vocabulary.h"

#include <cstdint>

// The optional play-statistics report as the game sees it (implementation: the application's
// statistics); every call does nothing while statistics are off.
class iStatistics : public Singleton<iStatistics>
{
public:
    // Opens the record of a level that starts.
    virtual void startLevel() = 0;
    // Appends the skill to the open level's list of used skills.
    virtual void addUsedSkill(eSkill skill) = 0;
    // Keeps the largest number of queued orders reached in the open level.
    virtual void updateMaxChain(uint32_t count) = 0;
    // Closes the open record with a line of the report: the level's time limit and the time the
    // player used, in seconds, whether the level was left before its end, whether it was won, the
    // medal and the score. Without an open record it writes nothing.
    virtual void writeLevelResult(float levelTime, float playerTime, bool exited, bool won, eMedal medal,
                                  int score) = 0;
};
