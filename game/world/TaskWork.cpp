/*
 * Takes a character from its home to a work node and keeps it there while the workplace carries
 * out its order. The task measures no work time itself: nextStep sets up endless waits, and update
 * drops them when the workplace leaves the matching state.
 */
#include "game/world/TaskWork.h"

#include "game/objects/Character.h"
#include "game/objects/Workplace.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"

namespace Game {

TaskWork::TaskWork(Character* character, Workplace* workplace, int32_t workNode)
    : ComplexTask("stand"), m_character(character), m_workplace(workplace), m_workNode(workNode)
{
    m_workplace->characterSent(workNode, *character);
}

void TaskWork::update(float dt)
{
    if (isDone())
        return;
    // The endless waits last as long as the workplace stays in their state.
    const eWorkState state = m_workplace->getWorkState();
    // The step names what comes next: in STEP_WORK_STARTS the character is still standing, in
    // STEP_WORK_OVER it is working.
    if ((getStep() == STEP_WORK_STARTS && state != WORK_STATE_ORDERED) ||
        (getStep() == STEP_WORK_OVER && state != WORK_STATE_WORKING))
        dropSubTask();
    updateSteps(dt);
}

void TaskWork::onObjectReleased(Object* object)
{
    if (isDone() || object != m_workplace)
        return;
    dropSubTask();
    // Unlike finish, this passes no result, so the present one stays. Once done, update returns
    // before it reads the released workplace.
    setDone();
}

void TaskWork::nextStep()
{
    switch (getStep())
    {
    case STEP_LEAVE_HOME:
        // On false no sub-task is set and the step stays, so the next nextStep call tries again.
        if (!m_character->leaveHome(false))
            return;
        setSubTask(new TaskMove(m_character, "run", m_workNode, false));
        setStep(STEP_ARRIVED);
        return;
    case STEP_ARRIVED:
        m_workplace->characterArrived(m_workNode, *m_character);
        // Read after characterArrived, so that the first character finds itself counted as 1.
        m_lead = m_workplace->getArrivedCount() == 1;
        faceWorkplace();
        setSubTask(new TaskWait(m_character, "stand"));
        setStep(STEP_WORK_STARTS);
        return;
    case STEP_WORK_STARTS:
        faceWorkplace();
        m_character->setActionEffectsOn(m_lead);
        setSubTask(new TaskWait(m_character, m_workplace->getOrder().animation));
        setResult(TASK_RESULT_UNDER_WAY);
        setStep(STEP_WORK_OVER);
        return;
    default:
        finish(TASK_RESULT_DONE);
        return;
    }
}

void TaskWork::faceWorkplace() { m_character->setMoveTarget(m_workplace->getPosition() - m_character->getPosition()); }

} // namespace Game
