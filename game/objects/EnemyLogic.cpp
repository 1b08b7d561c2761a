/*
 * Decides what an enemy does next. Enemy asks createNextTask for its tasks, and each logic reacts
 * to an attack before it looks for a target; the destroyer and the thief then fall back on the way
 * to the spawn node. The base class does the search for a target, while the logics say which
 * workplaces qualify and which nodes to use. An attack sets a flag and ends the running task, so
 * the next one follows from the flag.
 */
#include "game/objects/EnemyLogic.h"

#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/sound/SoundPlayer.h"
#include "game/objects/Workplace.h"
#include "game/world/EnemyTasks.h"
#include "game/world/EventManager.h"
#include "game/world/SoundQueue.h"
#include "game/world/TaskMove.h"
#include "game/world/TaskWait.h"

#include <utility>

namespace Game {

// ---- common -------------------------------------------------------------------------------------

void EnemyLogic::loadParameters(const iIni&, const iIni&, const RBS::String&) {}

void EnemyLogic::shuffleTargets()
{
    for (size_t index = 1; index < m_targets.size(); ++index)
    {
        const size_t other = size_t(Math::randomInt(int(index)));
        std::swap(m_targets[index], m_targets[other]);
    }
}

// Takes the first workplace in the shuffled order that qualifies and has a node the enemy can get
// to, so the choice is random and not the nearest one. Nearness only picks among that workplace's
// own nodes. With B, A, C in the list, B not qualifying and no node found for A, C is taken.
bool EnemyLogic::findTarget(Workplace*& target, int32_t& node)
{
    shuffleTargets();
    for (Workplace* candidate : m_targets)
    {
        if (!qualifies(*candidate))
            continue;
        float distance = 0.0f;
        if (m_enemy.findNearestNode(getTargetNodes(*candidate), distance, node))
        {
            target = candidate;
            return true;
        }
    }
    return false;
}

bool EnemyLogic::chooseTarget() { return findTarget(m_target, m_targetNode); }

bool EnemyLogic::hasTarget()
{
    // Local results keep the chosen m_target and m_targetNode as they are, though the list is
    // still shuffled.
    Workplace* target = nullptr;
    int32_t node = -1;
    return findTarget(target, node);
}

bool EnemyLogic::canReachSpawn() const
{
    float distance = 0.0f;
    return m_enemy.getPathDistance(m_enemy.getSpawnNode(), distance);
}

void EnemyLogic::onAttacked(Actor& attacker)
{
    m_enemy.endTask();
    // The difference is the way from the enemy to the attacker, so it turns to face it.
    m_enemy.setMoveTarget(attacker.getPosition() - m_enemy.getPosition());
}

void EnemyLogic::playSound(const RBS::String& sound, const Vector2& position)
{
    if (cSoundPlayer* player = cSoundPlayer::getInstance())
        player->playAt(sound, position);
}

// ---- destroyer ----------------------------------------------------------------------------------

bool EnemyLogicDestroyer::qualifies(const Workplace& target) const { return target.isDestroyable(); }

std::vector<int> EnemyLogicDestroyer::getTargetNodes(const Workplace& target) const { return target.getDestroyNodes(); }

Task* EnemyLogicDestroyer::createNextTask()
{
    if (m_attacked)
        return new TaskWait(&m_enemy, "attack");
    if (chooseTarget())
        return new TaskMercenaryRuin(&m_enemy, getTarget(), getTargetNode());
    if (canReachSpawn())
        return new TaskMercenaryEscape(&m_enemy, m_enemy.getSpawnNode());
    // With nothing to return, Enemy::update makes the enemy leave the map.
    return nullptr;
}

void EnemyLogicDestroyer::onAttacked(Actor& attacker)
{
    // The flags come before the base call, which ends the task: the next task must already see
    // them.
    m_hostile = false;
    m_attacked = true;
    EnemyLogic::onAttacked(attacker);
}

// ---- thief --------------------------------------------------------------------------------------

void EnemyLogicThief::loadParameters(const iIni&, const iIni& rulesIni, const RBS::String& kindName)
{
    fromString(m_stealTime, rulesIni.getValue(kindName, "steal_time"));
}

bool EnemyLogicThief::qualifies(const Workplace& target) const { return target.isStealable(); }

std::vector<int> EnemyLogicThief::getTargetNodes(const Workplace& target) const { return target.getStealNodes(); }

Task* EnemyLogicThief::createNextTask()
{
    if (m_scared)
        return new TaskWait(&m_enemy, "scare");
    if (chooseTarget())
        return new TaskRogueSteal(&m_enemy, getTarget(), getTargetNode(), m_enemy.getSpawnNode(), m_stealTime);
    if (canReachSpawn())
        return new TaskRogueEscape(&m_enemy, m_enemy.getSpawnNode());
    return nullptr;
}

void EnemyLogicThief::onAttacked(Actor& attacker)
{
    m_scared = true;
    EnemyLogic::onAttacked(attacker);
}

void EnemyLogicThief::playSound(const RBS::String& sound, const Vector2& position)
{
    // Without a queue the sound is dropped; it does not fall back to the player.
    if (SoundQueue* queue = SoundQueue::getInstance())
        queue->play(SOUND_QUEUE_THIEF, sound, position);
}

// ---- tutorial -----------------------------------------------------------------------------------

bool EnemyLogicTutorial::qualifies(const Workplace&) const { return true; }

std::vector<int> EnemyLogicTutorial::getTargetNodes(const Workplace& target) const { return target.getDestroyNodes(); }

Task* EnemyLogicTutorial::createNextTask()
{
    if (m_attacked)
        return new TaskWait(&m_enemy, "attack");
    if (m_step == 1)
    {
        // The walk to the target has ended. Moving to step 2 first lets the event fire once for
        // each walk.
        m_step = 2;
        if (EventManager* bus = EventManager::getInstance())
            bus->fire(EVENT_TUTORIAL_ENEMY_READY, m_enemy.getName(), ParamList());
        return new TaskWait(&m_enemy, "frighten");
    }
    if (chooseTarget())
    {
        m_step = 1;
        return new TaskMove(&m_enemy, "walk", getTargetNode(), false);
    }
    return new TaskWait(&m_enemy, "walk");
}

void EnemyLogicTutorial::onAttacked(Actor& attacker)
{
    m_attacked = true;
    EnemyLogic::onAttacked(attacker);
}

void EnemyLogicTutorial::onRemoved()
{
    // Enemy::leave calls this once, so the event goes out once.
    if (EventManager* bus = EventManager::getInstance())
        bus->fire(EVENT_TUTORIAL_ENEMY_DEFEATED, m_enemy.getName(), ParamList());
}

} // namespace Game
