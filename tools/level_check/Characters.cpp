/*
 * Walks the world's objects, keeps the characters and prints one line for each, built from several
 * prints that share the line until the final newline. Missing homes and tasks get placeholders, so
 * every character still has its line.
 */
#include "tools/level_check/Characters.h"

#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/Location.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/NodeIds.h"

#include <cstdio>
#include <iterator>

namespace {

// By eTaskType.
const char* const kTaskNames[] = {
    "wait",           "move",         "chase",       "work",           "delivery_resource", "delivery_artifact",
    "delivery_skill", "attack_enemy", "return_home", "mercenary_ruin", "mercenary_escape",  "rogue_steal",
    "rogue_escape",
};

// Equal edge ends mean the character stands on a node and give one id; different ends give both,
// joined by "-".
std::string placeOf(const Game::PathGraph& graph, const Game::Character& character)
{
    const int32_t a = character.getEdgeEndA();
    const int32_t b = character.getEdgeEndB();
    return a == b ? nodeId(graph, a) : nodeId(graph, a) + "-" + nodeId(graph, b);
}

void printTask(const Game::Task* task)
{
    if (!task)
    {
        std::printf(" task none");
        return;
    }
    // The type indexes the name table, so the table must keep the enum's order. A value past its
    // end prints "?" instead of reading outside the array.
    const size_t type = size_t(task->getType());
    std::printf(" task %s (%s)", type < std::size(kTaskNames) ? kTaskNames[type] : "?",
                task->getAnimation().toUtf8().c_str());
}

} // namespace

void printCharacters(const Game::Location& world)
{
    const Game::PathGraph& graph = world.getRoadGraph();
    std::printf("characters:\n");
    for (Game::Object* object : world.getObjects())
    {
        // The world's list mixes object types; the cast yields null for those that are not
        // characters.
        const auto* character = dynamic_cast<const Game::Character*>(object);
        if (!character)
            continue;
        const Game::Hut* home = character->getHome();
        std::printf("  %-7s home %-8s node %-5s %s %s", nameOf(character->getKind()).c_str(),
                    home ? home->getName().toUtf8().c_str() : "-", placeOf(graph, *character).c_str(),
                    character->isInside() ? "inside " : "outside", character->isAvailable() ? "available" : "busy");
        // Continues the line begun above, which is why the task text starts with a space and the
        // newline comes last.
        printTask(character->getTask());
        std::printf("\n");
    }
}
