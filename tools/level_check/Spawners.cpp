/*
 * Lists a world's enemy spawners, warrior posts and enemies, and follows the enemies while the
 * world is stepped. The listing is a single pass over the world. The watch finds newcomers and
 * changes of the hostile count by polling at each look, but learns of departures from the world's
 * objectRemoved event as they happen. Both describe an enemy with the same text, so its creation
 * number can be followed from the listing through to its departure.
 */
#include "tools/level_check/Spawners.h"

#include "game/objects/Character.h"
#include "game/objects/Enemy.h"
#include "game/objects/EnemySpawner.h"
#include "game/objects/NpcWarrior.h"
#include "game/world/Location.h"
#include "game/world/PathGraph.h"
#include "game/world/iEnemy.h"
#include "tools/level_check/EnumName.h"
#include "tools/level_check/NodeIds.h"
#include "tools/level_check/ObjectsOf.h"
#include "tools/level_check/Quoted.h"

#include <cstdio>
#include <vector>

namespace {

// This table and the three below are indexed by state or mode numbers through stateName(), so the
// order of the words must follow the values of the matching enums.
const char* const kSpawnerStates[] = {"waiting", "active", "destroy ordered", "being destroyed", "destroyed"};
const char* const kPeriodicModes[] = {"done", "once", "periodic"};
const char* const kPostStates[] = {"guarding", "relieved", "gone"};
const char* const kMapStates[] = {"approaching", "on the map", "gone"};

// "#" and a creation number, appended rather than joined to a literal (GCC 12 warns falsely there).
std::string creationTag(uint64_t number)
{
    std::string tag = "#";
    tag += std::to_string(number);
    return tag;
}

void printSpawner(const Game::PathGraph& graph, const Game::EnemySpawner& spawner)
{
    // The line is put together by several calls and ended after the targets, whose number varies.
    std::printf("  %-13s %s enemy %s (%s) %s", spawner.getName().toUtf8().c_str(),
                stateName(kSpawnerStates, spawner.getState()), spawner.getEnemyName().toUtf8().c_str(),
                nameOf(spawner.getEnemyLogic()).c_str(), stateName(kPeriodicModes, spawner.getPeriodicMode()));
    // The timer is the current reading in seconds, and the two numbers after it are the bounds of
    // the spawner's period.
    std::printf(" timer %.2f s of %g..%g%s", double(spawner.getSpawnTimer()), double(spawner.getPeriod().min),
                double(spawner.getPeriod().max), spawner.isTimerNeedingTarget() ? " (needs a target)" : "");
    std::printf(" fight cost %s inflictor %s spawn %s%s",
                Game::resourcesToString(spawner.getEnemyFightCost()).toUtf8().c_str(),
                inflictorText(spawner.getInflictorName(), spawner.getInflictorLevel()).c_str(),
                nodeId(graph, spawner.getSpawnNode()).c_str(), spawner.isDisplayed() ? "" : " hidden");
    const Game::WorkParams& order = spawner.getDestroyOrder();
    std::printf(" destroy characters %s cost %s gives %s time %g s nodes %s score %u targets",
                Game::charactersToString(order.characters).toUtf8().c_str(),
                Game::resourcesToString(order.cost).toUtf8().c_str(),
                Game::resourcesToString(order.gives).toUtf8().c_str(), double(order.time),
                nodeIds(graph, order.workNodes).c_str(), spawner.getScore());
    // There is no word for an empty list: a spawner without targets ends its line at "targets".
    for (const Game::Workplace* target : spawner.getTargets())
        std::printf(" %s", target->getName().toUtf8().c_str());
    std::printf("\n");
}

void printPost(const Game::PathGraph& graph, const Game::NpcWarrior& post)
{
    // The temporary strings behind the c_str() calls, the creation tag among them, live until the
    // whole call is done, so the pointers stay valid while it prints.
    std::printf("  %-13s %s barracks %s locks %s (%s) relief %s\n", post.getName().toUtf8().c_str(),
                stateName(kPostStates, post.getState()),
                inflictorText(post.getInflictorName(), post.getInflictorLevel()).c_str(),
                nodeIds(graph, post.getLockNodes()).c_str(), post.areNodesLocked() ? "locked" : "open",
                post.getWarrior() ? creationTag(post.getWarrior()->getCreationNumber()).c_str() : "none");
}

// Gives, for example, "#57 KIND (on the map, node 12)", where the node is end A of the edge the
// enemy is on.
std::string enemyText(const Game::PathGraph& graph, const Game::Enemy& enemy)
{
    return creationTag(enemy.getCreationNumber()) + " " + enemy.getKindName().toUtf8() + " (" +
           stateName(kMapStates, enemy.getMapState()) + ", node " + nodeId(graph, enemy.getEdgeEndA()) + ")";
}

} // namespace

void printSpawners(const Game::Location& world)
{
    const std::vector<const Game::EnemySpawner*> spawners = objectsOf<Game::EnemySpawner>(world);
    const std::vector<const Game::NpcWarrior*> posts = objectsOf<Game::NpcWarrior>(world);
    // Spawners and posts decide whether there is a report; if there is one, both headings are
    // printed, even with a count of 0.
    if (spawners.empty() && posts.empty())
        return;
    const Game::PathGraph& graph = world.getRoadGraph();
    std::printf("enemy spawners: %zu\n", spawners.size());
    for (const Game::EnemySpawner* spawner : spawners)
        printSpawner(graph, *spawner);
    std::printf("warrior posts: %zu\n", posts.size());
    for (const Game::NpcWarrior* post : posts)
        printPost(graph, *post);
    std::printf("enemies: %zu, hostile %zu\n", world.getEnemies().size(), world.countActiveEnemies());
    // The cast to a reference throws std::bad_cast if the object behind an iEnemy is not a
    // Game::Enemy.
    for (Game::iEnemy* enemy : world.getEnemies())
        std::printf("  %s\n", enemyText(graph, dynamic_cast<const Game::Enemy&>(enemy->getObject())).c_str());
}

// Enemies already in the world are marked as seen and the hostile count is taken as it stands, so
// the first look reports only what came later. The world and the frame counter must outlive the
// watch.
EnemyWatch::EnemyWatch(Game::Location& world, const unsigned& frame) : m_world(world), m_frame(frame)
{
    m_world.objectRemoved.add(newRemovedListener());
    m_hostile = m_world.countActiveEnemies();
    for (Game::iEnemy* enemy : m_world.getEnemies())
        m_seen.insert(enemy->getObject().getCreationNumber());
}

// Without this the world would go on calling a watch that no longer exists. The delegate passed
// here is a new one, so remove() has to match it by the object and method it refers to, not by its
// address.
EnemyWatch::~EnemyWatch() { m_world.objectRemoved.remove(newRemovedListener()); }

iDelegate1<void, Game::Object*>* EnemyWatch::newRemovedListener()
{
    return new MethodDelegate1<EnemyWatch, void, Game::Object*>(this, &EnemyWatch::onObjectRemoved);
}

void EnemyWatch::look()
{
    const Game::PathGraph& graph = m_world.getRoadGraph();
    // One insert both tests and records: its second value is true just for a number not yet in the
    // set. Numbers are kept instead of pointers because a later enemy could get the address of a
    // deleted one.
    for (Game::iEnemy* enemy : m_world.getEnemies())
        if (m_seen.insert(enemy->getObject().getCreationNumber()).second)
            std::printf("  frame %u enemy %s appears\n", m_frame,
                        enemyText(graph, dynamic_cast<const Game::Enemy&>(enemy->getObject())).c_str());
    const size_t hostile = m_world.countActiveEnemies();
    // Going from 2 to 1 still prints "wait"; reaching 0 prints "go on". A change undone between
    // two looks leaves no line.
    if (hostile != m_hostile)
        std::printf("  frame %u hostile enemies %zu: worker and clerk orders %s\n", m_frame, hostile,
                    hostile > 0 ? "wait" : "go on");
    m_hostile = hostile;
}

// Runs from inside the world's removal of an object, not from look(), so its line can come between
// two looks. It reads the enemy's node, state and load, which needs the object to be still intact
// when the event is raised.
void EnemyWatch::onObjectRemoved(Game::Object* object)
{
    // The event carries other kinds of objects too, and those are passed over.
    const auto* enemy = dynamic_cast<const Game::Enemy*>(object);
    if (!enemy)
        return;
    std::printf("  frame %u enemy %s leaves carrying %s\n", m_frame, enemyText(m_world.getRoadGraph(), *enemy).c_str(),
                Game::resourcesToString(enemy->getCarriedResources()).toUtf8().c_str());
}
