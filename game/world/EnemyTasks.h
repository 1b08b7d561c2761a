#pragma once

#include "engine/base/Random.h"
#include "engine/base/Range.h"
#include "game/world/Task.h"

#include <cstdint>
#include <memory>

namespace Game {

class Enemy;
class Workplace;

// The base of the enemies' target tasks: a walk broken by short pauses in which the figure stops,
// looks about and threatens. The pause timer runs down while a walk step runs; when it is out the
// walk is set aside (owned here) and a timed wait takes its place; afterwards the same walk goes on
// from where it stopped, with a fresh draw of the timer.
class EnemyWalkTask : public ComplexTask
{
public:
    ~EnemyWalkTask() override;

    float getPauseTimer() const { return m_pauseTimer; }
    bool isWalkParked() const { return m_parkedWalk != nullptr; }

protected:
    EnemyWalkTask(Enemy* enemy, const RBS::String& animation, const Range<float>& walkRange);

    // Counts the timer down by dt when the range's maximum is above 0; true when it has run out.
    bool pauseDue(float dt, const Range<float>& range);
    // Threatens, sets the walk aside and waits with the animation for a draw of the idle range.
    void pause(const RBS::String& animation);
    // The walk set aside goes on; the timer is a fresh draw of the range.
    void resumeWalk(const Range<float>& range);
    void restartTimer(const Range<float>& range) { m_pauseTimer = Math::randomRange(range); }
    // The enemy faces the target's position.
    void faceTarget(const Workplace& target);

    Enemy* m_enemy;
    Range<float> m_idleRange;

private:
    std::unique_ptr<Task> m_parkedWalk;
    float m_pauseTimer;
};

// A destroyer walks ("walk") to a node of its target, ruins it there ("destroy", 2 seconds of action
// time) and ends; a target that stops being destroyable ends it with its current result.
class TaskMercenaryRuin : public EnemyWalkTask
{
public:
    static constexpr float kDestroyTime = 2.0f;

    TaskMercenaryRuin(Enemy* enemy, Workplace* target, int32_t targetNode);

    eTaskType getType() const override { return TASK_MERCENARY_RUIN; }
    // Target check, pause check, then the steps.
    void update(float dt) override;

protected:
    void nextStep() override;

private:
    Workplace* m_target;
    int32_t m_targetNode;
    Range<float> m_walkRange;
};

// A thief sneaks ("sneak") to a node of its target, steals ("steal") its product, and carries it
// ("carry") to the escape node, where it leaves the world with the loot. Until the loot is taken, a
// target that stops being stealable ends the task with its current result.
class TaskRogueSteal : public EnemyWalkTask
{
public:
    TaskRogueSteal(Enemy* enemy, Workplace* target, int32_t targetNode, int32_t escapeNode, float stealTime);

    eTaskType getType() const override { return TASK_ROGUE_STEAL; }
    // Target check (until the loot is taken), pause checks, then the steps.
    void update(float dt) override;

protected:
    void nextStep() override;

private:
    void takeLoot();

    Workplace* m_target;
    int32_t m_targetNode;
    int32_t m_escapeNode;
    Range<float> m_walkRange;
    Range<float> m_carryRange;
    float m_stealTime;
};

// A destroyer frightens (2 seconds), walks to the escape node and leaves the world there.
class TaskMercenaryEscape : public ComplexTask
{
public:
    static constexpr float kFrightenTime = 2.0f;

    TaskMercenaryEscape(Enemy* enemy, int32_t escapeNode);

    eTaskType getType() const override { return TASK_MERCENARY_ESCAPE; }

protected:
    void nextStep() override;

private:
    Enemy* m_enemy;
    int32_t m_escapeNode;
};

// A thief sneaks to the escape node and leaves the world there.
class TaskRogueEscape : public ComplexTask
{
public:
    TaskRogueEscape(Enemy* enemy, int32_t escapeNode);

    eTaskType getType() const override { return TASK_ROGUE_ESCAPE; }

protected:
    void nextStep() override;

private:
    Enemy* m_enemy;
    int32_t m_escapeNode;
};

} // namespace Game
