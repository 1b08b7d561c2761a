#pragma once

#include "game/world/Task.h"

namespace Game {

class Actor;

// Standing or acting on the spot: endless (its owner drops or replaces it) or for a duration of
// action time, which runs at the actor's action rate for the animation.
class TaskWait : public Task
{
public:
    // Endless.
    TaskWait(Actor* actor, const RBS::String& animation);
    // Timed: seconds of action time.
    TaskWait(Actor* actor, const RBS::String& animation, float duration);

    eTaskType getType() const override { return TASK_WAIT; }
    void update(float dt) override;
    const RBS::String& getAnimation() const override { return m_animation; }

private:
    Actor* m_actor;
    RBS::String m_animation;
    bool m_endless;
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
};

} // namespace Game
