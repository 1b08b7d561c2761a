#pragma once

#include "game/world/Task.h"
#include "game/world/Vocabulary.h"

namespace Game {

class Character;

// Carries a taken thing to the character's home node, fires its collected event there keyed by the
// home hut's name, and goes inside. The kinds give the event and its one parameter.
class TaskDeliveryHome : public ComplexTask
{
protected:
    TaskDeliveryHome(Character* character, eEvent event, const RBS::String& parameter, const RBS::String& value);

    void nextStep() override;

private:
    enum eStep : int32_t
    {
        STEP_CARRY = 0,
        STEP_ARRIVED = 1,
    };

    Character* m_character;
    eEvent m_event;
    RBS::String m_parameter;
    RBS::String m_value;
};

} // namespace Game
