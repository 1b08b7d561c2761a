/*
 * Prints the research places of a loaded world as text, one line for each place. They are picked
 * out of the world's objects by dynamic type, put in order of creation number and handed one by
 * one to a printer that reads them through const references. Node ids are looked up in the world's
 * road graph.
 */
#include "tools/level_check/ResearchPlaces.h"

#include "engine/base/Format.h"
#include "game/objects/ResearchPlace.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/NodeIds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Indexed by the place's state number, so the words must stay in the order of the states up to
// STATE_RESEARCHED.
const char* const kResearchStates[] = {"ready", "ordered", "researching", "researched"};

std::string placeInflictorText(const Game::ResearchPlace& place)
{
    if (place.getInflictorName().isEmpty())
        return "none";
    std::string text = place.getInflictorName().toUtf8();
    // A negative level means the inflictor has none to print, while level 0 is printed. An
    // inflictor N of level 2 without events gives "N at level 2 on nothing".
    if (place.getInflictorLevel() >= 0)
    {
        text += " at level ";
        text += std::to_string(place.getInflictorLevel());
    }
    text += " on";
    if (place.getInflictorEvents().empty())
        text += " nothing";
    for (const eEvent event : place.getInflictorEvents())
    {
        text += ' ';
        text += toString(event).toUtf8();
    }
    return text;
}

void printResearchPlace(const Game::PathGraph& graph, const Game::ResearchPlace& place)
{
    const int state = place.getState();
    const Game::WorkParams& order = place.getResearchOrder();
    // A state outside 0 to STATE_RESEARCHED prints as "?" instead of reading past the table.
    std::printf("  %-9s %-11s %s order characters %s cost %s time %g s work nodes %s locks %s",
                place.getName().toUtf8().c_str(),
                state >= 0 && state <= Game::ResearchPlace::STATE_RESEARCHED ? kResearchStates[state] : "?",
                place.isVisible() ? "shown" : "hidden", Game::charactersToString(order.characters).toUtf8().c_str(),
                Game::resourcesToString(order.cost).toUtf8().c_str(), double(order.time),
                nodeIds(graph, order.workNodes).c_str(), nodeIds(graph, place.getLockNodes()).c_str());
    // Without lock nodes the word would describe nothing, so it is left out.
    if (!place.getLockNodes().empty())
        std::printf(" (%s)", place.areNodesLocked() ? "locked" : "open");
    std::printf(" lock weight %g score %u inflictor %s goal %s\n", double(Game::Workplace::getOrderWeight(order)),
                place.getScore(), placeInflictorText(place).c_str(),
                place.getGoalName().isEmpty() ? "none" : place.getGoalName().toUtf8().c_str());
}

} // namespace

void printResearchPlaces(const Game::Location& world)
{
    std::vector<const Game::ResearchPlace*> places;
    for (const Game::Object* object : world.getObjects())
        if (const auto* place = dynamic_cast<const Game::ResearchPlace*>(object))
            places.push_back(place);
    // Sorting makes the output independent of the order in which the world keeps its objects.
    std::sort(places.begin(), places.end(), [](const Game::ResearchPlace* a, const Game::ResearchPlace* b) {
        return a->getCreationNumber() < b->getCreationNumber();
    });
    if (places.empty())
        return;
    std::printf("research places: %zu\n", places.size());
    for (const Game::ResearchPlace* place : places)
        printResearchPlace(world.getRoadGraph(), *place);
}
