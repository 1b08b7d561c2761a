/*
 * Takes a warrior through an attack as a chain of sub-tasks: a chase, then a timed fight, then the
 * enemy's defeat. ComplexTask calls nextStep when a sub-task completes, and the stored step
 * selects what follows. A chase that ends out of reach never gets here: the task is then done with
 * its own result, still 0.
 */
#include "game/world/TaskAttackEnemy.h"

#include "game/objects/Character.h"
#include "game/world/TaskChase.h"
#include "game/world/TaskWait.h"
#include "game/world/iEnemy.h"
#include "game/world/iTrophyManager.h"

namespace Game {

TaskAttackEnemy::TaskAttackEnemy(Character* warrior, iEnemy* enemy)
    : ComplexTask("stand"), m_warrior(warrior), m_enemy(enemy)
{}

void TaskAttackEnemy::onObjectReleased(Object* object)
{
    // After defeatEnemy has cleared the pointer, a release caused by the enemy's leaving stops
    // here and cannot turn the victory into a failure.
    if (isDone() || !m_enemy || object != &m_enemy->getObject())
        return;
    m_enemy = nullptr;
    // The chase follows the enemy's figure.
    dropSubTask();
    finish(TASK_RESULT_FAILED);
}

void TaskAttackEnemy::nextStep()
{
    switch (getStep())
    {
    case STEP_CHASE:
        m_warrior->leaveHome(true);
        setSubTask(new TaskChase(m_warrior, &m_enemy->getActor(), kCatchDistance, "run"));
        setStep(STEP_CAUGHT);
        return;
    case STEP_CAUGHT:
        m_enemy->onAttacked(*m_warrior);
        // Passes the offset from warrior to enemy, not a map position: from (100, 50) to (130, 50)
        // it is (30, 0).
        m_warrior->setMoveTarget(m_enemy->getObject().getPosition() - m_warrior->getPosition());
        setSubTask(new TaskWait(m_warrior, "attack", m_enemy->getFightTime()));
        setStep(STEP_FIGHT_OVER);
        return;
    default:
        defeatEnemy();
        return;
    }
}

void TaskAttackEnemy::defeatEnemy()
{
    // Its leaving may release it at once: forgotten first.
    iEnemy* enemy = m_enemy;
    m_enemy = nullptr;
    enemy->leave(true);
    finish(TASK_RESULT_DONE);
    if (iTrophyManager* trophies = iTrophyManager::getInstance())
    {
        trophies->award(TROPHY_FEARLESS_DEFENDER);
        trophies->addProgress(TROPHY_INVINCIBLE_FIGHTER, 1);
        trophies->addProgress(TROPHY_GREAT_WARLORD, 1);
    }
}

} // namespace Game
