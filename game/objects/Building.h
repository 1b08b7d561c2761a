#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cCurveController;
class cPanelFX;
class iCurve;

namespace Game {

class ActionIcon;
class HintDataResource;
class FxBuildDust;
class FxRuinFire;
class FxRuinSmoke;

// The look of one level of a building: its intact and ruined picture groups (object-ini sections
// beginning with "LEVEL_n_PIC" and "LEVEL_n_RUINED"), where its action icon stands, where fires
// burn when it is ruined, and its click area relative to the building.
struct BuildingLevelLook
{
    cPanelFX* intactPictures = nullptr;
    cPanelFX* ruinedPictures = nullptr;
    Vector2 upgradeMarkPos;
    std::vector<Vector2> firePositions;
    Polygon clickArea;
};

// The base of the levelled buildings: an unbuilt site (level 0), standing (1 .. maxLevel) or
// ruined. It offers a construction order per level, a repair per level (the construction's
// counts halved) or, in the extra campaign's ruin mode, its ruin order; shakes, cross-fades and
// raises dust while it is built, burns and smokes while ruined, scores each finished level, locks
// its road nodes while it stands and tells the level through the bus, its script events, sounds
// and trophies. A command's state change is complete before its events and scripts run.
class Building : public Workplace
{
public:
    // Levels beyond this are refused as data: looks and orders are made per level.
    static constexpr unsigned kLevelLimit = 99;
    // Levels with a script event of their own ("built_1" .. "built_5").
    static constexpr unsigned kScriptedLevels = 5;
    static constexpr int kOrderBuild = 2;
    static constexpr int kOrderRuin = 3;

    enum eBuildingMode
    {
        MODE_FREE = 0,
        MODE_ORDERED = 1,
        MODE_WORKING = 2,
    };

    Building();
    ~Building() override;
    void init() override;
    void deinit() override;
    void update() override;
    void executeCommand(eScriptAction action, const std::vector<RBS::String>& words) override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void onResolveLinks() override;

    bool hitTest(const Vector2& point) const override;
    bool isDestroyable() const override { return isOperational(); }
    std::vector<int> getDestroyNodes() const override;
    RBS::String getRefusalMessage() const override;
    iHintData* getHintData() override;
    bool isStanding() const override { return m_level > 0 && !m_ruined; }

    virtual bool isRuined() const { return m_ruined; }
    virtual bool isOperational() const { return m_level > 0 && !m_ruined && m_buildingMode == MODE_FREE; }

    RBS::String getHintTitle(const RBS::String& displayName) const;
    ResourceList getUpgradeCost() const;
    CharacterList getUpgradeCharacters() const;
    ResourceList getRepairCost() const;
    CharacterList getRepairCharacters() const;
    ResourceList getRuinCost() const { return m_ruinOrder.cost; }
    CharacterList getRuinCharacters() const { return m_ruinOrder.characters; }
    const Polygon& getClickArea() const { return m_levelLooks[m_level].clickArea; }
    void setBuildingMode(eBuildingMode mode);
    void updateLockState();
    void prepareNextOrder();

    unsigned getLevel() const { return m_level; }
    unsigned getMaxLevel() const { return m_maxLevel; }
    unsigned getRulesMaxLevel() const { return unsigned(m_buildOrders.size()); }
    eBuildingMode getBuildingMode() const { return m_buildingMode; }
    int getOfferedKind() const { return m_offeredKind; }
    bool isCovered() const { return m_covered; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<WorkParams>& getBuildOrders() const { return m_buildOrders; }
    const std::vector<WorkParams>& getRepairOrders() const { return m_repairOrders; }
    const WorkParams& getRuinOrder() const { return m_ruinOrder; }
    const std::vector<uint32_t>& getScores() const { return m_scores; }
    const BuildingLevelLook& getLevelLook(unsigned level) const { return m_levelLooks[level]; }
    cPanelFX* getCurrentPictures() const { return m_currentPictures; }
    ActionIcon* getActionIcon() const { return m_actionIcon; }
    const std::vector<FxRuinFire*>& getRuinFires() const { return m_ruinFires; }
    const std::vector<FxRuinSmoke*>& getRuinSmokes() const { return m_ruinSmokes; }
    FxBuildDust* getBuildDust() const { return m_buildDust; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkProgress(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    void onRuined() override;
    virtual void onLevelBuilt();
    virtual void onRepaired();
    // After every level change, ruin and repair, once the building's own state is set and before
    // its events and scripts run: the kinds bring their own state up to date here.
    virtual void onBuildingChanged() {}

    // The rules' per-level list of the key: max-level entries, padded with 0.
    std::vector<uint32_t> readLevelCounts(const iIni& rules, const RBS::String& section, const RBS::String& key) const;
    // The same for seconds: each a finite time of 0 or more.
    std::vector<float> readLevelTimes(const iIni& rules, const RBS::String& section, const RBS::String& key) const;
    // For every name of the vocabulary: the per-level "need_<name>" list into the build orders'
    // list and "ruin_<name>" into the ruin order's.
    template <typename Kind, size_t Count, typename List>
    void readNeeds(const iIni& rules, const RBS::String& section, List WorkParams::*list);
    const iIni* getObjectIni() const { return m_objectIni; }
    // The hint again: the title and the line of the offered order; a kind may add its own lines.
    virtual void composeHint(HintDataResource& hint) const;
    // The hint of a producing building: the title, what the standing level gives, the offered
    // order and what the repair or the next level will give.
    void composeProductionHint(HintDataResource& hint, const ResourceList& gives, const ResourceList& willGive) const;
    // composeHint on the building's own hint.
    void refreshHint();
    // The order the building offers now: kOrderBuild for a construction or repair, kOrderRuin, or 0.
    int getOfferedLine() const;
    // The hover or blink highlight on the pictures.
    void applyHighlight(cPanelFX& pictures) const;

private:
    void readCommonKeys();
    void registerEvents();
    void addOfferedLine(HintDataResource& hint) const;
    void readOrders(const iIni& rules, const RBS::String& section);
    void readLevelLook(const iIni& ini, unsigned level);
    void readPlacementLevels(const iXml& element);
    void makeRepairOrders();
    void readScores();
    void applyLooks();
    // A built or repaired building's looks, icon, locks, next order and hint for its level.
    void refreshStanding();
    void updateActionIcon();
    void startRuinEffects();
    void stopRuinEffects();
    void startRuinCrossFade();
    void stopRuinCrossFade();
    void onRuinCrossFadeFinished(cCurveController* controller);
    void onRuinFadeOldFinished(cCurveController* controller);
    void stopShake(cCurveController*& shake);
    void stopBuildDust();
    void applyBuildProgress(const WorkParams& order);
    void announce(eEvent event, const ParamList& params, const char* script);
    // The level's score at the progress bar.
    void addScore(uint32_t amount) const;
    void awardBuilt() const;
    void onCoverCleared(eEvent event, const RBS::String& key, const ParamList& params);
    void onCoverRestored(eEvent event, const RBS::String& key, const ParamList& params);
    void onResearched(eEvent event, const RBS::String& key, const ParamList& params);
    void unsubscribeAll();
    bool isExtraRuinMode() const { return m_offeredKind == kOrderRuin; }

    cPanelFX* m_currentPictures = nullptr;
    cPanelFX* m_nextPictures = nullptr;
    ActionIcon* m_actionIcon = nullptr;
    RBS::String m_coverObstacle;
    bool m_covered = false;
    RBS::String m_buildCurveFile;
    RBS::String m_buildShakeCurve;
    RBS::String m_buildChangeOldCurve;
    RBS::String m_buildChangeNewCurve;
    cCurveController* m_buildShake = nullptr;
    iCurve* m_buildOldAlpha = nullptr;
    iCurve* m_buildNewAlpha = nullptr;
    RBS::String m_ruinCurveFile;
    RBS::String m_ruinShakeCurve;
    RBS::String m_ruinChangeOldCurve;
    RBS::String m_ruinChangeNewCurve;
    cCurveController* m_ruinShake = nullptr;
    // The cross-fade of a ruin in play: old pictures out, ruined ones in.
    cCurveController* m_ruinFadeOld = nullptr;
    cCurveController* m_ruinFadeNew = nullptr;
    FxBuildDust* m_buildDust = nullptr;
    std::vector<FxRuinFire*> m_ruinFires;
    std::vector<FxRuinSmoke*> m_ruinSmokes;
    eBuildingMode m_buildingMode = MODE_FREE;
    bool m_ruined = false;
    RBS::String m_research;
    unsigned m_maxLevel = 0;
    unsigned m_level = 1;
    bool m_leveled = false;
    std::vector<BuildingLevelLook> m_levelLooks;
    std::vector<WorkParams> m_buildOrders;
    std::vector<WorkParams> m_repairOrders;
    WorkParams m_ruinOrder;
    int m_offeredKind = kOrderBuild;
    bool m_repairAfterRuin = true;
    std::vector<uint32_t> m_scores;
    std::unique_ptr<HintDataResource> m_hint;
    bool m_loaded = false;
    const iIni* m_objectIni = nullptr;
    RBS::String m_hintTitlePlace;
    RBS::String m_hintTitleBuilt;
    RBS::String m_hintTitleBuiltLeveled;
    RBS::String m_hintTitleRuined;
    RBS::String m_hintTitleRuinedLeveled;
    RBS::String m_maxBuiltClick;
    RBS::String m_builtSound;
    RBS::String m_ruinedSound;
};

} // namespace Game
