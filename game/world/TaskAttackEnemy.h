#pragma once

#include "game/world/Task.h"

namespace Game {

class Character;
class iEnemy;

// A warrior leaves its hut, chases the enemy (caught within kCatchDistance), fights it for the
// enemy's fight time at its "attack" rate, and the enemy leaves defeated. An enemy out of reach,
// or released while the fight runs, ends it with result 0.
class TaskAttackEnemy : public ComplexTask
{
public:
    static constexpr float kCatchDistance = 40.0f;

    TaskAttackEnemy(Character* warrior, iEnemy* enemy);

    eTaskType getType() const override { return TASK_ATTACK_ENEMY; }
    void onObjectReleased(Object* object) override;

    // Null once released or beaten.
    iEnemy* getEnemy() const { return m_enemy; }

protected:
    void nextStep() override;

private:
    enum eStep : int32_t
    {
        STEP_CHASE = 0,
        STEP_CAUGHT = 1,
        STEP_FIGHT_OVER = 2,
    };

    void defeatEnemy();

    Character* m_warrior;
    iEnemy* m_enemy;
};

} // namespace Game
