/*
 * Keeps one task running for a walking figure and measures its road distances. updateTask ticks
 * the task in the slot, ends it when done and asks createNextTask for another once the slot is
 * empty; setTask and endTask work on the same slot. Distances start from the edge ends that
 * setEdgeEnds or placeOnNode stored, and findNearestNode compares them through getPathDistance.
 */
#include "game/objects/Actor.h"

#include "game/world/Location.h"
#include "game/world/PathGraph.h"

#include <algorithm>

namespace Game {

namespace {

float straightDistance(const Vector2& a, const Vector2& b) { return (a - b).length(); }

} // namespace

Actor::Actor() = default;

Actor::~Actor() = default;

void Actor::onObjectReleased(Object* object)
{
    if (Task* task = m_task.get())
        task->onObjectReleased(object);
}

void Actor::deinit()
{
    deleteTask();
    Object::deinit();
}

void Actor::onTaskEnded(int32_t, int32_t) {}

void Actor::updateTask()
{
    if (Task* task = m_task.get())
    {
        // A task already done is not ticked again. After the tick it is read only if tick returned
        // true, since its step may have dropped it.
        if (task->isDone() || (m_task.tick(getGameDelta()) && task->isDone()))
            endTask();
    }
    // The slot is read afresh, because onTaskEnded may already have set a new task.
    if (!m_task.get() && !isClosed())
        m_task.reset(createNextTask());
}

void Actor::setTask(Task* task)
{
    // The actor owns the task from the call on, so a refused one is deleted and the caller must
    // not use it afterwards.
    if (isClosed())
    {
        delete task;
        return;
    }
    if (m_task.get())
        endTask();
    m_task.reset(task);
}

void Actor::endTask()
{
    const Task* task = m_task.get();
    if (!task)
        return;
    // Copied before reset deletes the task. The slot is then empty when onTaskEnded runs, so a
    // setTask made there cannot end the same task again.
    const eTaskType type = task->getType();
    const int32_t result = task->getResult();
    m_task.reset();
    onTaskEnded(type, result);
}

PathGraph* Actor::getRoadGraph()
{
    Location* world = Location::getInstance();
    return world ? &world->getRoadGraph() : nullptr;
}

bool Actor::getPathDistance(int32_t node, float& distance) const
{
    PathGraph* graph = getRoadGraph();
    if (!graph || m_edgeEndA < 0 || m_edgeEndB < 0)
        return false;
    float toA = 0.0f;
    float toB = 0.0f;
    if (!graph->getDistance(m_edgeEndA, node, &toA, false) || !graph->getDistance(m_edgeEndB, node, &toB, false))
        return false;
    const Vector2 position = getPosition();
    toA += straightDistance(position, graph->getNodePosition(m_edgeEndA));
    toB += straightDistance(position, graph->getNodePosition(m_edgeEndB));
    // With 10 by road from A plus 3 straight, and 8 from B plus 7, the result is 13, by way of A.
    distance = toA > toB ? toB : toA;
    return true;
}

bool Actor::findNearestNode(const std::vector<int>& nodes, float& distance, int32_t& node) const
{
    // A road is never shorter than the straight line to its end: a node farther in a straight line
    // than a road already found (with room for the rounding of a long sum of edges) is not searched.
    // The straight-nearest node's road is found first, so that few others are.
    const PathGraph* graph = getRoadGraph();
    const Vector2 position = getPosition();
    const auto straight = [&](int32_t candidate) {
        return graph ? straightDistance(position, graph->getNodePosition(candidate)) : 0.0f;
    };
    const auto straightNearest =
        std::min_element(nodes.begin(), nodes.end(), [&](int32_t a, int32_t b) { return straight(a) < straight(b); });
    float found = PathGraph::kFarAway;
    if (straightNearest == nodes.end() || !getPathDistance(*straightNearest, found))
        found = PathGraph::kFarAway;
    float best = PathGraph::kFarAway;
    int32_t bestNode = -1;
    for (const int candidate : nodes)
    {
        float candidateDistance = 0.0f;
        // The first search only sets the bound, not best, so on equal distances the earlier node
        // in the list still wins.
        if (mayBeWithinByRoad(straight(candidate), std::min(found, best)) &&
            getPathDistance(candidate, candidateDistance) && candidateDistance < best)
        {
            best = candidateDistance;
            bestNode = candidate;
        }
    }
    if (bestNode < 0)
        return false;
    distance = best;
    node = bestNode;
    return true;
}

void Actor::setEdgeEnds(int32_t a, int32_t b)
{
    m_edgeEndA = a;
    m_edgeEndB = b;
}

void Actor::placeOnNode(int32_t node)
{
    if (const PathGraph* graph = getRoadGraph())
        setPosition(graph->getNodePosition(node));
    setEdgeEnds(node, node);
}

} // namespace Game
