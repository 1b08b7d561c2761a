/*
 * Builds the goals of a level from their XML element, owns them and counts their states. load
 * creates the goals first and links them in a second pass, and clear or the destructor deletes
 * them. The counts are refreshed only by update, so the getters return the state of the last one.
 */
#include "game/interface/GoalList.h"

#include "engine/base/iXml.h"
#include "game/interface/Goal.h"
#include "game/interface/GoalFactory.h"

namespace Game {

GoalList::~GoalList() { clear(); }

void GoalList::load(const iXml* goalsElement)
{
    if (!goalsElement)
        return;
    const size_t before = m_goals.size();
    try
    {
        for (const auto& [tag, child] : goalsElement->getChildMap())
            add(GoalFactory::instance().create(*child));
        // Linking waits until the new goals are all in the list, because a goal may name one that
        // stands after it.
        for (size_t i = before; i < m_goals.size(); ++i)
            m_goals[i]->linkNextGoal();
    }
    catch (...)
    {
        while (m_goals.size() > before)
        {
            delete m_goals.back();
            m_goals.pop_back();
        }
        throw;
    }
}

void GoalList::add(Goal* goal)
{
    try
    {
        m_goals.push_back(goal);
    }
    catch (...)
    {
        delete goal;
        throw;
    }
}

void GoalList::clear()
{
    // The member list is emptied before the first delete, so a goal's destructor that reaches this
    // list finds it empty and no dangling pointers.
    std::vector<Goal*> goals;
    goals.swap(m_goals);
    for (Goal* goal : goals)
        delete goal;
    m_activeCount = 0;
    m_completedCount = 0;
    m_shownCount = 0;
}

void GoalList::update()
{
    m_activeCount = 0;
    m_completedCount = 0;
    for (Goal* goal : m_goals)
    {
        goal->update();
        m_activeCount += goal->isActive() ? 1 : 0;
        m_completedCount += goal->isCompleted() ? 1 : 0;
    }
}

Goal* GoalList::findGoal(const RBS::String& name) const
{
    for (Goal* goal : m_goals)
        if (goal->getName() == name)
            return goal;
    return nullptr;
}

} // namespace Game
