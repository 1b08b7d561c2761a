/*
 * Runs a two-step delivery: the first nextStep call gives the walk home to a TaskMove, the second
 * fires the event, sends the character indoors and finishes.
 */
#include "game/world/TaskDeliveryHome.h"

#include "game/objects/Character.h"
#include "game/objects/Hut.h"
#include "game/world/EventManager.h"
#include "game/world/ParamList.h"
#include "game/world/TaskMove.h"

namespace Game {

TaskDeliveryHome::TaskDeliveryHome(Character* character, eEvent event, const RBS::String& parameter,
                                   const RBS::String& value)
    : ComplexTask("stand"), m_character(character), m_event(event), m_parameter(parameter), m_value(value)
{}

void TaskDeliveryHome::nextStep()
{
    if (getStep() == STEP_CARRY)
    {
        setSubTask(new TaskMove(m_character, "carry", m_character->getHomeNode(), false));
        // Stored while the walk is only starting, so that the next nextStep call takes the arrival
        // part below.
        setStep(STEP_ARRIVED);
        return;
    }
    if (EventManager* bus = EventManager::getInstance())
    {
        ParamList params;
        params.set(m_parameter, m_value);
        const Hut* home = m_character->getHome();
        // A character without a hut still fires the event, with a default string as its key.
        bus->fire(m_event, home ? home->getName() : RBS::String(), params);
    }
    m_character->enterHome();
    finish(TASK_RESULT_DONE);
}

} // namespace Game
