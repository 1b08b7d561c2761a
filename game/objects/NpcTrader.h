#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/AnimationPlayer.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cPictureHL;

namespace Game {

class HintDataTrade;

// A merchant figure that swaps one resource for another as often as the player likes: its order is
// one trade (the level file's price and goods), taken again as soon as a trade ends or is cancelled.
// Each trade earns the kind's score and the trade trophies. Bound to a building (its "inflictor")
// it is hidden while the building is ruined; bound to a ship it stays hidden until the ship has come.
class NpcTrader : public Workplace
{
public:
    static constexpr int kTradeOrderKind = 6;

    NpcTrader();
    ~NpcTrader() override;

    void init() override;
    // Unsubscribes from the inflictor.
    void deinit() override;
    // The workplace update, the highlight, the animation.
    void update() override;
    eObjectType getType() const override { return OBJECT_TYPE_NPC_TRADER; }
    // The trade time and characters from the rules.
    void loadParameters(const iIni& rules, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    // The inflictor, price, goods and trade nodes; each missing price or goods part is a load error.
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    // Finds the inflictor and follows a building's ruin and repair or a ship's arrival.
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    bool givesResources(const ResourceList& resources, bool onlyNow) const override;
    iHintData* getHintData() override;

    const WorkParams& getTradeOrder() const { return m_tradeOrder; }
    uint32_t getScore() const { return m_score; }
    const Object* getInflictor() const { return m_inflictor; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    eSoundQueue getQueueChannel() const { return m_queueChannel; }
    const AnimationPlayer& getAnimationPlayer() const { return *m_animationPlayer; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    void onCharacterArrived(int node, eCharacter kind) override;

private:
    void readQueueChannel(const iIni& ini);
    // The resource and count of one side of the trade; a missing part raises its message.
    void readTradeSide(const iXml& element, const char* side, eResource& resource, uint32_t& count) const;
    void onActionFrame(const RBS::String& animation);
    void onInflictorEvent(eEvent event, const RBS::String& key, const ParamList& params);
    void subscribeInflictor(bool on);

    cPictureHL* m_figure = nullptr;
    std::unique_ptr<AnimationPlayer> m_animationPlayer;
    float m_baseHighlightAlpha = 1.0f;
    RBS::String m_inflictorName;
    const Object* m_inflictor = nullptr;
    int32_t m_inflictorLevel = -1;
    // The inflictor's events followed, chosen by its class at link time.
    std::vector<eEvent> m_inflictorEvents;
    Polygon m_clickArea;
    std::unique_ptr<HintDataTrade> m_hintData;
    WorkParams m_tradeOrder;
    uint32_t m_score = 0;
    RBS::String m_respondSound;
    RBS::String m_tradeSound;
    AnimationActions m_actions;
    eSoundQueue m_queueChannel = SOUND_QUEUE_TRADER_MALE;
};

} // namespace Game
