#pragma once

#include "engine/base/String.h"

#include <functional>
#include <map>
#include <vector>

class iXml;

namespace Game {

class Goal;

// The goal kinds by type name (case-sensitive); one registry, filled at start-up.
class GoalFactory
{
public:
    // Makes a new goal of its kind from the element; the caller owns it.
    using Creator = std::function<Goal*(const iXml& node)>;

    static GoalFactory& instance();

    // A second creator of a name replaces the first.
    void registerCreator(const RBS::String& type, Creator creator);
    // The goal of the element's "type"; Debug::Exception without a type or for an unknown one.
    Goal* create(const iXml& node) const;
    // The registered type names, in name order.
    std::vector<RBS::String> getTypes() const;

private:
    GoalFactory() = default;

    std::map<RBS::String, Creator> m_creators;
};

// Registers the six kinds: artifact, clean, resource, skill, upgrade, ruin.
void registerGoalTypes();

} // namespace Game
