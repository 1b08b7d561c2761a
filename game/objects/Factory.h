#pragma once

#include "game/objects/ProductionBuilding.h"

#include <vector>

namespace Game {

class Obstacle;

// A production building that makes its level's yield every cycle and puts it on its pile, an
// obstacle named by "obstacle" that workers clear like any other; the pile's object_cleared starts
// the next cycle.
class Factory : public ProductionBuilding
{
public:
    // One level's work: its pictures (none for level 0), its cycle time and its yield.
    struct sLevelWork
    {
        cPanelFX* pictures = nullptr;
        float workTime = 0.0f;
        ResourceList yield{};
    };

    Factory();
    ~Factory() override;

    eObjectType getType() const override { return OBJECT_TYPE_FACTORY; }
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    // The building's, a first cycle shortened at random, the pictures' phase.
    void onLoaded() override;
    void onResolveLinks() override;

    // Only now: operational and the level's yield holds a resource of the mask; otherwise the yield
    // of the level, level 1 for an unbuilt site.
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    // Only while the pile is cleared.
    bool givesResourcesNow(const ResourceList& resources) const override;

    bool isProductWaiting() const { return isWaiting(); }
    const RBS::String& getPileName() const { return getProductObjectName(); }
    const Obstacle* getPile() const { return m_pile; }
    // Index 0 (unbuilt) to the rules' max level.
    const std::vector<sLevelWork>& getLevelWork() const { return m_levels; }

protected:
    cPanelFX* getWorkPictures(unsigned level) const override { return m_levels[level].pictures; }
    float getWorkTime(unsigned level) const override { return m_levels[level].workTime; }
    // "product": the level's yield as text.
    ParamList getProductParams() const override;
    // The title, the yield of the standing level, the offered order and the yield it brings.
    void composeHint(HintDataResource& hint) const override;

private:
    const sLevelWork& currentWork() const { return m_levels[getLevel()]; }

    const Obstacle* m_pile = nullptr;
    std::vector<sLevelWork> m_levels;
};

} // namespace Game
