#pragma once

#include "game/objects/Object.h"
#include "game/world/Task.h"

#include <cstdint>
#include <vector>

namespace Game {

class PathGraph;

// The base of every figure that walks the roads. It does one thing at a time, its current task:
// ticked every frame by updateTask, ended (deleted, then onTaskEnded) when done or replaced, and
// replaced by createNextTask when none is left. It stands on the road edge between two nodes (both
// the same on a node; -1 off the roads) and measures road distances from there.
//
// A task may end the actor's life in its own step (remove it from the world, hand it to deferred
// deletion): deinit then drops the task, which is freed once its update has returned, and a
// deinitialised actor takes no new task.
class Actor : public Object
{
public:
    Actor();
    ~Actor() override;

    // Passed on to the current task.
    void onObjectReleased(Object* object) override;
    // Drops the task silently, then the object's deinit.
    void deinit() override;

    // The speed factor of timed actions and of the animation.
    virtual float getActionRate(const RBS::String& animation) = 0;
    // Walking speed in level units per second.
    virtual float getMovingSpeed(const RBS::String& animation) = 0;
    // Where the figure moves or looks: a direction from the figure, not a point.
    virtual Vector2 getMoveTarget() const { return m_moveTarget; }
    virtual void setMoveTarget(const Vector2& target) { m_moveTarget = target; }
    // The task to take when there is none.
    virtual Task* createNextTask() = 0;
    // A task ended by itself or was replaced. Nothing here.
    virtual void onTaskEnded(int32_t type, int32_t result);

    // The frame's tick of the task with the game time step; a done task ends (endTask), and when
    // there is no task createNextTask gives one, first ticked in the next frame.
    void updateTask();
    // Ends the current task (with notification), then the new one takes its place (the actor owns
    // it). A task that the reaction to the old one set is replaced as well.
    void setTask(Task* task);
    // Deletes the current task, then onTaskEnded with its type and result; nothing without a task.
    void endTask();
    // Deletes the current task without notification.
    void deleteTask() { m_task.reset(); }
    Task* getTask() const { return m_task.get(); }

    // The road distance to the node from the nearer edge end (end A on a tie), plus the straight
    // way to that end; false off the roads or without a route.
    bool getPathDistance(int32_t node, float& distance) const;
    // The list's node of the least road distance (earlier nodes win ties); false, with the outputs
    // untouched, when none is within reach.
    bool findNearestNode(const std::vector<int>& nodes, float& distance, int32_t& node) const;

    int32_t getEdgeEndA() const { return m_edgeEndA; }
    int32_t getEdgeEndB() const { return m_edgeEndB; }
    void setEdgeEnds(int32_t a, int32_t b);
    // Stands on the node: there, and both ends on it.
    void placeOnNode(int32_t node);
    bool isMoving() const { return m_moving; }
    void setMoving(bool moving) { m_moving = moving; }

    // The world's road graph; none while there is no world.
    static PathGraph* getRoadGraph();

private:
    TaskSlot m_task;
    Vector2 m_moveTarget;
    bool m_moving = false;
    int32_t m_edgeEndA = -1;
    int32_t m_edgeEndB = -1;
};

} // namespace Game
