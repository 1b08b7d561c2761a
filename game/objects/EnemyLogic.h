#pragma once

#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "game/objects/Enemy.h"

#include <cstdint>
#include <vector>

class iIni;

namespace Game {

class Actor;
class Task;
class Workplace;

// What an enemy does: which target it takes, whether it counts as hostile or may be fought, and
// how it reacts to a fight. Owned by its enemy; each kind keeps its own copy of the spawner's
// targets (workplaces live as long as the level).
class EnemyLogic
{
public:
    virtual ~EnemyLogic() = default;
    EnemyLogic(const EnemyLogic&) = delete;
    EnemyLogic& operator=(const EnemyLogic&) = delete;

    virtual void loadParameters(const iIni& enemyIni, const iIni& rulesIni, const RBS::String& kindName);
    virtual bool isHostile() const = 0;
    virtual bool isAttackable() const { return true; }
    // A target the logic would take can be reached now (the targets are shuffled all the same).
    bool hasTarget();
    // The task to take when the enemy has none; none when it has nothing left to do.
    virtual Task* createNextTask() = 0;
    // The kind's flags, then the common reaction: the task ends, the enemy faces the attacker.
    virtual void onAttacked(Actor& attacker);
    virtual void onRemoved() {}
    virtual void playSound(const RBS::String& sound, const Vector2& position);

    const Enemy::Targets& getTargets() const { return m_targets; }
    Workplace* getTarget() const { return m_target; }
    int32_t getTargetNode() const { return m_targetNode; }

protected:
    EnemyLogic(Enemy& enemy, const Enemy::Targets& targets) : m_enemy(enemy), m_targets(targets) {}

    // Whether the target is one the kind goes for, and the nodes it works it from.
    virtual bool qualifies(const Workplace& target) const = 0;
    virtual std::vector<int> getTargetNodes(const Workplace& target) const = 0;
    // The targets shuffled; the first that qualifies with a reachable node.
    bool findTarget(Workplace*& target, int32_t& node);
    // findTarget, keeping the target and node it found.
    bool chooseTarget();
    // The escape to the spawn node when it can be reached; none else.
    bool canReachSpawn() const;

    Enemy& m_enemy;

private:
    void shuffleTargets();

    Enemy::Targets m_targets;
    Workplace* m_target = nullptr;
    int32_t m_targetNode = -1;
};

// Walks to a destroyable target and ruins it; hostile until attacked, then fights back.
class EnemyLogicDestroyer : public EnemyLogic
{
public:
    EnemyLogicDestroyer(Enemy& enemy, const Enemy::Targets& targets) : EnemyLogic(enemy, targets) {}

    bool isHostile() const override { return m_hostile; }
    Task* createNextTask() override;
    void onAttacked(Actor& attacker) override;

    bool isAttacked() const { return m_attacked; }

protected:
    bool qualifies(const Workplace& target) const override;
    std::vector<int> getTargetNodes(const Workplace& target) const override;

private:
    bool m_hostile = true;
    bool m_attacked = false;
};

// Sneaks to a stealable target, takes its product and carries it off; never hostile, scared when
// attacked.
class EnemyLogicThief : public EnemyLogic
{
public:
    static constexpr float kDefaultStealTime = 1.0f;

    EnemyLogicThief(Enemy& enemy, const Enemy::Targets& targets) : EnemyLogic(enemy, targets) {}

    // The rules section's "steal_time".
    void loadParameters(const iIni& enemyIni, const iIni& rulesIni, const RBS::String& kindName) override;
    bool isHostile() const override { return false; }
    Task* createNextTask() override;
    void onAttacked(Actor& attacker) override;
    // Through the level's sound queue of thieves.
    void playSound(const RBS::String& sound, const Vector2& position) override;

    bool isScared() const { return m_scared; }
    float getStealTime() const { return m_stealTime; }

protected:
    bool qualifies(const Workplace& target) const override;
    std::vector<int> getTargetNodes(const Workplace& target) const override;

private:
    bool m_scared = false;
    float m_stealTime = kDefaultStealTime;
};

// The tutorial's enemy: walks to a target (step 1), announces itself and frightens there (step 2,
// the only step in which it may be fought); never hostile.
class EnemyLogicTutorial : public EnemyLogic
{
public:
    EnemyLogicTutorial(Enemy& enemy, const Enemy::Targets& targets) : EnemyLogic(enemy, targets) {}

    bool isHostile() const override { return false; }
    bool isAttackable() const override { return m_step == 2; }
    Task* createNextTask() override;
    void onAttacked(Actor& attacker) override;
    // Fires tutorial_enemy_defeated.
    void onRemoved() override;

    int32_t getStep() const { return m_step; }
    bool isAttacked() const { return m_attacked; }

protected:
    bool qualifies(const Workplace& target) const override;
    std::vector<int> getTargetNodes(const Workplace& target) const override;

private:
    int32_t m_step = 0;
    bool m_attacked = false;
};

} // namespace Game
