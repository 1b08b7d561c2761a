#pragma once

#include "engine/base/EnumRegistry.h"
#include "game/world/TaskDeliveryHome.h"

namespace Game {

// Carries a taken skill home: skill_collected with "skill" = its name.
class TaskDeliverySkill : public TaskDeliveryHome
{
public:
    TaskDeliverySkill(Character* character, eSkill skill)
        : TaskDeliveryHome(character, EVENT_SKILL_COLLECTED, "skill", EnumRegistry<eSkill>::get().toName(skill)),
          m_skill(skill)
    {}

    eTaskType getType() const override { return TASK_DELIVERY_SKILL; }
    eSkill getSkill() const { return m_skill; }

private:
    eSkill m_skill;
};

} // namespace Game
