#pragma once

#include "game/world/Task.h"

#include <cstdint>

namespace Game {

class Character;

// Stands for the wait, runs to the home node and goes inside. While a hostile enemy is on the
// map, anyone but a warrior cuts the wait short and runs at once.
class TaskReturnHome : public ComplexTask
{
public:
    TaskReturnHome(Character* character, float waitTime, int32_t homeNode);

    eTaskType getType() const override { return TASK_RETURN_HOME; }
    void update(float dt) override;

    float getWaitTime() const { return m_waitTime; }

protected:
    void nextStep() override;

private:
    enum eStep : int32_t
    {
        STEP_WAIT = 0,
        STEP_RUN = 1,
        STEP_ARRIVED = 2,
    };

    bool mustHurry() const;

    Character* m_character;
    float m_waitTime;
    int32_t m_homeNode;
};

} // namespace Game
