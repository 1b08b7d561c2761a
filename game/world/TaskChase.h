#pragma once

#include "game/world/Task.h"

#include <cstdint>
#include <memory>

namespace Game {

class Actor;
class TaskMove;

// Follows another figure over the roads, planning anew every 0.1 s of game time and whenever its
// walk has ended. Ends with result 2 when the chaser comes within the catch distance, with 1 when
// the target cannot be reached.
class TaskChase : public Task
{
public:
    static constexpr float kReplanningPeriod = 0.1f;

    TaskChase(Actor* chaser, Actor* target, float catchDistance, const RBS::String& animation);
    ~TaskChase() override;

    eTaskType getType() const override { return TASK_CHASE; }
    void update(float dt) override;
    const RBS::String& getAnimation() const override { return m_animation; }

    // The walk under way; none before the first plan and after the end.
    const TaskMove* getWalk() const { return m_walk.get(); }

private:
    // What a plan decides.
    enum eChoice
    {
        CHOICE_CAUGHT,
        CHOICE_OUT_OF_REACH,
        CHOICE_WALK,
    };

    void replan();
    eChoice chooseNode(int32_t& node) const;
    // The two share an edge, or one stands on an end of the other's edge.
    bool onOneEdge() const;
    eChoice chooseOnEdge(int32_t& node) const;
    eChoice chooseByRoad(int32_t& node) const;

    Actor* m_chaser;
    Actor* m_target;
    float m_catchDistance;
    RBS::String m_animation;
    std::unique_ptr<TaskMove> m_walk;
    float m_timer = kReplanningPeriod;
};

} // namespace Game
