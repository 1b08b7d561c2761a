#pragma once

#include "game/objects/ProductionBuilding.h"

#include <vector>

namespace Game {

// A production building that chooses its goods each cycle: the resource a prepared order or a goal
// lacks by the smallest amount. At the end of a cycle it puts the level's count of that resource out
// as goods (object_produced, key = its name, "resource" and "count"); its market product shows them
// until they are taken or stolen, and the market waits for that product's object_cleared before it
// chooses and starts again.
class Market : public ProductionBuilding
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

    eResource getProductResource() const { return m_productResource; }
    const RBS::String& getProductName() const { return getProductObjectName(); }
    const std::vector<sLevel>& getLevels() const { return m_levels; }

protected:
    cPanelFX* getWorkPictures(unsigned level) const override { return m_levels[level].workPictures; }
    float getWorkTime(unsigned level) const override { return m_levels[level].workTime; }
    // "resource" (its name) and "count" (decimal units).
    ParamList getProductParams() const override;
    // A newly chosen resource, and the hint that names it.
    void onCycleStarted() override;
    void onCycleStopped() override { refreshHint(); }
    // The production hint: the current count of the chosen resource (none while stopped).
    void composeHint(HintDataResource& hint) const override;

private:
    const sLevel& currentLevel() const { return m_levels[getLevel()]; }

    eResource m_productResource = RESOURCE_NONE;
    std::vector<sLevel> m_levels;
};

} // namespace Game
