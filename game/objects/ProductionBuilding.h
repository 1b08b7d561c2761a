#pragma once

#include "game/objects/Building.h"

class cPanelFX;

namespace Game {

class FxFactorySkill;

// A building that produces in cycles: once built and while it works, each level's work time runs
// down (on the level's time, faster while the produce skill is active, only while shown), then the
// building puts its product out (object_produced, script event "produced", the produce sound) and
// waits for object_cleared of the product's object before the next cycle. Building work and ruin
// stop the running cycle; a built level or a repair starts one. The kinds give each level's work
// pictures and time, and the product's parameters.
class ProductionBuilding : public Building
{
public:
    static constexpr float kStartCountdown = 10.0f;

    ~ProductionBuilding() override;

    // The building's init, the skill sparkle, the script event "produced".
    void init() override;
    // Stops hearing the product, then the building's.
    void deinit() override;
    // The building's update, the cycle while shown, the work pictures' highlight, the sparkle.
    void update() override;
    // The building's, the produce sound.
    void loadAppearance(const iIni& ini) override;

    // A new cycle when operational and no product waits.
    void restartProduction();
    // The cycle stops, the work pictures hide.
    void stopProduction();
    void onProductCleared(eEvent event, const RBS::String& key, const ParamList& params);

    bool isStopped() const { return m_stopped; }
    bool isWaiting() const { return m_waiting; }
    float getCountdown() const { return m_countdown; }
    // The running cycle's share done: 1 for a level without work time.
    float getCycleProgress() const;
    FxFactorySkill* getSkillSparkle() const { return m_skillSparkle; }

protected:
    ProductionBuilding();

    // The level's work pictures (none for level 0) and cycle time.
    virtual cPanelFX* getWorkPictures(unsigned level) const = 0;
    virtual float getWorkTime(unsigned level) const = 0;
    // The parameters of object_produced.
    virtual ParamList getProductParams() const = 0;
    // After a cycle started or stopped.
    virtual void onCycleStarted() {}
    virtual void onCycleStopped() {}

    // The level's "LEVEL_n_WORK" pictures, hidden.
    cPanelFX* loadWorkPictures(const iIni& ini, unsigned level);
    // The element's attribute names the product's object, whose object_cleared restarts the cycle.
    void loadProductName(const iXml& element, const char* attribute, const char* missingError);
    const RBS::String& getProductObjectName() const { return m_productName; }
    // The current level's work pictures start at a random frame.
    void randomizeWorkPhase() const;
    void scaleCountdown(float factor) { m_countdown *= factor; }
    bool isProducing() const { return isOperational() && !m_stopped; }

    void onWorkStarted(const WorkParams& order) override;
    // Building work given up half-way: the cycle it stopped starts again.
    void onWorkCancelled(const WorkParams& order) override;
    void onRuined() override;
    void onLevelBuilt() override;
    void onRepaired() override;

private:
    cPanelFX* currentWorkPictures() const { return getWorkPictures(getLevel()); }
    void updateCycle();
    void produce();
    void updateSparkle();
    // Every level's work pictures but the current one's hide at once.
    void hideOtherWorkPictures();

    bool m_stopped = false;
    bool m_waiting = false;
    float m_countdown = kStartCountdown;
    RBS::String m_productName;
    bool m_subscribed = false;
    FxFactorySkill* m_skillSparkle = nullptr;
    RBS::String m_produceSound;
};

} // namespace Game
