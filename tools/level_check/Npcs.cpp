/*
 * Writes a text report of the characters standing by the road to standard output. The entry point
 * collects one sorted list per kind and hands each, with the road graph, to a shared template that
 * prints a heading and calls that kind's printer. The printers only read the world; small helpers
 * first turn orders, locks and trades into strings. Camps are gone through twice, once for a line
 * each and once along their links to the next camp.
 */
#include "tools/level_check/Npcs.h"

#include "game/objects/CycloclopeActor.h"
#include "game/objects/Ghost.h"
#include "game/objects/NpcCycloclope.h"
#include "game/objects/NpcTrader.h"
#include "game/objects/NpcWizard.h"
#include "game/world/Location.h"
#include "game/world/ParamList.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/NodeIds.h"
#include "tools/level_check/ObjectsOf.h"
#include "tools/level_check/Quoted.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kGhostStates[] = {"present", "gone"};
const char* const kWizardStates[] = {"waiting", "ordered", "talking", "conjuring", "gone"};
const char* const kCampStates[] = {"locked", "waiting", "ordered", "talking", "cleared"};

// The lock nodes and whether they are locked now.
std::string locksText(const Game::PathGraph& graph, const Game::Workplace& workplace)
{
    const std::string nodes = nodeIds(graph, workplace.getLockNodes());
    // An empty list already reads "none", and a lock state would say nothing about it. With nodes
    // 4 and 7 the result is "4,7 (locked)" or "4,7 (open)".
    if (workplace.getLockNodes().empty())
        return nodes;
    return nodes + (workplace.areNodesLocked() ? " (locked)" : " (open)");
}

std::string orderText(const Game::PathGraph& graph, const Game::WorkParams& order)
{
    char time[32];
    // %g keeps the time short, 2.5 as "2.5" and 3 as "3", where std::to_string would add six
    // decimals. Its longest output fits well within 32 characters.
    std::snprintf(time, sizeof(time), "%g", double(order.time));
    return "characters " + Game::charactersToString(order.characters).toUtf8() + " cost " +
           Game::resourcesToString(order.cost).toUtf8() + " time " + time + " s nodes " +
           nodeIds(graph, order.workNodes);
}

// The one resource of the list with its count, "none" when it holds none.
std::string tradeSide(const Game::ResourceList& resources)
{
    // The index doubles as the eResource value. The first count other than zero ends the search,
    // so a list holding several resources shows just the lowest numbered one.
    for (size_t resource = 0; resource < resources.size(); ++resource)
        if (resources[resource] != 0)
            return nameOf(eResource(resource)) + " " + std::to_string(resources[resource]);
    return "none";
}

void printGhost(const Game::PathGraph& graph, const Game::Ghost& ghost)
{
    // The UTF-8 strings are temporaries that live until the end of the whole statement, so their
    // c_str() pointers hold for the call. Taking such a pointer into a variable beforehand would
    // leave it dangling.
    std::printf("  %-9s %s inflictor %s locks %s\n", ghost.getName().toUtf8().c_str(),
                stateName(kGhostStates, ghost.getState()),
                inflictorText(ghost.getInflictorName(), ghost.getInflictorLevel()).c_str(),
                locksText(graph, ghost).c_str());
}

void printTrader(const Game::PathGraph& graph, const Game::NpcTrader& trader)
{
    const Game::WorkParams& order = trader.getTradeOrder();
    // May be null, in which case an empty name is passed on below. The level comes from the trader
    // itself and needs no inflictor object.
    const Game::Object* inflictor = trader.getInflictor();
    std::printf("  %-9s %s needs %s gives %s order %s score %u inflictor %s voice %s\n",
                trader.getName().toUtf8().c_str(), trader.isVisible() ? "shown" : "hidden",
                tradeSide(order.cost).c_str(), tradeSide(order.gives).c_str(), orderText(graph, order).c_str(),
                trader.getScore(),
                inflictorText(inflictor ? inflictor->getName() : RBS::String(), trader.getInflictorLevel()).c_str(),
                nameOf(trader.getQueueChannel()).c_str());
}

void printWizard(const Game::PathGraph& graph, const Game::NpcWizard& wizard)
{
    // The line is put together by several calls because the number of targets varies; only the
    // last call ends it with a newline.
    std::printf("  %-9s %s needs %s conjures %g s on", wizard.getName().toUtf8().c_str(),
                stateName(kWizardStates, wizard.getState()), orderText(graph, wizard.getTalkOrder()).c_str(),
                double(wizard.getConjureTime()));
    for (const RBS::String& target : wizard.getTargets())
        std::printf(" %s", target.toUtf8().c_str());
    std::printf(" goal %s score %u\n", wizard.getGoalName().isEmpty() ? "none" : wizard.getGoalName().toUtf8().c_str(),
                wizard.getScore());
}

// A payment with its visit, or the obstacle the camp waits for.
std::string requestText(const Game::PathGraph& graph, const Game::NpcCycloclope& camp)
{
    // A named obstacle takes the place of the payment, so the talk order isn't printed for such a
    // camp.
    if (!camp.getRequestObstacle().isEmpty())
        return "obstacle " + camp.getRequestObstacle().toUtf8();
    return "payment " + orderText(graph, camp.getTalkOrder());
}

void printCamp(const Game::PathGraph& graph, const Game::NpcCycloclope& camp)
{
    // Null for the last camp of a chain and for a camp on its own; both print "none".
    const Game::NpcCycloclope* next = camp.getNextCycloclope();
    std::printf("  %-9s %s asks %s score %u locks %s walks to %s next %s\n", camp.getName().toUtf8().c_str(),
                stateName(kCampStates, camp.getState()), requestText(graph, camp).c_str(), camp.getScore(),
                locksText(graph, camp).c_str(), nodeId(graph, camp.getTargetNode()).c_str(),
                next ? next->getName().toUtf8().c_str() : "none");
}

bool isNamedAsNext(const std::vector<const Game::NpcCycloclope*>& camps, const Game::NpcCycloclope& camp)
{
    // Compares addresses, not names, so two camps with equal names stay apart. The list must hold
    // all camps of the world, or a camp in mid-chain would pass for a first one.
    for (const Game::NpcCycloclope* other : camps)
        if (other->getNextCycloclope() == &camp)
            return true;
    return false;
}

// Each chain from a camp no other camp names; the load refuses chains that loop.
void printChains(const Game::PathGraph& graph, const std::vector<const Game::NpcCycloclope*>& camps)
{
    for (const Game::NpcCycloclope* first : camps)
    {
        // A camp that another one names is printed within that one's chain, and a camp with no
        // link either way has no chain. For A to B to C only A gets past this test and gives one
        // line; if A and B both lead to C, C appears at the end of two lines.
        if (isNamedAsNext(camps, *first) || !first->getNextCycloclope())
            continue;
        std::printf("  chain");
        // Stops only at a null link, so it depends on chains having an end. The separator is empty
        // for the first camp, which gives "chain A (...) -> B (...)".
        for (const Game::NpcCycloclope* camp = first; camp; camp = camp->getNextCycloclope())
            std::printf("%s %s (%s, locks %s)", camp == first ? "" : " ->", camp->getName().toUtf8().c_str(),
                        stateName(kCampStates, camp->getState()), locksText(graph, *camp).c_str());
        std::printf("\n");
    }
}

void printWalker(const Game::PathGraph& graph, const Game::CycloclopeActor& walker)
{
    // A walker may have no owner, and the line then ends in "no camp". Walkers are told apart by
    // creation number, cast to match %llu.
    const Game::NpcCycloclope* owner = walker.getOwner();
    std::printf("  #%llu from %s to %s for %s\n", static_cast<unsigned long long>(walker.getCreationNumber()),
                nodeId(graph, walker.getStartNode()).c_str(), nodeId(graph, walker.getTargetNode()).c_str(),
                owner ? owner->getName().toUtf8().c_str() : "no camp");
}

// Kind is deduced from the list, so the printer passed in has to take the same class. The heading
// appears even for an empty list, as "ghosts: 0".
template <class Kind, class Printer>
void printKind(const char* title, const std::vector<const Kind*>& found, const Game::PathGraph& graph, Printer print)
{
    std::printf("%s: %zu\n", title, found.size());
    for (const Kind* object : found)
        print(graph, *object);
}

} // namespace

void printNpcs(const Game::Location& world)
{
    const std::vector<const Game::Ghost*> ghosts = objectsOf<Game::Ghost>(world);
    const std::vector<const Game::NpcTrader*> traders = objectsOf<Game::NpcTrader>(world);
    const std::vector<const Game::NpcWizard*> wizards = objectsOf<Game::NpcWizard>(world);
    const std::vector<const Game::NpcCycloclope*> camps = objectsOf<Game::NpcCycloclope>(world);
    // Walking cyclopes aren't part of this test: a world with walkers but none of these four kinds
    // prints nothing. Once one kind is present, all five headings follow.
    if (ghosts.empty() && traders.empty() && wizards.empty() && camps.empty())
        return;
    const Game::PathGraph& graph = world.getRoadGraph();
    printKind("ghosts", ghosts, graph, printGhost);
    printKind("traders", traders, graph, printTrader);
    printKind("wizards", wizards, graph, printWizard);
    printKind("cyclops camps", camps, graph, printCamp);
    printChains(graph, camps);
    printKind("walking cyclopes", objectsOf<Game::CycloclopeActor>(world), graph, printWalker);
}
