/*
 * Runs tasks and chains their sub-tasks. TaskSlot marks the task it is ticking, so that reset can
 * set it aside instead of deleting it. ComplexTask ticks its slot and calls nextStep once the
 * sub-task has completed, within the same frame.
 */
#include "game/world/Task.h"

#include <utility>

namespace Game {

void Task::onObjectReleased(Object*) {}

void Task::finish(int32_t result)
{
    m_result = result;
    m_done = true;
}

TaskSlot::~TaskSlot() = default;

void TaskSlot::reset(Task* task)
{
    if (m_task && m_task.get() == m_running)
        m_retired = std::move(m_task);
    m_task.reset(task);
}

bool TaskSlot::tick(float dt)
{
    Task* task = m_task.get();
    m_running = task;
    task->update(dt);
    m_running = nullptr;
    m_retired.reset();
    return m_task.get() == task;
}

std::unique_ptr<Task> TaskSlot::release()
{
    if (m_task.get() == m_running)
        return nullptr;
    return std::move(m_task);
}

void ComplexTask::update(float dt)
{
    if (!isDone())
        updateSteps(dt);
}

const RBS::String& ComplexTask::getAnimation() const
{
    const Task* sub = m_subTask.get();
    return sub ? sub->getAnimation() : m_animation;
}

void ComplexTask::updateSteps(float dt)
{
    if (Task* sub = m_subTask.get())
    {
        // When tick returns false, the old sub-task may already be freed, so this path returns
        // without touching sub again.
        if (!sub->isDone() && !m_subTask.tick(dt))
            return;
        if (!sub->isDone())
            return;
        const bool completed = sub->getResult() == TASK_RESULT_DONE;
        m_subTask.reset();
        if (!completed)
        {
            setDone();
            return;
        }
    }
    nextStep();
}

} // namespace Game
