#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>

class cPanelFX;
class iIni;

namespace Game {

class HintDataText;

// A rack whose magic charge fills by itself over the level's time. Full, it can be ordered taken
// (kind 1); taking it while a skill charges boosts those skills, scores, bursts, sends particles to
// the skill slots and starts the next charge. Taken while no skill charges, it stays full. It never
// locks road nodes.
class SkillCharger : public Workplace
{
public:
    static constexpr int kOrderTake = 1;

    enum eState
    {
        STATE_CHARGING = 0,
        STATE_CHARGED = 1,
        STATE_ORDERED = 2,
        STATE_TAKING = 3,
    };

    SkillCharger();
    ~SkillCharger() override;

    // Workplace update, the charge tick, the highlight.
    void update() override;
    void init() override;
    eObjectType getType() const override { return OBJECT_TYPE_SKILL_CHARGER; }
    void loadParameters(const iIni& rules, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    iHintData* getHintData() override;

    // Enters the state: charge pictures, a fresh charge or the prepared order, also when unchanged.
    void setState(int state);

    int getState() const { return m_state; }
    float getChargeTime() const { return m_chargeTime; }
    float getTimeLeft() const { return m_timeLeft; }
    uint32_t getScore() const { return m_score; }
    const WorkParams& getTakeOrder() const { return m_takeOrder; }
    cPanelFX* getRackPictures() const { return m_rackPictures; }
    cPanelFX* getChargePictures() const { return m_chargePictures; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;

private:
    void tickCharge();
    void becomeCharged();
    void collect();

    cPanelFX* m_rackPictures = nullptr;
    cPanelFX* m_chargePictures = nullptr;
    int m_state = STATE_CHARGING;
    const iIni* m_objectIni = nullptr;
    float m_chargeTime = 1.0f;
    float m_timeLeft = 0.0f;
    Polygon m_clickArea;
    std::unique_ptr<HintDataText> m_hint;
    WorkParams m_takeOrder;
    uint32_t m_score = 0;
    RBS::String m_chargedSound;
    RBS::String m_collectedSound;
};

} // namespace Game
