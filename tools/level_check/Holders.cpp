/*
 * Lists the objects of the world that hand out an artifact or a skill, first the holders and then
 * the skill chargers. Each kind is picked out of the world by its type and printed one object a
 * line, with the road graph turning nodes into ids. Both kinds share the text of the take order.
 */
#include "tools/level_check/Holders.h"

#include "game/objects/Holder.h"
#include "game/objects/SkillCharger.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/NodeIds.h"
#include "tools/level_check/ObjectsOf.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// These two tables are handed to stateName together with an object's state, so their order has to
// follow the state values. The last two names are the same in both, the first two are not.
const char* const kHolderStates[] = {"hidden", "available", "ordered", "taking"};
const char* const kChargerStates[] = {"charging", "charged", "ordered", "taking"};

// The collected id is a bare number whose meaning hangs on the object's type: an artifact for the
// artifact type, a skill for every other type.
std::string givesText(const Game::Holder& holder)
{
    if (holder.getType() == OBJECT_TYPE_ARTIFACT)
        return "artifact " + nameOf(eArtifact(holder.getCollectedId()));
    return "skill " + nameOf(eSkill(holder.getCollectedId()));
}

std::string takeOrderText(const Game::PathGraph& graph, const Game::WorkParams& order)
{
    char time[32];
    // %g writes six significant digits at most, so even a value with an exponent fits the 32
    // characters.
    std::snprintf(time, sizeof(time), "%g", double(order.time));
    return "characters " + Game::charactersToString(order.characters).toUtf8() + " time " + time + " s take nodes " +
           nodeIds(graph, order.workNodes);
}

void printHolder(const Game::PathGraph& graph, const Game::Holder& holder)
{
    std::printf("  %-9s %-9s %s gives %s order %s locks %s", holder.getName().toUtf8().c_str(),
                stateName(kHolderStates, holder.getState()), holder.isVisible() ? "shown" : "hidden",
                givesText(holder).c_str(), takeOrderText(graph, holder.getTakeOrder()).c_str(),
                nodeIds(graph, holder.getLockNodes()).c_str());
    // The lock state is printed only when there are nodes to lock; with none, neither word would
    // mean anything.
    if (!holder.getLockNodes().empty())
        std::printf(" (%s)", holder.areNodesLocked() ? "locked" : "open");
    std::printf(" score %u inflictor %s\n", holder.getScore(),
                holder.getInflictorName().isEmpty() ? "none" : holder.getInflictorName().toUtf8().c_str());
}

void printCharger(const Game::PathGraph& graph, const Game::SkillCharger& charger)
{
    // The first number is what remains of the charge, so "2.00 of 10.00 s left" means that 8 s
    // have passed.
    std::printf("  %-9s %-8s %.2f of %.2f s left order %s score %u\n", charger.getName().toUtf8().c_str(),
                stateName(kChargerStates, charger.getState()), double(charger.getTimeLeft()),
                double(charger.getChargeTime()), takeOrderText(graph, charger.getTakeOrder()).c_str(),
                charger.getScore());
}

} // namespace

void printHolders(const Game::Location& world)
{
    const std::vector<const Game::Holder*> holders = objectsOf<Game::Holder>(world);
    // The heading is left out for an empty list, and the loop after it then prints nothing either.
    if (!holders.empty())
        std::printf("holders: %zu\n", holders.size());
    for (const Game::Holder* holder : holders)
        printHolder(world.getRoadGraph(), *holder);
    const std::vector<const Game::SkillCharger*> chargers = objectsOf<Game::SkillCharger>(world);
    if (!chargers.empty())
        std::printf("skill chargers: %zu\n", chargers.size());
    for (const Game::SkillCharger* charger : chargers)
        printCharger(world.getRoadGraph(), *charger);
}
