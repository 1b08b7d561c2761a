#pragma once

#include "engine/base/String.h"

#include <cstddef>
#include <vector>

class iXml;

namespace Game {

class Goal;

// The level's goals, owned, in the order of the goals element's child map.
class GoalList
{
public:
    GoalList() = default;
    // Deletes the goals.
    ~GoalList();
    GoalList(const GoalList&) = delete;
    GoalList& operator=(const GoalList&) = delete;

    // Every child of the goals element (null: none) through the goal factory, then every goal links
    // its next goal, found through the level's list (iLevel::getGoals): load the level's own list.
    // A goal that throws leaves the list as it was before the load.
    void load(const iXml* goalsElement);
    // Takes the goal (appended).
    void add(Goal* goal);
    // Deletes every goal; counts back to 0.
    void clear();

    // Each goal's update in order, then the active and completed counts.
    void update();

    // The first goal of exactly that name; null when none.
    Goal* findGoal(const RBS::String& name) const;
    const std::vector<Goal*>& getGoals() const { return m_goals; }
    size_t size() const { return m_goals.size(); }
    // As counted by the last update.
    size_t getActiveCount() const { return m_activeCount; }
    size_t getCompletedCount() const { return m_completedCount; }
    // Every goal completed (a list without goals too), by the last update's count.
    bool isAllCompleted() const { return m_completedCount >= m_goals.size(); }

    // A goal's line has shown its completion.
    void onGoalShown() { ++m_shownCount; }
    size_t getShownCount() const { return m_shownCount; }

private:
    std::vector<Goal*> m_goals;
    size_t m_activeCount = 0;
    size_t m_completedCount = 0;
    size_t m_shownCount = 0;
};

} // namespace Game
