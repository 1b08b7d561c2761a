#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/ProductPulse.h"
#include "game/objects/Workplace.h"

#include <array>
#include <memory>

class cPanelFX;
class iIni;

namespace Game {

class HintDataResource;
class iFxObstacle;

// The goods a market (or a ship) puts out beside itself: empty until its producer's object_produced
// ("resource", "count") fills it; then it flies in from the producer, shows the picture of that
// resource, pulses, and offers one take order. When the characters have taken it, or a thief has,
// it is empty again and fires object_cleared, which frees its producer for the next cycle.
class MarketProduct : public Workplace
{
public:
    static constexpr int kOrderTake = 1;

    enum eState
    {
        STATE_READY = 0,
        STATE_ORDERED = 1,
        STATE_TAKING = 2,
        STATE_EMPTY = 3,
    };

    MarketProduct();
    ~MarketProduct() override;

    // The workplace's update, the pulse while ready, the highlight.
    void update() override;
    // The workplace's, the hint, the effects ini, the script events.
    void init() override;
    // Stops hearing the producer, deletes the running effects, then the workplace's.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_MARKET_PRODUCT; }
    // Show and hide; "clear" empties and "restore" readies the goods, with no event and no effect.
    void executeCommand(eScriptAction action, const std::vector<RBS::String>& words) override;
    void loadParameters(const iIni& rules, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    bool isStealable() const override { return m_state == STATE_READY || m_state == STATE_ORDERED; }
    std::vector<int> getStealNodes() const override { return m_takeOrder.workNodes; }
    // Ready and giving one of the resources the list counts.
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    iHintData* getHintData() override;

    // Stores the state, then applies its pictures, order and locks. Empty leaves no order prepared.
    void setState(int state);
    void refreshHint();
    void onMarketProduced(eEvent event, const RBS::String& key, const ParamList& params);
    // The goods fly in from the producer; the pictures show once they land.
    void startProductEffect();
    // The goods fly to the first character that took them; without one they just vanish.
    void startTakeEffect();

    int getState() const { return m_state; }
    eResource getProductResource() const { return m_productResource; }
    uint32_t getScore() const { return m_score; }
    const RBS::String& getMarketName() const { return m_marketName; }
    const WorkParams& getTakeOrder() const { return m_takeOrder; }
    cPanelFX* getPictures() const { return m_pictures; }
    iFxObstacle* getTakeEffect() const { return m_takeEffect; }
    iFxObstacle* getProductEffect() const { return m_productEffect; }
    const ProductPulse* getPulse() const { return m_pulse.get(); }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    void onStolen() override;

private:
    // object_cleared with the object's name, then the script events "cleared" and the reason.
    void announceCleared(const char* reason);
    void subscribeMarket(bool on);
    void onProductEffectFinished(iFxObstacle* effect);
    void onTakeEffectFinished(iFxObstacle* effect);

    int m_state = STATE_EMPTY;
    cPanelFX* m_pictures = nullptr;
    eResource m_productResource = RESOURCE_FOOD;
    std::array<RBS::String, RESOURCE_COUNT> m_pictureNames;
    std::array<RBS::String, RESOURCE_COUNT> m_titleKeys;
    iFxObstacle* m_takeEffect = nullptr;
    iFxObstacle* m_productEffect = nullptr;
    const iIni* m_effectsIni = nullptr;
    std::unique_ptr<ProductPulse> m_pulse;
    RBS::String m_marketName;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    WorkParams m_takeOrder;
    uint32_t m_score = 0;
    RBS::String m_startSound;
    RBS::String m_finishSound;
};

} // namespace Game
