#pragma once

#include "game/world/Task.h"

#include <cstdint>

namespace Game {

class Character;
class Workplace;

// Out of the hut, to the work node, standing there until the last needed character has arrived,
// then the order's work animation while the workplace works. The first to arrive leads: only its
// work animation makes action effects. Result 1 while working, 2 when the work is over; the
// workplace's release (order cancelled, object removed) ends it at once with the result it has.
class TaskWork : public ComplexTask
{
public:
    // The character is registered with the workplace at once.
    TaskWork(Character* character, Workplace* workplace, int32_t workNode);

    eTaskType getType() const override { return TASK_WORK; }
    void update(float dt) override;
    void onObjectReleased(Object* object) override;

    bool isLead() const { return m_lead; }
    int32_t getWorkNode() const { return m_workNode; }

protected:
    void nextStep() override;

private:
    enum eStep : int32_t
    {
        STEP_LEAVE_HOME = 0,
        STEP_ARRIVED = 1,
        STEP_WORK_STARTS = 2,
        STEP_WORK_OVER = 3,
    };

    void faceWorkplace();

    Character* m_character;
    Workplace* m_workplace;
    int32_t m_workNode;
    bool m_lead = false;
};

} // namespace Game
