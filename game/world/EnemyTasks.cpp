/*
 * Runs enemies through ruining, stealing and escaping as small step machines. The step number says
 * what nextStep() does once the running sub-task is over: it installs the next move or wait, sets
 * the result and advances the step. The two target tasks first check in update() that the target
 * still qualifies and whether a pause is due, and only then let the steps run. A pause swaps the
 * walk for a wait and picks a step that puts the walk back.
 */
#include "game/world/EnemyTasks.h"

#include "game/objects/Enemy.h"
#include "game/objects/Workplace.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"

namespace Game {

namespace {

// A step names what will have happened when the current sub-task ends, so during the whole walk to
// the target the step is already RUIN_ARRIVED.
enum eRuinStep : int32_t
{
    RUIN_WALK = 0,
    RUIN_ARRIVED = 1,
    RUIN_PAUSE_OVER = 2,
    RUIN_DESTROYED = 3,
};

// The order matters: TaskRogueSteal::update() treats every step up to STEAL_STOLEN as before the
// theft, so a step in which the thief already carries loot must be numbered above it.
enum eStealStep : int32_t
{
    STEAL_SNEAK = 0,
    STEAL_ARRIVED = 1,
    STEAL_PAUSE_OVER = 2,
    STEAL_STOLEN = 3,
    STEAL_ESCAPED = 4,
    STEAL_CARRY_PAUSE_OVER = 5,
};

const char* const kWalk = "walk";
const char* const kSneak = "sneak";

// A direction relative to the figure, like the difference faceTarget() passes, and not a map
// position.
const Vector2 kTowardsViewer(0.0f, 1.0f);

} // namespace

// ---- walk with pauses ---------------------------------------------------------------------------

EnemyWalkTask::EnemyWalkTask(Enemy* enemy, const RBS::String& animation, const Range<float>& walkRange)
    : ComplexTask(animation),
      m_enemy(enemy),
      m_idleRange(enemy->getIdleTime()),
      m_pauseTimer(Math::randomRange(walkRange))
{}

// A walk still set aside when the task is destroyed during a pause is freed with m_parkedWalk.
EnemyWalkTask::~EnemyWalkTask() = default;

bool EnemyWalkTask::pauseDue(float dt, const Range<float>& range)
{
    // A maximum of 0 or below switches pauses off and leaves the timer untouched. The range serves
    // only as this switch; the timer's length was drawn earlier. A timer at 1.0 with dt 0.4 goes
    // to 0.6, 0.2 and -0.2, so the third call reports a pause.
    if (range.max <= 0.0f)
        return false;
    m_pauseTimer -= dt;
    return m_pauseTimer <= 0.0f;
}

void EnemyWalkTask::pause(const RBS::String& animation)
{
    m_enemy->playThreatenSound();
    // Taken out before setSubTask() puts the wait in its place; otherwise the walk and its
    // progress would be lost.
    m_parkedWalk = takeSubTask();
    const float idle = Math::randomRange(m_idleRange);
    setSubTask(new TaskWait(m_enemy, animation, idle));
}

void EnemyWalkTask::resumeWalk(const Range<float>& range)
{
    // release() hands ownership back to the sub-task slot and leaves m_parkedWalk empty, so
    // isWalkParked() is false again.
    setSubTask(m_parkedWalk.release());
    restartTimer(range);
}

void EnemyWalkTask::faceTarget(const Workplace& target)
{
    m_enemy->setMoveTarget(target.getPosition() - m_enemy->getPosition());
}

// ---- ruin ---------------------------------------------------------------------------------------

TaskMercenaryRuin::TaskMercenaryRuin(Enemy* enemy, Workplace* target, int32_t targetNode)
    : EnemyWalkTask(enemy, kWalk, enemy->getWalkTime()),
      m_target(target),
      m_targetNode(targetNode),
      m_walkRange(enemy->getWalkTime())
{}

void TaskMercenaryRuin::update(float dt)
{
    if (isDone())
        return;
    if (!m_target->isDestroyable())
    {
        // The current result tells how far the task got: it is TASK_RESULT_UNDER_WAY from the
        // moment the "destroy" wait began, and the initial value before that.
        finish(getResult());
        return;
    }
    // The step is tested first because pauseDue() also counts the timer down; this way the timer
    // runs only during the walk, not during a pause or the destroying.
    if (getStep() == RUIN_ARRIVED && pauseDue(dt, m_walkRange))
    {
        m_enemy->setMoveTarget(kTowardsViewer);
        pause("frighten");
        setStep(RUIN_PAUSE_OVER);
    }
    // Also runs in the frame a pause begins, so the new wait is already updated with this dt.
    updateSteps(dt);
}

void TaskMercenaryRuin::nextStep()
{
    switch (getStep())
    {
    case RUIN_WALK:
        setSubTask(new TaskMove(m_enemy, kWalk, m_targetNode, false));
        setStep(RUIN_ARRIVED);
        return;
    case RUIN_ARRIVED:
        faceTarget(*m_target);
        setSubTask(new TaskWait(m_enemy, "destroy", kDestroyTime));
        setResult(TASK_RESULT_UNDER_WAY);
        setStep(RUIN_DESTROYED);
        return;
    case RUIN_PAUSE_OVER:
        resumeWalk(m_walkRange);
        // Back to the same step as before the pause, because the same walk is running again;
        // another pause may follow when the new timer is out.
        setStep(RUIN_ARRIVED);
        return;
    default:
        // A target that stopped qualifying in this frame (another destroyer ruined it) is left be.
        if (!m_target->isDestroyable())
        {
            finish(TASK_RESULT_UNDER_WAY);
            return;
        }
        m_target->ruin();
        finish(TASK_RESULT_DONE);
        return;
    }
}

// ---- steal --------------------------------------------------------------------------------------

TaskRogueSteal::TaskRogueSteal(Enemy* enemy, Workplace* target, int32_t targetNode, int32_t escapeNode, float stealTime)
    : EnemyWalkTask(enemy, kSneak, enemy->getWalkTime()),
      m_target(target),
      m_targetNode(targetNode),
      m_escapeNode(escapeNode),
      m_walkRange(enemy->getWalkTime()),
      m_carryRange(enemy->getCarryWalkTime()),
      m_stealTime(stealTime)
{}

void TaskRogueSteal::update(float dt)
{
    if (isDone())
        return;
    // Once the loot is taken (steps 4 and 5), the target's state no longer matters and the thief
    // carries on to the escape node.
    if (getStep() <= STEAL_STOLEN && !m_target->isStealable())
    {
        finish(getResult());
        return;
    }
    if (getStep() == STEAL_ARRIVED && pauseDue(dt, m_walkRange))
    {
        pause("beware");
        setStep(STEAL_PAUSE_OVER);
    }
    else if (getStep() == STEAL_ESCAPED && pauseDue(dt, m_carryRange))
    {
        // The loaded walk has its own animation, range and return step, so that resuming leads
        // back to the escape and not to the target.
        pause("beware_carry");
        setStep(STEAL_CARRY_PAUSE_OVER);
    }
    updateSteps(dt);
}

void TaskRogueSteal::nextStep()
{
    switch (getStep())
    {
    case STEAL_SNEAK:
        setSubTask(new TaskMove(m_enemy, kSneak, m_targetNode, false));
        setStep(STEAL_ARRIVED);
        return;
    case STEAL_ARRIVED:
        faceTarget(*m_target);
        setSubTask(new TaskWait(m_enemy, "steal", m_stealTime));
        setResult(TASK_RESULT_UNDER_WAY);
        setStep(STEAL_STOLEN);
        return;
    case STEAL_PAUSE_OVER:
        resumeWalk(m_walkRange);
        setStep(STEAL_ARRIVED);
        return;
    case STEAL_STOLEN:
        // Workers cleared the target in this very frame: nothing is taken.
        if (!m_target->isStealable())
        {
            finish(TASK_RESULT_UNDER_WAY);
            return;
        }
        takeLoot();
        return;
    case STEAL_CARRY_PAUSE_OVER:
        resumeWalk(m_carryRange);
        setStep(STEAL_ESCAPED);
        return;
    default:
        // The loot leaves the game with the thief.
        finish(TASK_RESULT_DONE);
        // Removal comes after finish(), and nothing of the task is used after it; keep it the last
        // call.
        m_enemy->removeFromWorld();
        return;
    }
}

// The product goes from the target to the thief before steal() changes the target. The timer is
// drawn anew, since what is left of it belongs to the sneaking range, not the carrying one.
void TaskRogueSteal::takeLoot()
{
    m_enemy->setCarriedResources(m_target->takeProduct());
    m_enemy->playStolenSound();
    m_target->steal();
    setSubTask(new TaskMove(m_enemy, "carry", m_escapeNode, false));
    restartTimer(m_carryRange);
    setStep(STEAL_ESCAPED);
}

// ---- escapes ------------------------------------------------------------------------------------

TaskMercenaryEscape::TaskMercenaryEscape(Enemy* enemy, int32_t escapeNode)
    : ComplexTask(kWalk), m_enemy(enemy), m_escapeNode(escapeNode)
{}

// The result becomes TASK_RESULT_UNDER_WAY only when the walk starts, so a task stopped while
// still frightening keeps its initial result.
void TaskMercenaryEscape::nextStep()
{
    switch (getStep())
    {
    case 0:
        m_enemy->setMoveTarget(kTowardsViewer);
        setSubTask(new TaskWait(m_enemy, "frighten", kFrightenTime));
        setStep(1);
        return;
    case 1:
        setSubTask(new TaskMove(m_enemy, kWalk, m_escapeNode, false));
        setResult(TASK_RESULT_UNDER_WAY);
        setStep(2);
        return;
    default:
        finish(TASK_RESULT_DONE);
        m_enemy->removeFromWorld();
        return;
    }
}

TaskRogueEscape::TaskRogueEscape(Enemy* enemy, int32_t escapeNode)
    : ComplexTask(kSneak), m_enemy(enemy), m_escapeNode(escapeNode)
{}

// The thief skips the threatening wait: step 0 starts the walk, and the next call finishes the
// task and removes the enemy.
void TaskRogueEscape::nextStep()
{
    if (getStep() == 0)
    {
        setSubTask(new TaskMove(m_enemy, kSneak, m_escapeNode, false));
        setResult(TASK_RESULT_UNDER_WAY);
        setStep(1);
        return;
    }
    finish(TASK_RESULT_DONE);
    m_enemy->removeFromWorld();
}

} // namespace Game
