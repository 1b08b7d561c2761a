/*
 * Loads the goals into a throwaway level and prints them by walking the loaded list and the XML
 * children side by side. A load error is caught only to add the place in the level file and is
 * then thrown on.
 */
#include "tools/level_check/Goals.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "game/interface/Goal.h"
#include "tools/level_check/GoalsLevel.h"

#include <cstdio>

void printGoals(const iXml& level, const RBS::String& levelFile)
{
    const iXml* element = level.getChild("goals");
    GoalsLevel listing;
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
    // Without a goals element there are no children to walk, so the count is the whole listing.
    if (!element)
        return;
    // The goals stand in the child map's order.
    size_t index = 0;
    for (const auto& [tag, child] : element->getChildMap())
    {
        // The pairing relies on the load making one goal for each child in map order. The index
        // has moved on by the time it is printed, so the first goal shows as 1.
        const Game::Goal& goal = *goals[index++];
        std::printf("  %zu %-8s \"%s\" %s: \"%s\" / \"%s\"\n", index, child->getAttributeValue("type").toUtf8().c_str(),
                    goal.getName().toUtf8().c_str(), goal.isActive() ? "active" : "inactive",
                    goal.getText(true).toUtf8().c_str(), goal.getText(false).toUtf8().c_str());
    }
}
