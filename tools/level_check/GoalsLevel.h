/*
 * Gives goals a level to live in outside a running game. The goal list is real and can be searched
 * and switched by name, while score changes and scripts are dropped and the other queries give
 * fixed answers or the caller's own default.
 */
#pragma once

#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"

// A level that owns its goals and nothing more: time, score, scripts and medals stand still.
class GoalsLevel : public Game::iLevel
{
public:
    void changeFlyingShips(int) override {}
    int getFlyingShips() const override { return 0; }
    void addScore(uint32_t) override {}
    void addScoreAt(uint32_t, const Vector2&) override {}
    uint32_t getScore() const override { return 0; }
    // Ignores both names: a caller passing a default of 50 gets 50.
    uint32_t getScoring(const RBS::String&, const RBS::String&, uint32_t defaultValue) const override
    {
        return defaultValue;
    }
    void runScript(const RBS::String&) override {}
    // The result tells whether a goal has this name, not whether its state changed; an unknown
    // name changes nothing.
    bool setGoalActive(const RBS::String& name, bool active) override
    {
        Game::Goal* goal = m_goals.findGoal(name);
        if (goal)
            goal->setActive(active);
        return goal != nullptr;
    }
    Game::GoalList& getGoals() override { return m_goals; }
    float getElapsed() const override { return 0.0f; }
    float getMedalTime(eMedal) const override { return 0.0f; }
    eMedal getMedal() const override { return MEDAL_NONE; }
    uint32_t getMedalBonus() const override { return 0; }
    bool isFinished() const override { return false; }
    UI::cControl* getControl() override { return nullptr; }

protected:
    Game::GoalList m_goals;
};
