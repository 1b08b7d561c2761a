/*
 * Pursues a moving figure by walking to one end of the road edge it is on and choosing again at
 * short intervals. Each update advances the current walk or plans a new one, and replan turns the
 * choice into a walk or a final result. The choice compares straight positions when both figures
 * are on one edge, and road lengths otherwise.
 */
#include "game/world/TaskChase.h"

#include "game/objects/Actor.h"
#include "game/world/PathGraph.h"
#include "game/world/TaskMove.h"

#include <array>

namespace Game {

namespace {

// The estimate of a pair of ends without a route between them.
constexpr float kNoRoad = 100000.0f;

} // namespace

TaskChase::TaskChase(Actor* chaser, Actor* target, float catchDistance, const RBS::String& animation)
    : m_chaser(chaser), m_target(target), m_catchDistance(catchDistance), m_animation(animation)
{}

TaskChase::~TaskChase() = default;

void TaskChase::update(float dt)
{
    if (isDone())
        return;
    if (!m_walk || m_walk->isDone())
        replan();
    else
        m_walk->update(dt);
    // The replan above may have ended the chase; planning again would start a walk for a finished
    // task.
    if (isDone())
        return;
    m_timer -= dt;
    if (m_timer < 0.0f)
    {
        // Restarted in full, so overshoot is dropped and a long step causes one timed replan. With
        // steps of 0.04 the timer reads 0.06, 0.02, -0.02, and the third update replans.
        m_timer = kReplanningPeriod;
        replan();
    }
}

void TaskChase::replan()
{
    m_walk.reset();
    int32_t node = -1;
    switch (chooseNode(node))
    {
    case CHOICE_CAUGHT:
        finish(TASK_RESULT_DONE);
        break;
    case CHOICE_OUT_OF_REACH:
        finish(TASK_RESULT_UNDER_WAY);
        break;
    case CHOICE_WALK:
        m_walk = std::make_unique<TaskMove>(m_chaser, m_animation, node, false);
        break;
    }
}

TaskChase::eChoice TaskChase::chooseNode(int32_t& node) const
{
    // A figure off the roads has no route.
    if (m_chaser->getEdgeEndA() < 0 || m_chaser->getEdgeEndB() < 0 || m_target->getEdgeEndA() < 0 ||
        m_target->getEdgeEndB() < 0)
        return CHOICE_OUT_OF_REACH;
    return onOneEdge() ? chooseOnEdge(node) : chooseByRoad(node);
}

bool TaskChase::onOneEdge() const
{
    const int32_t c1 = m_chaser->getEdgeEndA();
    const int32_t c2 = m_chaser->getEdgeEndB();
    const int32_t t1 = m_target->getEdgeEndA();
    const int32_t t2 = m_target->getEdgeEndB();
    // Equal ends mean a figure standing on a node. Edges (3, 5) and (5, 3) match, and so do (3, 3)
    // and (3, 5); (3, 5) and (5, 7) only touch and do not.
    return (c1 == t1 && c2 == t2) || (c1 == t2 && c2 == t1) || (c1 == c2 && c1 == t2) || (c1 == c2 && c1 == t1) ||
           (c1 == t1 && t1 == t2) || (c2 == t1 && t1 == t2);
}

TaskChase::eChoice TaskChase::chooseOnEdge(int32_t& node) const
{
    const Vector2 chaser = m_chaser->getPosition();
    const Vector2 target = m_target->getPosition();
    if ((target - chaser).length() <= m_catchDistance)
        return CHOICE_CAUGHT;
    const int32_t t1 = m_target->getEdgeEndA();
    const int32_t t2 = m_target->getEdgeEndB();
    if (t1 == t2)
    {
        node = t1;
        return CHOICE_WALK;
    }
    const PathGraph* graph = Actor::getRoadGraph();
    const Vector2 towardsT2 = (graph ? graph->getNodePosition(t2) : Vector2()) - chaser;
    const Vector2 towardsTarget = target - chaser;
    // Less than one unit from t2, the direction to it says too little about the target's side, so
    // the chaser heads for the other end.
    if (towardsT2.x * towardsT2.x + towardsT2.y * towardsT2.y < 1.0f)
        node = t1;
    else
        node = towardsT2.x * towardsTarget.x + towardsT2.y * towardsTarget.y > 0.0f ? t2 : t1;
    return CHOICE_WALK;
}

TaskChase::eChoice TaskChase::chooseByRoad(int32_t& node) const
{
    PathGraph* graph = Actor::getRoadGraph();
    const int32_t c1 = m_chaser->getEdgeEndA();
    const int32_t c2 = m_chaser->getEdgeEndB();
    const int32_t t1 = m_target->getEdgeEndA();
    const int32_t t2 = m_target->getEdgeEndB();
    float distance = 0.0f;
    // Only the success of this query matters: one missing route between the first ends rules the
    // target out before the other pairs are tried.
    if (!graph || !graph->getDistance(c1, t1, &distance, false))
        return CHOICE_OUT_OF_REACH;
    const Vector2 chaser = m_chaser->getPosition();
    const Vector2 target = m_target->getPosition();
    const auto estimate = [&](int32_t from, int32_t to) {
        float road = 0.0f;
        if (!graph->getDistance(from, to, &road, false))
            return kNoRoad;
        // Road length plus the straight legs at both ends: 120 of road, 15 to reach it and 30
        // beyond it make 165.
        return road + (chaser - graph->getNodePosition(from)).length() + (target - graph->getNodePosition(to)).length();
    };
    const std::array<float, 4> estimates = {estimate(c1, t1), estimate(c1, t2), estimate(c2, t1), estimate(c2, t2)};
    size_t winner = 0;
    for (size_t i = 1; i < estimates.size(); ++i)
        if (estimates[i] < estimates[winner])
            winner = i;
    if (m_catchDistance > estimates[winner])
        return CHOICE_CAUGHT;
    // Relies on the order of the estimates: even indexes end at t1, odd ones at t2. Reordering the
    // array would send the chaser to the wrong end.
    node = winner % 2 == 0 ? t1 : t2;
    return CHOICE_WALK;
}

} // namespace Game
