/*
 * Plans a route over the road graph once, in the constructor, and then moves the actor along it in
 * straight segments. The actor's place on the graph is a pair of edge ends: equal ends mean that
 * it stands on a node, different ends that it is between two. plan picks the start and the first
 * waypoint; update walks towards it and shifts the pair at each node reached, until both ends are
 * the target.
 */
#include "game/world/TaskMove.h"

#include "game/objects/Actor.h"
#include "game/world/PathGraph.h"
#include "game/world/PathTracer.h"

namespace Game {

namespace {


} // namespace

TaskMove::TaskMove(Actor* actor, const RBS::String& animation, int32_t target, bool ignoreLocks)
    : m_actor(actor), m_graph(Actor::getRoadGraph()), m_animation(animation)
{
    if (plan(target, ignoreLocks))
        m_actor->setMoving(true);
}

TaskMove::~TaskMove() { m_actor->setMoving(false); }

bool TaskMove::plan(int32_t target, bool ignoreLocks)
{
    const int32_t a = m_actor->getEdgeEndA();
    const int32_t b = m_actor->getEdgeEndB();
    if (a == target && b == target)
    {
        finish(TASK_RESULT_DONE);
        return false;
    }
    float toA = 0.0f;
    float toB = 0.0f;
    // Both ends need a distance, because the two journeys are compared below; one end without it
    // fails the move.
    if (!m_graph || !m_graph->getDistance(a, target, &toA, ignoreLocks) ||
        !m_graph->getDistance(b, target, &toB, ignoreLocks))
    {
        finish(TASK_RESULT_FAILED);
        return false;
    }
    const Vector2 position = m_actor->getPosition();
    // Adds the straight way from the actor to each end: 100 of road plus 30 for A against 80 plus
    // 40 for B is 130 against 120, so the route starts at B.
    toA += (position - m_graph->getNodePosition(a)).length();
    toB += (position - m_graph->getNodePosition(b)).length();
    const int32_t start = toB > toA ? a : b;
    m_route = m_graph->getRoute(start, target, ignoreLocks);
    // An actor on a node needs a second route node, as m_route[1] is read below.
    if (m_route.empty() || (a == b && m_route.size() < 2))
    {
        finish(TASK_RESULT_FAILED);
        return false;
    }
    if (a == b)
    {
        m_routePosition = 1;
        m_waypoint = m_graph->getNodePosition(m_route[1]);
        m_actor->setPosition(m_graph->getNodePosition(m_route[0]));
    }
    else
    {
        m_routePosition = 0;
        m_waypoint = m_graph->getNodePosition(start);
        // Walking back to A swaps the ends, because update leaves end A alone within a segment and
        // writes the node ahead to end B.
        if (start == a)
            m_actor->setEdgeEnds(b, a);
    }
    m_actor->setMoveTarget(m_waypoint - m_actor->getPosition());
    return true;
}

void TaskMove::update(float dt)
{
    if (isDone())
        return;
    const float speed = m_actor->getMovingSpeed(m_animation);
    // The negated test also catches a NaN speed, and it keeps the division by speed below from
    // dividing by zero.
    if (!(speed > 0.0f))
        return;
    Vector2 position = m_actor->getPosition();
    Vector2 direction;
    while (dt > PathTracer::kLeastStep)
    {
        direction = m_waypoint - position;
        const float remaining = direction.length();
        const float step = speed * dt;
        if (remaining > step)
        {
            // The remaining way is longer than a positive step here, so its length cannot be zero.
            direction.normalize();
            position += direction * step;
            m_actor->setEdgeEnds(m_actor->getEdgeEndA(), m_route[m_routePosition]);
            dt = 0.0f;
        }
        else
        {
            position = m_waypoint;
            if (m_routePosition + 1 == m_route.size())
            {
                m_actor->setEdgeEnds(m_route[m_routePosition], m_route[m_routePosition]);
                finish(TASK_RESULT_DONE);
                dt = 0.0f;
            }
            else
            {
                ++m_routePosition;
                m_waypoint = m_graph->getNodePosition(m_route[m_routePosition]);
                m_actor->setEdgeEnds(m_route[m_routePosition - 1], m_route[m_routePosition]);
                // Takes off only the time used to reach the node: at speed 100 with 0.5 left, a
                // node 20 away costs 0.2 and leaves 0.3 for the next segment.
                dt -= remaining / speed;
            }
        }
    }
    m_actor->setPosition(position);
    m_actor->setMoveTarget(direction);
}

} // namespace Game
