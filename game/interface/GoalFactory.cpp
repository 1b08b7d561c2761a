/*
 * Maps the "type" attribute of a goal element to a function that makes the matching goal.
 * registerGoalTypes has to run before the first create, since until then each type is unknown.
 */
#include "game/interface/GoalFactory.h"

#include "engine/base/Exception.h"
#include "engine/base/iXml.h"
#include "game/interface/GoalKinds.h"

#include <utility>

namespace Game {

GoalFactory& GoalFactory::instance()
{
    // Built at the first call, so registration does not depend on the order in which static
    // objects start.
    static GoalFactory registry;
    return registry;
}

void GoalFactory::registerCreator(const RBS::String& type, Creator creator) { m_creators[type] = std::move(creator); }

Goal* GoalFactory::create(const iXml& node) const
{
    // Only a missing attribute fails here; an empty type goes on to the lookup and fails there if
    // not registered.
    if (!node.hasAttribute("type"))
        throw Debug::Exception("Can't read a goal type.");
    const RBS::String& type = node.getAttributeValue("type");
    const auto found = m_creators.find(type);
    if (found == m_creators.end())
        throw Debug::Exception("Can't create goal with type = '" + type + "'");
    return found->second(node);
}

std::vector<RBS::String> GoalFactory::getTypes() const
{
    std::vector<RBS::String> types;
    for (const auto& entry : m_creators)
        types.push_back(entry.first);
    return types;
}

namespace {

template <class Kind>
void registerKind(const char* type)
{
    // Each instantiation gives its own captureless creator, so nothing has to outlive the
    // registration.
    GoalFactory::instance().registerCreator(type, [](const iXml& node) -> Goal* { return new Kind(node); });
}

} // namespace

void registerGoalTypes()
{
    registerKind<GoalArtifact>("artifact");
    registerKind<GoalClean>("clean");
    registerKind<GoalResource>("resource");
    registerKind<GoalSkill>("skill");
    registerKind<GoalUpgrade>("upgrade");
    registerKind<GoalRuin>("ruin");
}

} // namespace Game
