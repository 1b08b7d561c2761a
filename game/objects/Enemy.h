#pragma once

#include "engine/base/DelegateList.h"
#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "game/objects/Actor.h"
#include "game/objects/AnimationPlayer.h"
#include "game/world/ParamList.h"
#include "game/world/iEnemy.h"

#include <memory>
#include <vector>

class cPictureFX;
class iIni;

namespace UI {
class cPicture;
}

namespace Game {

class EnemyLogic;
class HintDataResource;
class HintHolder;
class Workplace;

// An intruder on the roads, made only by a spawner: it walks to one of the spawner's targets to
// ruin it (destroyer) or to steal its goods (thief), or plays the tutorial's scripted part; its
// logic, chosen by the enemy ini's [OBJECT] "logic", decides what it does next. A click orders
// and pays a fight against it while it is on the map (map state 1: inside the chase zone); a
// defeated enemy gives back its loot and earns its score. Its own ini (config/game/enemies, found
// by kind name) and rules section are read in init, not through the object load sequence.
//
// Map states: 0 approaching, 1 on the map (hostile and attackable as its logic says), 2 gone (left
// the chase zone). Leaving the map fades the body out; when it is hidden the enemy leaves the world
// and is deleted. A task that brings it back to its spawn node removes it at once (removeFromWorld).
class Enemy : public Actor, public iEnemy
{
public:
    using Targets = std::vector<Workplace*>;
    using LeaveListeners = DelegateList<iDelegate0<void>>;

    static constexpr const char* kEffectsIni = "config/game/effects/enemy.ini";
    // The object name every tutorial enemy takes.
    static constexpr const char* kTutorialName = "TutorialEnemy";

    // Anyone may listen for the enemy leaving the map (called once, by leave).
    LeaveListeners leaveListeners;

    // The kind name (the spawner's "enemy"), the node it appears on and a copy of the spawner's
    // targets for its logic. The score comes from the scoring file's [ENEMIES], the logic from the
    // enemy ini's [OBJECT] "logic" (thief when empty or without an ini).
    Enemy(const RBS::String& kindName, int32_t spawnNode, const Targets& targets);
    ~Enemy() override;

    eObjectType getType() const override { return OBJECT_TYPE_ENEMY; }
    // Children, the enemy ini and the rules section; shown and active at its spawn node.
    void init() override;
    void update() override;
    void updateDepth() override;
    void drawDebugOutline() override;

    float getActionRate(const RBS::String& animation) override;
    float getMovingSpeed(const RBS::String& animation) override;
    void setMoveTarget(const Vector2& target) override;
    Task* createNextTask() override;

    // iEnemy.
    Object& getObject() override { return *this; }
    Actor& getActor() override { return *this; }
    bool isHostile() const override;
    bool isAttackable() const override;
    bool hitTest(const Vector2& point) const override;
    void setHovered(bool hovered) override { m_hovered = hovered; }
    void setAttackOrdered(bool ordered) override;
    bool isAttackOrdered() const override { return m_attackOrdered; }
    CharacterList getFightingCharacters() const override { return m_needCharacters; }
    ResourceList getFightingCost() const override { return m_fightCost; }
    float getFightTime() const override { return m_fightTime; }
    void onAttacked(Actor& attacker) override;
    void showHint(iHintData* data) override;
    void leave(bool defeated) override;
    int32_t getEdgeEndA() const override { return Actor::getEdgeEndA(); }

    // The threatening sound through the logic; the tasks play it when the enemy stops to look around.
    void playThreatenSound();
    // The thief's sound when it has taken its loot.
    void playStolenSound();
    // Out of the world and handed to deferred deletion, without leaving (no score, no listeners);
    // a fight ordered against it is refunded first.
    void removeFromWorld();

    ResourceList getCarriedResources() const { return m_carried; }
    void setCarriedResources(const ResourceList& carried) { m_carried = carried; }
    const RBS::String& getKindName() const { return m_kindName; }
    eEnemyLogic getLogicKind() const { return m_logicKind; }
    EnemyLogic& getLogic() const { return *m_logic; }
    int32_t getSpawnNode() const { return m_spawnNode; }
    const Range<float>& getWalkTime() const { return m_walkTime; }
    const Range<float>& getIdleTime() const { return m_idleTime; }
    const Range<float>& getCarryWalkTime() const { return m_carryWalkTime; }
    uint32_t getScore() const { return m_score; }
    int32_t getMapState() const { return m_mapState; }
    float getTimeOnMap() const { return m_timeOnMap; }
    bool isHovered() const { return m_hovered; }
    bool isLeaving() const { return m_leaving; }
    bool isFightBegun() const { return m_fightBegun; }
    bool wasAppearPlayed() const { return m_appearPlayed; }
    const ResourceList& getPaidCost() const { return m_paidCost; }
    const RBS::String& getTitle() const { return m_title; }
    const RBS::String& getDefaultAnimation() const { return m_defaultAnimation; }
    const Polygon& getClickArea() const { return m_clickArea; }
    cPictureFX* getBody() const { return m_bodyPicture; }
    UI::cPicture* getCheckpoint() const { return m_checkpointPicture; }
    AnimationPlayer& getAnimationPlayer() const { return *m_animationPlayer; }
    HintHolder* getHintHolder() const { return m_hintHolder; }

private:
    void createChildren();
    void loadEnemyIni(const iIni& ini);
    void declareAnimations(const iIni& ini);
    void readSounds(const iIni& ini);
    void readMotion(const iIni& ini);
    void loadRules(const iIni& rules);
    void composeHint();
    void onActionFrame(const RBS::String& animation);
    void onBodyHidden();
    void updateAnimation();
    void updateAppearSound();
    void updateMapState();
    // The resources fly from the fight mark, with "+" when given back, "-" when paid.
    void flyResources(const ResourceList& resources, bool add, uint32_t score) const;

    RBS::String m_kindName;
    eEnemyLogic m_logicKind = ENEMY_LOGIC_THIEF;
    cPictureFX* m_bodyPicture = nullptr;
    UI::cPicture* m_checkpointPicture = nullptr;
    std::unique_ptr<AnimationPlayer> m_animationPlayer;
    RBS::String m_defaultAnimation;
    AnimationActions m_actions;
    const iIni* m_effectsIni = nullptr;
    bool m_hovered = false;
    bool m_attackOrdered = false;
    // A warrior reached it: the paid fight is under way.
    bool m_fightBegun = false;
    float m_timeOnMap = 0.0f;
    CharacterList m_needCharacters{};
    ResourceList m_fightCost{};
    ResourceList m_paidCost{};
    float m_fightTime = 0.0f;
    uint32_t m_score = 0;
    float m_workingRate = 1.0f;
    float m_movingSpeed = 100.0f;
    Range<float> m_walkTime{1.0f, 1.0f};
    Range<float> m_idleTime{1.0f, 1.0f};
    Range<float> m_carryWalkTime{1.0f, 1.0f};
    int32_t m_spawnNode;
    std::unique_ptr<EnemyLogic> m_logic;
    ResourceList m_carried{};
    Polygon m_clickArea;
    HintHolder* m_hintHolder = nullptr;
    std::unique_ptr<HintDataResource> m_hintData;
    RBS::String m_title;
    bool m_appearPlayed = false;
    // leave has run: it acts once, and a leaving enemy is no longer attackable.
    bool m_leaving = false;
    int32_t m_mapState = 0;
    RBS::String m_appearSound;
    RBS::String m_threatenSound;
    RBS::String m_stoleSound;
    RBS::String m_dieSound;
};

} // namespace Game
