#pragma once

#include "engine/base/Polygon.h"
#include "game/objects/Workplace.h"

#include <memory>
#include <vector>

class cPictureFX;

namespace Game {

class AnimationPlayer;
class HintDataResource;

// A figure that asks a price (characters and resources) for one talk. When the talk is done he
// conjures on the first of his targets: a particle stream runs to it, half-way through wizard_conjured
// fires under his name (obstacles bound to him react) with his "conjured" script, and at the end he
// fades away and activates the goal he names, which stays inactive until then. Conjures once.
class NpcWizard : public Workplace
{
public:
    static constexpr int kOrderTalk = 6;

    enum eState
    {
        STATE_WAITING = 0,
        STATE_ORDERED = 1,
        STATE_TALKING = 2,
        STATE_CONJURING = 3,
        STATE_GONE = 4,
    };

    NpcWizard();
    ~NpcWizard() override;

    void init() override;
    // The workplace update, the highlight, the animation, then the conjuring clock.
    void update() override;
    eObjectType getType() const override { return OBJECT_TYPE_NPC_WIZARD; }
    // The talk's characters and time, then "conjure_time" (a negative or unreadable one is a load error).
    void loadParameters(const iIni& parameters, const RBS::String& section) override;
    void loadAppearance(const iIni& ini) override;
    // Targets (required), goal (made inactive), price, talk nodes, title, message keys, then the hint.
    void loadPlacement(const iXml& element) override;
    void onLoaded() override;
    void drawDebugOutline() override;

    bool hitTest(const Vector2& point) const override;
    RBS::String getRefusalMessage() const override;
    iHintData* getHintData() override;

    // Applies the state's picture, animation, effect and sound, then stores it.
    void setState(int state);

    int getState() const { return m_state; }
    const WorkParams& getTalkOrder() const { return m_talkOrder; }
    uint32_t getScore() const { return m_score; }
    float getConjureTime() const { return m_conjureTime; }
    const std::vector<RBS::String>& getTargets() const { return m_targets; }
    const RBS::String& getGoalName() const { return m_goal; }
    const RBS::String& getTitle() const { return m_title; }
    cPictureFX* getPicture() const { return m_picture; }
    const AnimationPlayer& getAnimationPlayer() const { return *m_animationPlayer; }

protected:
    void onWorkOrdered(const WorkParams& order) override;
    void onWorkCancelled(const WorkParams& order) override;
    void onWorkStarted(const WorkParams& order) override;
    void onWorkFinished(const WorkParams& order) override;
    // Faces the node the character arrived at.
    void onCharacterArrived(int node, eCharacter kind) override;

private:
    // The particle stream to the first target when it is in the world; nothing otherwise.
    void startConjureEffect();
    void tickConjuring();
    void composeHint();

    int m_state = STATE_WAITING;
    cPictureFX* m_picture = nullptr;
    std::unique_ptr<AnimationPlayer> m_animationPlayer;
    float m_conjureElapsed = 0.0f;
    float m_conjureTime = 1.0f;
    std::vector<RBS::String> m_targets;
    bool m_conjuredFired = false;
    RBS::String m_goal;
    Polygon m_clickArea;
    std::unique_ptr<HintDataResource> m_hint;
    WorkParams m_talkOrder;
    uint32_t m_score = 0;
    RBS::String m_title;
    RBS::String m_hoverMessage;
    RBS::String m_clickMessage;
    RBS::String m_respondSound;
    RBS::String m_conjureSound;
    RBS::String m_disappearSound;
};

} // namespace Game
