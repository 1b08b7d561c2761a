/*
 * Leads a character through a wait, a run home and going inside, one nextStep call for each stage.
 * Each stage stores the step that follows it, so the step is already STEP_RUN while the character
 * is still waiting.
 */
#include "game/world/TaskReturnHome.h"

#include "game/objects/Character.h"
#include "game/world/Location.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"

namespace Game {

TaskReturnHome::TaskReturnHome(Character* character, float waitTime, int32_t homeNode)
    : ComplexTask("stand"), m_character(character), m_waitTime(waitTime), m_homeNode(homeNode)
{}

void TaskReturnHome::update(float dt)
{
    if (isDone())
        return;
    // Only the wait can be dropped: once the run is set up the step is STEP_ARRIVED, and this test
    // no longer holds.
    if (getStep() == STEP_RUN && mustHurry())
        dropSubTask();
    updateSteps(dt);
}

bool TaskReturnHome::mustHurry() const
{
    const Location* world = Location::getInstance();
    // Without a Location nobody hurries.
    return m_character->getKind() != CHARACTER_WARRIOR && world && world->hasActiveEnemies();
}

void TaskReturnHome::nextStep()
{
    switch (getStep())
    {
    case STEP_WAIT:
        setSubTask(new TaskWait(m_character, "stand", m_waitTime));
        setStep(STEP_RUN);
        return;
    case STEP_RUN:
        setSubTask(new TaskMove(m_character, "run", m_homeNode, false));
        setStep(STEP_ARRIVED);
        return;
    default:
        m_character->enterHome();
        finish(TASK_RESULT_DONE);
        return;
    }
}

} // namespace Game
