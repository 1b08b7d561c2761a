#pragma once

#include "engine/base/Vector2.h"
#include "game/world/Task.h"

#include <cstdint>
#include <vector>

namespace Game {

class Actor;
class PathGraph;

// Walks the actor along a road route to a node at its moving speed. The route starts from the
// edge end nearer by road (end B on a tie); an actor on a node starts towards the route's second
// node. While walking, end B is the node walked towards. Without a route it ends at once with
// result 0; at the target with result 2. The actor's moving flag is set while a route exists and
// cleared when the task goes.
class TaskMove : public Task
{
public:
    TaskMove(Actor* actor, const RBS::String& animation, int32_t target, bool ignoreLocks);
    ~TaskMove() override;

    eTaskType getType() const override { return TASK_MOVE; }
    // Time left over at a node carries on towards the next one; at or below a speed of 0 nothing
    // moves.
    void update(float dt) override;
    const RBS::String& getAnimation() const override { return m_animation; }

    const std::vector<int32_t>& getRoute() const { return m_route; }

private:
    // Plans the route; false when the move ends at once.
    bool plan(int32_t target, bool ignoreLocks);

    Actor* m_actor;
    PathGraph* m_graph;
    RBS::String m_animation;
    std::vector<int32_t> m_route;
    size_t m_routePosition = 0;
    Vector2 m_waypoint;
};

} // namespace Game
