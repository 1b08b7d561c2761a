#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cCurveController;
class cPanelFX;

namespace Game {

class FxRuinFire;
class FxRuinSmoke;
class HintDataResource;

// A camp, cave or gate that sends enemies of one kind at a list of target workplaces: while active
// it makes a spawn attempt every period (drawn anew each time) and puts a new enemy on its spawn
// node when the level runs, the tutorial allows enemies, the store could pay every fight on the
// map plus the new one, and some target qualifies and can be reached. It may wait for an inflictor
// (an obstacle cleared, a building reaching a level), spawn once or periodically, and hold its
// timer while no target qualifies. Characters can destroy it (work kind 4): it then shows ruined
// with fire and smoke, stops spawning, scores and counts as cleared for the goals.
class EnemySpawner : public Workplace
{
public:
    static constexpr int kOrderDestroy = 4;
    static constexpr const char* kRuinEffectsIni = "config/game/effects/ruin.ini";

    enum eState
    {
        STATE_WAITING = 0,
        STATE_ACTIVE = 1,
        STATE_DESTROY_ORDERED = 2,
        STATE_BEING_DESTROYED = 3,
        STATE_DESTROYED = 4,
    };

    enum ePeriodicMode
    {
        PERIODIC_DONE = 0,
        PERIODIC_ONCE = 1,
        PERIODIC_ALWAYS = 2,
    };

    EnemySpawner();
    ~EnemySpawner() override;

    void init() override;
    // Unsubscribes from the inflictor.
    void deinit() override;
    // The workplace update, the highlight, the spawn timer.
    void update() override;
    eObjectType getType() const override { return OBJECT_TYPE_ENEMY_SPAWNER; }
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    // The spawned kind's logic and fighting cost (its enemy ini and rules section must exist), the
    // score, the first state.
    void onLoaded() override;
    // The inflictor's events and the targets.
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    bool isCleared() const override { return m_state == STATE_DESTROYED; }
    iHintData* getHintData() override;

    // Pictures, effects and the destroy order of the state.
    void setState(int state);
    // One spawn attempt: an enemy joins the world when maySpawn; true when one did.
    bool trySpawn();
    // Every condition of a spawn, in order: the level runs, the tutorial allows the kind, the fights
    // are affordable, a target qualifies and one can be reached.
    bool maySpawn() const;
    // Whether the player could pay a fight against every enemy on the map and one more of this kind.
    bool canAffordFights() const;
    // Some target qualifies for the spawned kind (stealable for thieves, destroyable for the others).
    bool hasQualifyingTarget() const;
    // Some qualifying target has a node reachable by road from the spawn node.
    bool hasReachableTarget() const;

    void onInflictorEvent(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    int getPeriodicMode() const { return m_periodicMode; }
    float getSpawnTimer() const { return m_timer; }
    const Range<float>& getPeriod() const { return m_period; }
    bool isTimerNeedingTarget() const { return m_timerNeedsTarget; }
    const RBS::String& getEnemyName() const { return m_enemyName; }
    eEnemyLogic getEnemyLogic() const { return m_enemyLogic; }
    const ResourceList& getEnemyFightCost() const { return m_enemyFightCost; }
    const std::vector<Workplace*>& getTargets() const { return m_targets; }
    int32_t getSpawnNode() const { return m_spawnNode; }
    const RBS::String& getInflictorName() const { return m_inflictorName; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    bool isDisplayed() const { return m_displayed; }
    const WorkParams& getDestroyOrder() const { return m_destroyOrder; }
    uint32_t getScore() const { return m_score; }
    cPanelFX* getStandPictures() const { return m_standPictures; }
    cPanelFX* getRuinedPictures() const { return m_ruinedPictures; }
    cCurveController* getShake() const { return m_shake; }
    size_t getFireCount() const { return m_fireEffects.size(); }
    size_t getSmokeCount() const { return m_smokeEffects.size(); }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkProgress(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;

private:
    void readSpawnedKind();
    void findInflictor();
    void findTargets();
    void subscribeInflictor(bool on);
    void updateTimer();
    bool qualifies(const Workplace& target) const;
    void startRuinEffects();
    void stopShake();
    void awardTrophies() const;

    int m_state = STATE_WAITING;
    cPanelFX* m_standPictures = nullptr;
    cPanelFX* m_ruinedPictures = nullptr;
    RBS::String m_ruinCurve;
    RBS::String m_ruinShake;
    cCurveController* m_shake = nullptr;
    std::vector<Vector2> m_firePositions;
    std::vector<FxRuinFire*> m_fireEffects;
    std::vector<FxRuinSmoke*> m_smokeEffects;
    RBS::String m_destroySound;
    bool m_displayed = true;
    RBS::String m_inflictorName;
    int32_t m_inflictorLevel = -1;
    // The inflictor's events, chosen by its class at link time (no pointer to it is kept).
    std::vector<eEvent> m_inflictorEvents;
    bool m_inflictorIsBuilding = false;
    RBS::String m_targetObjects;
    std::vector<Workplace*> m_targets;
    bool m_timerNeedsTarget = false;
    RBS::String m_enemyName;
    eEnemyLogic m_enemyLogic = ENEMY_LOGIC_THIEF;
    ResourceList m_enemyFightCost{};
    int m_periodicMode = PERIODIC_ALWAYS;
    float m_timer = 0.0f;
    Range<float> m_period{0.0f, 0.0f};
    int32_t m_spawnNode = -1;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hintData;
    WorkParams m_destroyOrder;
    uint32_t m_score = 0;
};

} // namespace Game
