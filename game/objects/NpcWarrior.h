#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>

class cPictureHL;

namespace Game {

class Character;
class HintDataText;

// A guard that keeps its road nodes locked until the barracks hut it names (its "inflictor",
// optionally with a level) is upgraded or repaired to that level. Then it takes one of the hut's
// characters as its relief and opens the road; the relieved guard stays until a road leads from
// the post to the character's home, when the character walks home and the post is gone. Clicks and
// hovers explain what is missing. It never takes a work order.
class NpcWarrior : public Workplace
{
public:
    enum eState
    {
        STATE_GUARDING = 0,
        STATE_RELIEVED = 1,
        STATE_GONE = 2,
    };

    NpcWarrior();
    ~NpcWarrior() override;

    void init() override;
    // Unsubscribes from the barracks.
    void deinit() override;
    // The workplace update, the way home while relieved, the highlight, the picture's animation.
    void update() override;
    eObjectType getType() const override { return OBJECT_TYPE_NPC_WARRIOR; }
    void loadAppearance(const iIni& ini) override;
    // The lock nodes (required), the barracks, the title and the message keys.
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void drawDebugOutline() override;
    // The relief leaving the world: the post has no guard to send home and is gone.
    void onObjectReleased(Object* object) override;

    bool hitTest(const Vector2& point) const override;
    RBS::String getRefusalMessage() const override;
    iHintData* getHintData() override;

    // Pictures, locks and hint of the state.
    void setState(int state);
    // An upgrade or repair of the barracks: at the required level the post is relieved. A post that
    // holds a relief already keeps it.
    void onBarracksEvent(eEvent event, const RBS::String& key, const ParamList& params);

    int getState() const { return m_state; }
    Character* getWarrior() const { return m_warrior; }
    const RBS::String& getInflictorName() const { return m_inflictor; }
    int32_t getInflictorLevel() const { return m_inflictorLevel; }
    cPictureHL* getPicture() const { return m_picture; }
    const RBS::String& getTitle() const { return m_title; }

private:
    // One of the barracks' characters stands in for the guard; none when it has none.
    void takeWarrior();
    // With a road from the post to the relief's home, the relief goes home and the post is gone.
    void checkWay();
    void releaseWarrior();
    void updateHint();
    void subscribeBarracks(bool on);

    int m_state = STATE_GUARDING;
    cPictureHL* m_picture = nullptr;
    float m_baseHighlightAlpha = 1.0f;
    RBS::String m_inflictor;
    int32_t m_inflictorLevel = -1;
    Character* m_warrior = nullptr;
    Polygon m_clickArea;
    std::unique_ptr<HintDataText> m_hint;
    RBS::String m_title;
    RBS::String m_barracksHoverKey;
    RBS::String m_barracksClickKey;
    RBS::String m_noWayHoverKey;
    RBS::String m_noWayClickKey;
};

} // namespace Game
