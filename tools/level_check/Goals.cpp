#include "tools/level_check/Goals.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalList.h"
#include "game/world/iLevel.h"

#include <cstdio>

namespace {

// The level as the listing needs it: it owns the goals; time, score and medals stand still.
class ListingLevel : public Game::iLevel
{
public:
    void changeFlyingShips(int) override {}
    int getFlyingShips() const override { return 0; }
    void addScore(uint32_t) override {}
    void addScoreAt(uint32_t, const Vector2&) override {}
    uint32_t getScore() const override { return 0; }
    uint32_t getScoring(const RBS::String&, const RBS::String&, uint32_t defaultValue) const override
    {
        return defaultValue;
    }
    void runScript(const RBS::String&) override {}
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

private:
    Game::GoalList m_goals;
};

} // namespace

void printGoals(const iXml& level, const RBS::String& levelFile)
{
    const iXml* element = level.getChild("goals");
    ListingLevel listing;
    try
    {
        listing.getGoals().load(element);
    }
    catch (const Debug::Exception& error)
    {
        throw Debug::Exception(
            RBS::format("%1%\n(%2%, goals at line %3%)", error.getMessage(), levelFile, element->getLine()));
    }
    const std::vector<Game::Goal*>& goals = listing.getGoals().getGoals();
    std::printf("goals: %zu\n", goals.size());
    if (!element)
        return;
    // The goals stand in the child map's order.
    size_t index = 0;
    for (const auto& [tag, child] : element->getChildMap())
    {
        const Game::Goal& goal = *goals[index++];
        std::printf("  %zu %-8s \"%s\" %s: \"%s\" / \"%s\"\n", index, child->getAttributeValue("type").toUtf8().c_str(),
                    goal.getName().toUtf8().c_str(), goal.isActive() ? "active" : "inactive",
                    goal.getText(true).toUtf8().c_str(), goal.getText(false).toUtf8().c_str());
    }
}
