#pragma once

#include "game/objects/Building.h"

#include <vector>

class cPanelFX;

namespace Game {

class FxFactorySkill;

// A production building that chooses its goods each cycle: the resource a prepared order or a goal
// lacks by the smallest amount. At the end of a cycle it puts the level's count of that resource out
// as goods (object_produced, key = its name, "resource" and "count"); its market product shows them
// until they are taken or stolen, and the market waits for that product's object_cleared before it
// chooses and starts again.
class Market : public Building
{
public:
    // One level's work pictures ("LEVEL_n_WORK", none for level 0), cycle seconds and units a cycle.
    struct sLevel
    {
        cPanelFX* workPictures = nullptr;
        float workTime = 0.0f;
        uint32_t count = 0;
    };

    Market();
    ~Market() override;

    // The building's update; while shown in the tree the cycle, then the highlight and the sparkle.
    void update() override;
    // The building's, the skill sparkle, the script event "produced".
    void init() override;
    // Stops hearing the product, then the building's.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_MARKET; }
    void loadParameters(const iIni& rules, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    // The building's (which starts the first cycle through onLevelBuilt), the pictures' phase.
    void onLoaded() override;
    // Warns when the product names no object of the level; the market works all the same.
    void onResolveLinks() override;
    bool givesResources(const ResourceList&, bool) const override { return false; }

    // The resource lacking least in a prepared order the world's characters can reach, else in a
    // goal of the level, else a random one; ties keep the first found.
    eResource chooseProductResource() const;
    // A new cycle with a newly chosen resource, when operational and no goods wait.
    void restartProduction();
    void stopProduction();
    void onProductCleared(eEvent event, const RBS::String& key, const ParamList& params);

    bool isStopped() const { return m_stopped; }
    bool isWaiting() const { return m_waiting; }
    float getCountdown() const { return m_countdown; }
    eResource getProductResource() const { return m_productResource; }
    const RBS::String& getProductName() const { return m_productName; }
    const std::vector<sLevel>& getLevels() const { return m_levels; }
    FxFactorySkill* getSkillSparkle() const { return m_skillSparkle; }

protected:
    void onWorkStarted(const WorkParams& order) override;
    void onRuined() override;
    void onLevelBuilt() override;
    void onRepaired() override;
    // The production hint: the current count of the chosen resource (none while stopped).
    void composeHint(HintDataResource& hint) const override;

private:
    const sLevel& currentLevel() const { return m_levels[getLevel()]; }
    void updateCycle();
    void produce();
    void updateSparkle();

    bool m_stopped = false;
    bool m_waiting = false;
    float m_countdown = 10.0f;
    eResource m_productResource = RESOURCE_NONE;
    RBS::String m_productName;
    std::vector<sLevel> m_levels;
    FxFactorySkill* m_skillSparkle = nullptr;
    RBS::String m_produceSound;
};

} // namespace Game
