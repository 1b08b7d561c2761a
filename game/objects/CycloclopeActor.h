#pragma once

#include "game/objects/Actor.h"

#include <memory>

namespace UI {
class cPicture;
}

namespace Game {

class AnimationPlayer;
class NpcCycloclope;

// The cyclops walking from a cleared camp to its next place, through locked nodes as well. On
// arrival it tells the camp it was sent to (if any) and leaves the world.
class CycloclopeActor : public Actor
{
public:
    // The owner is the camp to activate on arrival; it lives as long as the level.
    CycloclopeActor(const RBS::String& ini, int32_t startNode, int32_t targetNode, NpcCycloclope* owner);
    ~CycloclopeActor() override;

    // Reads the ini, stands on the start node and takes its walk.
    void init() override;
    // The task, the animation; leaves the world once arrived.
    void update() override;
    eObjectType getType() const override { return OBJECT_TYPE_CYCLOCLOPE_ACTOR; }
    void updateDepth() override;

    float getActionRate(const RBS::String&) override { return 1.0f; }
    float getMovingSpeed(const RBS::String&) override { return m_movingSpeed; }
    void setMoveTarget(const Vector2& target) override;
    Task* createNextTask() override;
    // Any end of the walk: the owner camp hears of the arrival and the cyclops is removed.
    void onTaskEnded(int32_t type, int32_t result) override;

    int32_t getStartNode() const { return m_startNode; }
    int32_t getTargetNode() const { return m_targetNode; }
    NpcCycloclope* getOwner() const { return m_owner; }
    const AnimationPlayer& getAnimationPlayer() const { return *m_player; }

private:
    RBS::String m_ini;
    UI::cPicture* m_body = nullptr;
    std::unique_ptr<AnimationPlayer> m_player;
    float m_movingSpeed = 100.0f;
    bool m_remove = false;
    int32_t m_startNode = -1;
    int32_t m_targetNode = -1;
    NpcCycloclope* m_owner = nullptr;
};

} // namespace Game
