#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>

class cCurveController;
class cPanelFX;

namespace Game {

class HintDataResource;

// A ship that brings a cargo: out of sight until its pier (an object named by "pier") is cleared,
// it waits its arrival delay, sails in along curves and unloads batch by batch. Each batch takes
// the work time and goes out through object_produced to its product (named by "product"); the next
// starts once the player has taken it (object_cleared of the product). With the cargo gone it
// waits a second, sails out (ship_departured) and stays hidden. It is never clicked.
class Ship : public Workplace
{
public:
    static constexpr float kDepartureDelay = 1.0f;

    enum eState
    {
        STATE_HIDDEN = 0,
        STATE_DELAY = 1,
        STATE_ARRIVING = 2,
        STATE_UNLOADING = 3,
        STATE_WAITING = 4,
        STATE_EMPTY = 5,
        STATE_DEPARTING = 6,
        STATE_GONE = 7,
    };

    Ship();
    ~Ship() override;

    eObjectType getType() const override { return OBJECT_TYPE_SHIP; }
    void init() override;
    void deinit() override;
    // The workplace's update, the step of the state, the highlight.
    void update() override;
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2&) const override { return false; }
    // While unloading or waiting: whether the cargo left holds a resource of the mask.
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    iHintData* getHintData() override;

    // Stores the state, then takes its action (which may enter a further state).
    void setState(int state);
    void startUnloading();
    // The largest amount left (the first among equals), at most a batch of it.
    void pickBatch();
    void finishBatch();
    void onPierCleared(eEvent event, const RBS::String& key, const ParamList& params);
    void onProductCleared(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    const ResourceList& getCargo() const { return m_cargo; }
    eResource getBatchResource() const { return m_batchResource; }
    uint32_t getBatchCount() const { return m_batchCount; }
    uint32_t getBatchSize() const { return m_batchSize; }
    // Rules "work_time": the seconds of a batch.
    float getBatchTime() const { return m_workTime; }
    float getBatchCountdown() const { return m_batchCountdown; }
    float getArrivalCountdown() const { return m_arrivalCountdown; }
    // The running batch's share done: 1 without work time.
    float getBatchProgress() const;
    const RBS::String& getPierName() const { return m_pierName; }
    const RBS::String& getProductName() const { return m_productName; }
    cPanelFX* getPictures() const { return m_pictures; }

private:
    cCurveController* makeCurveRun(const iIni& ini, const char* folderKey, void (Ship::*handler)(cCurveController*));
    void onArrived(cCurveController* controller);
    void onDeparted(cCurveController* controller);
    void refreshHint();
    void updateBatch(float step);
    void subscribe(bool on);

    int m_state = STATE_HIDDEN;
    cPanelFX* m_pictures = nullptr;
    float m_arrivalCountdown = 0.0f;
    float m_departureCountdown = kDepartureDelay;
    cCurveController* m_arrival = nullptr;
    cCurveController* m_departure = nullptr;
    float m_batchCountdown = 0.0f;
    float m_workTime = 0.0f;
    uint32_t m_batchSize = 0;
    ResourceList m_cargo{};
    eResource m_batchResource = RESOURCE_FOOD;
    uint32_t m_batchCount = 0;
    RBS::String m_pierName;
    RBS::String m_productName;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    RBS::String m_produceSound;
    bool m_subscribed = false;
};

} // namespace Game
