#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <memory>

namespace Game {

class Object;

// The type codes of the tasks; an actor's kind reacts to an ended task by its code.
enum eTaskType : int32_t
{
    TASK_WAIT = 0,
    TASK_MOVE = 1,
    TASK_CHASE = 2,
    TASK_WORK = 3,
    TASK_DELIVERY_RESOURCE = 4,
    TASK_DELIVERY_ARTIFACT = 5,
    TASK_DELIVERY_SKILL = 6,
    TASK_ATTACK_ENEMY = 7,
    TASK_RETURN_HOME = 8,
    TASK_MERCENARY_RUIN = 9,
    TASK_MERCENARY_ESCAPE = 10,
    TASK_ROGUE_STEAL = 11,
    TASK_ROGUE_ESCAPE = 12,
};

// How a task ended (its result).
enum eTaskResult : int32_t
{
    TASK_RESULT_FAILED = 0,    // failed or abandoned; also the starting value
    TASK_RESULT_UNDER_WAY = 1, // the main action runs; a chase whose target is out of reach
    TASK_RESULT_DONE = 2,      // completed
};

// One thing a figure does: a small state machine ticked once a frame with the game time step,
// playing one animation at a time. Done is final: a done task is never ticked again.
class Task
{
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual eTaskType getType() const = 0;
    virtual void update(float dt) = 0;
    // The animation the figure plays now.
    virtual const RBS::String& getAnimation() const = 0;
    // The world released the object; work that involves it is abandoned. Nothing here.
    virtual void onObjectReleased(Object* object);

    bool isDone() const { return m_done; }
    int32_t getResult() const { return m_result; }

protected:
    // Done with the result.
    void finish(int32_t result);
    void setResult(int32_t result) { m_result = result; }
    void setDone() { m_done = true; }

private:
    bool m_done = false;
    int32_t m_result = TASK_RESULT_FAILED;
};

// Owns one task. A task that is dropped or replaced while it runs its own update (its step removed
// the figure, or gave it another task) is kept until that update has returned, so no task is ever
// freed under itself.
class TaskSlot
{
public:
    TaskSlot() = default;
    ~TaskSlot();
    TaskSlot(const TaskSlot&) = delete;
    TaskSlot& operator=(const TaskSlot&) = delete;

    Task* get() const { return m_task.get(); }
    // The new task (or none) takes the place; the old one is deleted, or kept while it runs.
    void reset(Task* task = nullptr);
    // Runs the task's update; true when it is still the task in place afterwards.
    bool tick(float dt);
    // Hands the task over, the slot left empty; none while the task runs its update.
    std::unique_ptr<Task> release();

private:
    std::unique_ptr<Task> m_task;
    Task* m_running = nullptr;
    std::unique_ptr<Task> m_retired;
};

// A task built of steps: each step is a sub-task (a wait, a move), chained by nextStep.
class ComplexTask : public Task
{
public:
    // The steps (updateSteps) until the task is done.
    void update(float dt) override;
    // The sub-task's animation; the kind's own while there is none.
    const RBS::String& getAnimation() const override;

    // Deletes the sub-task, if any.
    void dropSubTask() { m_subTask.reset(); }
    // The common frame step: the sub-task ticks; when it ended with result 2 the next step
    // follows, with any other result this task is done (keeping its own result). Without a
    // sub-task the next step is tried every frame.
    void updateSteps(float dt);

protected:
    // `animation`: what the figure plays while no sub-task runs.
    explicit ComplexTask(const RBS::String& animation) : m_animation(animation) {}

    // Builds the next sub-task, or ends the task.
    virtual void nextStep() = 0;

    Task* getSubTask() const { return m_subTask.get(); }
    void setSubTask(Task* task) { m_subTask.reset(task); }
    // The sub-task handed over, not deleted (a walk set aside for a pause).
    std::unique_ptr<Task> takeSubTask() { return m_subTask.release(); }
    int32_t getStep() const { return m_step; }
    void setStep(int32_t step) { m_step = step; }

private:
    TaskSlot m_subTask;
    RBS::String m_animation;
    int32_t m_step = 0;
};

} // namespace Game
