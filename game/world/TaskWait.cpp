/*
 * Keeps an actor in one animation, without end or until enough action time has added up: at an
 * action rate of 2, a duration of 3 is over after 1.5 of frame time.
 */
#include "game/world/TaskWait.h"

#include "game/objects/Actor.h"

namespace Game {

TaskWait::TaskWait(Actor* actor, const RBS::String& animation) : m_actor(actor), m_animation(animation), m_endless(true)
{}

TaskWait::TaskWait(Actor* actor, const RBS::String& animation, float duration)
    : m_actor(actor), m_animation(animation), m_endless(false), m_duration(duration)
{}

void TaskWait::update(float dt)
{
    if (isDone() || m_endless)
        return;
    m_elapsed += dt * m_actor->getActionRate(m_animation);
    if (m_elapsed >= m_duration)
        finish(TASK_RESULT_DONE);
}

} // namespace Game
