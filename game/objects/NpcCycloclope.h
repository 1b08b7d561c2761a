#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <map>
#include <memory>

class cPictureHL;

namespace Game {

class AnimationPlayer;

// A cyclops camp that blocks its road nodes until the player meets its request: a payment with a
// visit of characters, or the clearing of a named obstacle. Then it clears (road open, score,
// object_cleared, script event "cleared") and sends a walking cyclops to its target node. A camp
// that names a next camp keeps that camp locked (hidden, road open) until its cyclops arrives there.
class NpcCycloclope : public Workplace
{
public:
    static constexpr int kOrderTalk = 6;

    enum eCycloclopeState
    {
        STATE_LOCKED = 0,
        STATE_WAITING = 1,
        STATE_ORDERED = 2,
        STATE_TALKING = 3,
        STATE_CLEARED = 4,
    };

    NpcCycloclope();
    ~NpcCycloclope() override;

    // The workplace update, the highlight, the animation.
    void update() override;
    void init() override;
    // Unsubscribes from the requested obstacle.
    void deinit() override;
    eObjectType getType() const override { return OBJECT_TYPE_NPC_CYCLOCLOPE; }
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    // Also checks the walking cyclops' ini, so a wrong one fails at load and not when the camp clears.
    void loadAppearance(const iIni& ini) override;
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    // Finds and locks the next camp; a chain that loops is a load error.
    void onResolveLinks() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    RBS::String getRefusalMessage() const override;
    RBS::String getHighlightTarget() const override { return m_requestObstacle; }
    iHintData* getHintData() override;

    // Pictures, animation, order and locks of the state; clearing sends the walking cyclops.
    void setState(int state);
    void sendActor();
    // The walking cyclops reached this camp: a locked camp starts waiting; in any other state
    // (a second cyclops at a cleared camp) nothing changes.
    void onActorArrived();
    // Called by the previous camp of a chain.
    void lock();
    void onRequestCleared(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    const RBS::String& getRequestObstacle() const { return m_requestObstacle; }
    NpcCycloclope* getNextCycloclope() const { return m_nextCycloclope; }
    int32_t getTargetNode() const { return m_targetNode; }
    const RBS::String& getActorIni() const { return m_actorIni; }
    const WorkParams& getTalkOrder() const { return m_order; }
    uint32_t getScore() const { return m_score; }
    const RBS::String& getTitle() const { return m_title; }
    cPictureHL* getPicture() const { return m_picture; }
    const AnimationPlayer& getAnimationPlayer() const { return *m_player; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    // Turns to the arriving character's node.
    void onCharacterArrived(int node, eCharacter kind) override;

private:
    bool isPaymentMode() const { return m_requestObstacle.isEmpty(); }
    void declareAnimations(const iIni& ini);
    void onActionFrame(const RBS::String& animation);
    void checkActorIni(const iIni& campIni) const;
    void readPayment(const iXml& element);
    void readObstacleRequest();
    void subscribeRequest(bool on);
    // Follows the names of the next camps; a chain that comes back to a camp it passed is a load error.
    void checkChainEnds() const;

    int m_state = STATE_WAITING;
    cPictureHL* m_picture = nullptr;
    std::unique_ptr<AnimationPlayer> m_player;
    float m_baseHighlightAlpha = 1.0f;
    RBS::String m_requestObstacle;
    RBS::String m_nextName;
    NpcCycloclope* m_nextCycloclope = nullptr;
    int32_t m_targetNode = -1;
    RBS::String m_actorIni;
    Polygon m_clickArea;
    std::unique_ptr<iHintData> m_hint;
    WorkParams m_order;
    uint32_t m_score = 0;
    RBS::String m_title;
    RBS::String m_hoverKey;
    RBS::String m_clickKey;
    RBS::String m_respondSound;
    RBS::String m_actSound;
    std::map<RBS::String, RBS::String> m_actionSounds;
};

} // namespace Game
