/*
 * Filters the world's objects by class into a sorted list of borrowed pointers, valid while the
 * objects live.
 */
#pragma once

#include "game/objects/Object.h"
#include "game/world/Location.h"

#include <algorithm>
#include <vector>

// The world's objects of the kind, in creation order.
template <class Kind>
std::vector<const Kind*> objectsOf(const Game::Location& world)
{
    std::vector<const Kind*> found;
    // The cast also accepts classes derived from Kind and drops everything else.
    for (const Game::Object* object : world.getObjects())
        if (const auto* kind = dynamic_cast<const Kind*>(object))
            found.push_back(kind);
    std::sort(found.begin(), found.end(),
              [](const Kind* a, const Kind* b) { return a->getCreationNumber() < b->getCreationNumber(); });
    return found;
}
