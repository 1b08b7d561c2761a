#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/world/Vocabulary.h"

#include <cstdint>

namespace UI {
class cControl;
}

namespace Game {

class GoalList;

// The level as the objects and effects reach it. Implemented by the level; while none exists
// callers skip what they would tell it.
class iLevel : public Singleton<iLevel>
{
public:
    // The scores of the objects and the level's bonuses.
    static constexpr const char* kScoringIni = "config/game/scoring.ini";
    // The level's shared settings: sounds, boosts and the like.
    static constexpr const char* kCommonIni = "config/game/common.ini";
    // The cheat that outlines the interface panels' areas.
    static constexpr const char* kInterfaceOutlineCheat = "DI";

    // The flying-ship effects now in flight keep the level from ending: each adds 1 when it starts
    // and takes 1 off when it ends.
    virtual void changeFlyingShips(int delta) = 0;
    virtual int getFlyingShips() const = 0;

    // Adds to the level's score; score_changed follows, also for 0.
    virtual void addScore(uint32_t amount) = 0;
    // addScore, and a flying score at the level position when the amount is not 0.
    virtual void addScoreAt(uint32_t amount, const Vector2& position) = 0;
    virtual uint32_t getScore() const = 0;
    // The key of the scoring file's section as an unsigned number; the default when empty or absent.
    virtual uint32_t getScoring(const RBS::String& section, const RBS::String& key, uint32_t defaultValue) const = 0;
    // Runs a level script at once, line by line.
    virtual void runScript(const RBS::String& script) = 0;
    // Sets or clears the active flag of the goal of that name; false when the level has none.
    virtual bool setGoalActive(const RBS::String& name, bool active) = 0;

    // The level's goals (owned by the level): findGoal, the counts, the shown completions.
    virtual GoalList& getGoals() = 0;
    // Level time so far, seconds.
    virtual float getElapsed() const = 0;
    // The params' time of the medal (gold, silver, bronze), seconds; 0 when absent.
    virtual float getMedalTime(eMedal medal) const = 0;
    // The medal of the won level; none before.
    virtual eMedal getMedal() const = 0;
    // The score the medal adds.
    virtual uint32_t getMedalBonus() const = 0;
    // Won or lost: goals and time stand still.
    virtual bool isFinished() const = 0;
    // The level's control: the parent of the tutorial window, its markers and the contextual hints.
    virtual UI::cControl* getControl() = 0;
};

// The level's control; null while there is no level.
inline UI::cControl* levelControl()
{
    iLevel* level = iLevel::getInstance();
    return level ? level->getControl() : nullptr;
}

} // namespace Game
