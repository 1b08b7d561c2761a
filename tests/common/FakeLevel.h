#pragma once

#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

// The level's counts, kept as they are told; scores added at a place go to `scoredAt` ("20 at 200,160"),
// scripts to `scripts` and then to `onScript` when set; scorings come from `scorings` ("SECTION/key");
// goals set active are those of `goals` or, when it has none of the name, the names in `goalsActive`;
// elapsed, medal times, medal, bonus, finished and the control are as set.
class FakeLevel : public Game::iLevel
{
public:
    void changeFlyingShips(int delta) override { flyingShips += delta; }
    int getFlyingShips() const override { return flyingShips; }

    void addScore(uint32_t amount) override { score += amount; }
    void addScoreAt(uint32_t amount, const Vector2& position) override
    {
        addScore(amount);
        scoredAt.push_back(std::to_string(amount) + " at " + std::to_string(int(position.x)) + "," +
                           std::to_string(int(position.y)));
    }
    uint32_t getScore() const override { return score; }
    uint32_t getScoring(const RBS::String& section, const RBS::String& key, uint32_t defaultValue) const override
    {
        const auto found = scorings.find((section + "/" + key).toUtf8());
        return found == scorings.end() ? defaultValue : found->second;
    }
    void runScript(const RBS::String& script) override
    {
        scripts.push_back(script.toUtf8());
        if (onScript)
            onScript(script);
    }
    bool setGoalActive(const RBS::String& name, bool active) override
    {
        if (Game::Goal* goal = goals.findGoal(name))
        {
            goal->setActive(active);
            return true;
        }
        const auto found = goalsActive.find(name.toUtf8());
        if (found == goalsActive.end())
            return false;
        found->second = active;
        return true;
    }

    Game::GoalList& getGoals() override { return goals; }
    float getElapsed() const override { return elapsed; }
    float getMedalTime(eMedal which) const override { return which < MEDAL_NONE ? medalTimes[which] : 0.0f; }
    eMedal getMedal() const override { return medal; }
    uint32_t getMedalBonus() const override { return medalBonus; }
    bool isFinished() const override { return finished; }
    UI::cControl* getControl() override { return control; }

    int flyingShips = 0;
    uint32_t score = 0;
    std::vector<std::string> scoredAt;
    std::map<std::string, uint32_t> scorings;
    std::vector<std::string> scripts;
    std::function<void(const RBS::String&)> onScript;
    std::map<std::string, bool> goalsActive;
    Game::GoalList goals;
    float elapsed = 0.0f;
    std::array<float, 3> medalTimes{}; // gold, silver, bronze
    eMedal medal = MEDAL_NONE;
    uint32_t medalBonus = 0;
    bool finished = false;
    UI::cControl* control = nullptr;
};

} // namespace test
