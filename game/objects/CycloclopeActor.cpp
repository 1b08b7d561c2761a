/*
 * Walks the cyclops from a start node to a target node and then takes it out of the world. The
 * first update, run at the end of init, gives it the one walk task. When that ends, onTaskEnded
 * tells the owner camp and sets a flag; update sees the flag and removes the actor.
 */
#include "game/objects/CycloclopeActor.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/NpcCycloclope.h"
#include "game/world/Location.h"
#include "game/world/TaskMove.h"

namespace Game {

CycloclopeActor::CycloclopeActor(const RBS::String& ini, int32_t startNode, int32_t targetNode, NpcCycloclope* owner)
    : m_ini(ini), m_startNode(startNode), m_targetNode(targetNode), m_owner(owner)
{}

// Defined here because the header only declares AnimationPlayer, and unique_ptr needs the whole
// type to delete it.
CycloclopeActor::~CycloclopeActor() = default;

void CycloclopeActor::init()
{
    Actor::init();
    m_body = UI::createControl<UI::cPicture>(this);
    m_player = std::make_unique<AnimationPlayer>(m_body);
    const iIni& ini = *iResourceManager::getInstance()->getIni(m_ini);
    UI::cControl::load(ini, "COMMON");
    const RBS::String& speed = ini.getValue("COMMON", "moving_speed");
    // An empty value leaves the speed at its default of 100.
    if (!speed.isEmpty())
        fromString(m_movingSpeed, speed);
    m_body->load(ini, "PICTURE_BODY");
    m_player->addAnimation("walk", DIRECTION_MODE_EIGHT, ini, "ANIM_WALK");
    m_player->setAnimation("walk");
    placeOnNode(m_startNode);
    update();
}

void CycloclopeActor::update()
{
    Actor::update();
    updateTask();
    const Task* task = getTask();
    m_player->setAnimation(task ? task->getAnimation() : RBS::String("walk"));
    m_player->update(getGameDelta());
    if (!m_remove)
        return;
    if (Location* world = Location::getInstance())
        world->removeObject(this);
    UI::deleteControl(this);
}

void CycloclopeActor::updateDepth()
{
    Actor::updateDepth();
    m_body->setDepth(getDepth());
}

void CycloclopeActor::setMoveTarget(const Vector2& target)
{
    Actor::setMoveTarget(target);
    m_player->setDirection(target);
}

Task* CycloclopeActor::createNextTask()
{
    // Arrived: the cyclops leaves in this frame and takes no second walk.
    if (m_remove)
        return nullptr;
    return new TaskMove(this, "walk", m_targetNode, true);
}

void CycloclopeActor::onTaskEnded(int32_t, int32_t)
{
    // Only marks the removal: update still uses the task and the player before it deletes the
    // actor.
    m_remove = true;
    if (m_owner)
        m_owner->onActorArrived();
}

} // namespace Game
