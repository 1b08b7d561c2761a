/*
 * Prints a count and then one line per obstacle. The obstacles are picked out of the world by
 * class and sorted by creation number, so that the same world gives the same order. Each line is
 * built in pieces, since the regrowth and lock parts depend on the obstacle's state.
 */
#include "tools/level_check/Obstacles.h"

#include "game/objects/Obstacle.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "tools/level_check/NodeIds.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Indexed by the state's number, so the order must follow the states and the table must reach
// STATE_CLEARED.
const char* const kObstacleStates[] = {"locked", "standing", "ordered", "clearing", "cleared"};

void printObstacle(const Game::PathGraph& graph, const Game::Obstacle& obstacle)
{
    const int state = obstacle.getState();
    // The range is tested before the table is read; a number outside it prints "?".
    std::printf("  %-9s %-8s %s", obstacle.getName().toUtf8().c_str(),
                state >= 0 && state <= Game::Obstacle::STATE_CLEARED ? kObstacleStates[state] : "?",
                obstacle.isClearable() ? "clearable" : "not clearable");
    // Fixed is asked first, so regrowth times appear only for a periodic obstacle that is cleared
    // now.
    if (obstacle.isFixed())
        std::printf(" fixed");
    else if (obstacle.isCleared())
        std::printf(" periodic, back in %.2f of %.2f s", double(obstacle.getRegrowthLeft()),
                    double(obstacle.getRegrowthTotal()));
    else
        std::printf(" periodic");
    std::printf(" locks %s", nodeIds(graph, obstacle.getLockNodes()).c_str());
    // Without lock nodes the list reads "none" and no lock state follows.
    if (!obstacle.getLockNodes().empty())
        std::printf(" (%s%s)", obstacle.areNodesLocked() ? "locked" : "open",
                    obstacle.locksOnClear() ? ", locked once cleared" : "");
    const Game::WorkParams& order = obstacle.getClearOrder();
    // Ends the line begun above.
    std::printf(" order characters %s cost %s gives %s time %g s work nodes %s score %u\n",
                Game::charactersToString(order.characters).toUtf8().c_str(),
                Game::resourcesToString(order.cost).toUtf8().c_str(),
                Game::resourcesToString(order.gives).toUtf8().c_str(), double(order.time),
                nodeIds(graph, order.workNodes).c_str(), obstacle.getScore());
}

} // namespace

void printObstacles(const Game::Location& world)
{
    std::vector<const Game::Obstacle*> obstacles;
    for (const Game::Object* object : world.getObjects())
        if (const auto* obstacle = dynamic_cast<const Game::Obstacle*>(object))
            obstacles.push_back(obstacle);
    std::sort(obstacles.begin(), obstacles.end(), [](const Game::Obstacle* a, const Game::Obstacle* b) {
        return a->getCreationNumber() < b->getCreationNumber();
    });
    std::printf("obstacles: %zu\n", obstacles.size());
    for (const Game::Obstacle* obstacle : obstacles)
        printObstacle(world.getRoadGraph(), *obstacle);
}
