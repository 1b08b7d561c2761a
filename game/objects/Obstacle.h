#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/Range.h"
#include "game/objects/ProductPulse.h"
#include "game/objects/Workplace.h"

#include <array>
#include <memory>
#include <vector>

class cCurveController;
class cPanelFX;
class cPictureFX;
class iIni;

namespace Game {

class FxFactorySkill;
class HintDataResource;
class iFxObstacle;

// Everything on a level map that characters clear: a tree, bush or rock that blocks road nodes, a
// factory's product pile, an obstacle a wizard conjures, a cyclops locks, a research place reveals
// or another object's progress makes appear and vanish, and one that grows back by itself. It
// stands (its stand pictures) or is cleared (its clean pictures); the player orders the clear,
// characters work it for its time and carry away what it gives. Thieves take a standing one,
// destroyers put a cleared one back. It lives for the whole level and only changes state.
class Obstacle : public Workplace
{
public:
    static constexpr int kOrderClear = 4;

    enum eState
    {
        STATE_LOCKED = 0,
        STATE_STANDING = 1,
        STATE_ORDERED = 2,
        STATE_CLEARING = 3,
        STATE_CLEARED = 4,
    };

    // The moments that play an effect of the effects ini.
    enum eEffectRole
    {
        EFFECT_WORK = 0,
        EFFECT_TAKE = 1,
        EFFECT_PRODUCT = 2,
        EFFECT_SHOW = 3,
        EFFECT_HIDE = 4,
        EFFECT_ROLE_COUNT = 5,
    };

    static constexpr const char* kEffectsIni = "config/game/effects/obstacle.ini";

    Obstacle();
    ~Obstacle() override;

    // Workplace update, regrowth, product pulse, highlight and progress, skill sparkle.
    void update() override;
    void init() override;
    // Unsubscribes every listener and deletes the running effects.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_OBSTACLE; }
    // Show and hide; "clear" and "restore" whatever the state.
    void executeCommand(eScriptAction action, const std::vector<RBS::String>& words) override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    bool isDestroyable() const override { return m_state == STATE_CLEARED; }
    std::vector<int> getDestroyNodes() const override { return m_clearOrder.workNodes; }
    bool isStealable() const override { return m_state == STATE_STANDING || m_state == STATE_ORDERED; }
    std::vector<int> getStealNodes() const override { return m_clearOrder.workNodes; }
    // Standing and giving one of the resources the list counts.
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    bool isCleared() const override { return m_state == STATE_CLEARED; }
    iHintData* getHintData() override;

    // Enters the state: the order of a standing one, the regrowth time of a cleared periodic one,
    // the node locks.
    void setState(int state);
    // Cleared now, with the take effect (taken) or the hide effect.
    void clear(bool taken);
    // Standing now, with the product effect (product) or the show effect.
    void restore(bool product);
    // The effect of the type, loaded from the section, with the handler in its finished list; null
    // for an empty or unknown type and for what it cannot be made from. The handler is deleted when
    // no effect is made or the load throws.
    iFxObstacle* createEffect(const RBS::String& section, const RBS::String& type,
                              iDelegate1<void, iFxObstacle*>* finishHandler);
    void updateNodeLocks();
    void refreshHint();

    void onInflictorEvent(eEvent event, const RBS::String& key, const ParamList& params);
    void onWizardConjured(eEvent event, const RBS::String& key, const ParamList& params);
    void onFactoryProduced(eEvent event, const RBS::String& key, const ParamList& params);
    void onResearched(eEvent event, const RBS::String& key, const ParamList& params);
    void onCyclopsLocked(eEvent event, const RBS::String& key, const ParamList& params);
    void onCyclopsActivated(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    bool isClearable() const { return m_clearable; }
    bool isFixed() const { return m_fixed; }
    bool isLiveWhenCleared() const { return m_liveWhenCleared; }
    bool locksOnClear() const { return m_lockOnClear; }
    bool isProductPile() const { return !m_factory.isEmpty(); }
    uint32_t getScore() const { return m_score; }
    float getRegrowthLeft() const { return m_regrowthLeft; }
    float getRegrowthTotal() const { return m_regrowthTotal; }
    const WorkParams& getClearOrder() const { return m_clearOrder; }
    const RBS::String& getInflictorName() const { return m_inflictor; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    eInflictorAction getInflictorAction() const { return m_inflictorAction; }
    const RBS::String& getEffectType(eEffectRole role) const { return m_effectTypes[role]; }
    iFxObstacle* getRunningEffect(eEffectRole role) const { return m_runningEffects[role]; }
    cPanelFX* getStandPictures() const { return m_standPictures; }
    cPanelFX* getCleanPictures() const { return m_cleanPictures; }
    FxFactorySkill* getSkillSparkle() const { return m_skillSparkle; }
    cCurveController* getPulse() const { return m_pulse ? m_pulse->getController() : nullptr; }
    float getPulseCountdown() const { return m_pulse ? m_pulse->getCountdown() : 0.0f; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkProgress(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    void onRuined() override;
    void onStolen() override;

private:
    // Stores the state and applies the order and locks; a cleared periodic obstacle keeps its
    // regrowth time.
    void enterState(int state);
    // The first of factory, wizard, research, cycloclope and inflictor that is set decides.
    void readPlacementCase(bool existsAtStart);
    uint32_t computeScore() const;
    // A pile whose factory is no factory plays no product effect; a warning says so.
    void checkProductSource();
    // Starts the role's effect; with no type the role's running effect stays and is returned.
    iFxObstacle* startEffect(eEffectRole role);
    // The running effect of the role ends now, its handler run.
    void finishEffect(eEffectRole role);
    void onClearingEffectFinished(iFxObstacle* effect);
    void onStandingEffectFinished(iFxObstacle* effect);
    void forgetEffect(iFxObstacle* effect);
    bool isFinishedByStanding(eEffectRole role) const { return role == EFFECT_PRODUCT || role == EFFECT_SHOW; }
    iFxObstacle* createConjure();
    iFxObstacle* createProduct(cPictureFX& stand);
    void updateRegrowth();
    void updatePulse();
    void updateLooks();
    void updateSparkle();
    bool isLive() const;
    void awardTrophies() const;
    void setGoalsActive(const std::vector<RBS::String>& goals, bool active) const;
    void unsubscribeAll();
    // The subscriptions to the inflictor's events by its class, on or off.
    void subscribeInflictor(bool on);
    void subscribe(eEvent event, const RBS::String& key,
                   void (Obstacle::*handler)(eEvent, const RBS::String&, const ParamList&), bool on);

    int m_state = STATE_STANDING;
    cPanelFX* m_standPictures = nullptr;
    cPanelFX* m_cleanPictures = nullptr;
    FxFactorySkill* m_skillSparkle = nullptr;
    std::array<RBS::String, EFFECT_ROLE_COUNT> m_effectSections;
    std::array<RBS::String, EFFECT_ROLE_COUNT> m_effectTypes;
    std::array<iFxObstacle*, EFFECT_ROLE_COUNT> m_runningEffects{};
    const iIni* m_effectsIni = nullptr;
    // A product pile's swell while it waits.
    std::unique_ptr<ProductPulse> m_pulse;
    RBS::String m_workSound;
    RBS::String m_finishSound;
    RBS::String m_factory;
    RBS::String m_wizard;
    RBS::String m_research;
    RBS::String m_cycloclope;
    RBS::String m_inflictor;
    // The inflictor's events, chosen by its class at link time (no pointer to it is kept).
    std::vector<eEvent> m_inflictorEvents;
    int32_t m_inflictorLevel = -1;
    eInflictorAction m_inflictorAction = INFLICTOR_ACTION_SWITCH;
    // Whether the pile's factory is one (it flies the product effect from there).
    bool m_factoryFound = false;
    RBS::String m_ruinedGoal;
    std::vector<RBS::String> m_clearedGoals;
    bool m_fixed = true;
    float m_regrowthLeft = 0.0f;
    float m_regrowthTotal = 1.0f;
    Range<float> m_period{0.0f, 0.0f};
    bool m_applySkill = false;
    bool m_clearable = true;
    bool m_liveWhenCleared = false;
    bool m_lockOnClear = false;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    RBS::String m_hintTextKey{"hint_clear"};
    WorkParams m_clearOrder;
    uint32_t m_score = 0;
};

} // namespace Game
