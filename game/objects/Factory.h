#pragma once

#include "game/objects/Building.h"

#include <vector>

class cPanelFX;

namespace Game {

class FxFactorySkill;
class Obstacle;

// A production building: once built and while it works it makes its level's yield every work time
// of that level and puts it on its pile, an obstacle named by "obstacle" that workers clear like any
// other. The next cycle starts only once the pile has been cleared (object_cleared of the pile), and
// only while the building is operational; building work and ruin stop the running cycle. A cycle
// runs on the level's time, faster while the produce skill is active, and only while the factory
// is shown.
class Factory : public Building
{
public:
    static constexpr float kStartCountdown = 10.0f;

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
    // The building's init, the skill sparkle, the script event "produced".
    void init() override;
    void deinit() override;
    // The building's update, the cycle while shown, the work pictures' highlight, the sparkle.
    void update() override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void onResolveLinks() override;

    // Only now: operational and the level's yield holds a resource of the mask; otherwise the yield
    // of the level, level 1 for an unbuilt site.
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    // Only while the pile is cleared.
    bool givesResourcesNow(const ResourceList& resources) const override;

    // A new cycle when operational and no product waits.
    void restartProduction();
    // The cycle stops, the work pictures hide.
    void stopProduction();
    void onProductCleared(eEvent event, const RBS::String& key, const ParamList& params);

    bool isStopped() const { return m_stopped; }
    bool isProductWaiting() const { return m_productWaiting; }
    float getCountdown() const { return m_countdown; }
    // The running cycle's share done: 1 for a level without work time.
    float getCycleProgress() const;
    const RBS::String& getPileName() const { return m_pileName; }
    const Obstacle* getPile() const { return m_pile; }
    // Index 0 (unbuilt) to the rules' max level.
    const std::vector<sLevelWork>& getLevelWork() const { return m_levels; }
    FxFactorySkill* getSkillSparkle() const { return m_skillSparkle; }

protected:
    void onWorkStarted(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onRuined() override;
    void onLevelBuilt() override;
    void onRepaired() override;
    // The title, the yield of the standing level, the offered order and the yield it brings.
    void composeHint(HintDataResource& hint) const override;

private:
    const sLevelWork& currentWork() const { return m_levels[getLevel()]; }
    void updateProduction();
    void produce();
    // Every level's work pictures but the current one's hide at once.
    void hideOtherWorkPictures();
    bool isProducing() const { return isOperational() && !m_stopped; }

    bool m_stopped = false;
    bool m_productWaiting = false;
    float m_countdown = kStartCountdown;
    RBS::String m_pileName;
    const Obstacle* m_pile = nullptr;
    std::vector<sLevelWork> m_levels;
    FxFactorySkill* m_skillSparkle = nullptr;
    RBS::String m_produceSound;
    bool m_subscribed = false;
};

} // namespace Game
