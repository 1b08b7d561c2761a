#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/ui/CurveController.h"
#include "game/objects/Object.h"
#include "game/world/ParamList.h"
#include "game/world/iWorkplace.h"

#include <array>
#include <map>
#include <vector>

class cCurveController;
class cPanelFX;
class iCurve;

namespace UI {
class cPicture;
class cProgressBar;
} // namespace UI

namespace Game {

class HintHolder;
class iCharacter;
class iHintData;

// The base of every level object the player orders work at. It keeps one order and takes it from
// prepared (set, may be clicked) through ordered (paid, characters on their way) and working (all
// arrived, progress runs on the level's time) back to idle; kinds react through the onWork*
// notifications. Over the object it shows a progress bar and the checkpoint marks, under it a body
// layer for the kind's pictures; it blinks for the reasons of eBlinkReason, locks road nodes while
// the kind says it blocks them and runs the level scripts bound to its named events.
//
// The work state is idle before onWorkFinished runs, so a kind may prepare its next order there;
// the finished order's product stays for takeProduct.
class Workplace : public Object, public iWorkplace
{
public:
    // The shared look of every workplace.
    static constexpr const char* kCommonIni = "config/game/objects/common.ini";
    // The effects of a working factory: the skill sparkle of a workplace a skill speeds up.
    static constexpr const char* kFactoryEffectsIni = "config/game/effects/factory.ini";
    // The curves that shake a workplace's body: endless, on the game clock.
    static constexpr uint32_t kShakeFlags = cCurveController::FLAG_USE_GAME_TIMER | cCurveController::FLAG_ENDLESS;
    // The longest an order takes while the cheat "I" is on.
    static constexpr float kInstantWorkTime = 0.1f;
    static constexpr size_t kBlinkReasonCount = 5;
    // How deep event scripts may run inside one another.
    static constexpr int kMostNestedScripts = 16;

    // Layers, progress bar, checkpoint marks and their look from common.ini, the cheat "I".
    void init() override;
    void deinit() override;
    // The object update, the work tick while working, the checkpoint picture, the blink.
    void update() override;
    void loadAppearance(const iIni& ini) override;
    // "rotation", "lock_nodes", "disabled", then the "script" children.
    void loadPlacement(const iXml& element) override;
    void updateDepth() override;
    // A released character is no longer among the arrived ones.
    void onObjectReleased(Object* object) override;

    // iWorkplace.
    Object& getObject() override { return *this; }
    eWorkState getWorkState() const override { return m_workState; }
    CharacterList getNeededCharacters() const override { return m_order.characters; }
    ResourceList getNeededResources() const override { return m_order.cost; }
    const std::vector<int>& getWorkNodes() const override { return m_order.workNodes; }
    // Pays the prepared order; unpaid (or not prepared), nothing changes. An order that needs no
    // character starts working at once.
    void orderWork() override;
    // Refunds a paid order, releases the object from every actor, back to idle.
    void cancelWork() override;
    bool housesCharacters(const CharacterList&) const override { return false; }
    bool givesResources(const ResourceList&, bool) const override { return false; }
    int32_t getDeliveryNode(eCharacter) const override { return -1; }
    bool isStanding() const override { return false; }
    int32_t getWarehouseBonus() const override { return 0; }
    void blinkOnce(eBlinkReason reason) override;
    void startBlinking(eBlinkReason reason) override;
    void stopBlinking() override;
    void blinkIfOnPath(const std::vector<bool>& onRoute) override;

    // What the kinds define.
    virtual bool hitTest(const Vector2& point) const = 0;
    virtual bool isDestroyable() const { return false; }
    virtual std::vector<int> getDestroyNodes() const { return {}; }
    virtual bool isStealable() const { return false; }
    virtual std::vector<int> getStealNodes() const { return {}; }
    // The string-table text of [MESSAGES] "no_work".
    virtual RBS::String getRefusalMessage() const;
    // The object that blinks when this one refuses a click; none by default.
    virtual RBS::String getHighlightTarget() const { return {}; }
    virtual bool givesResourcesNow(const ResourceList& resources) const { return givesResources(resources, true); }
    // A cover obstacle's state: cleared; false for every other kind.
    virtual bool isCleared() const { return false; }
    // What a take order here hands to the character that did it, by the kind's type code: the
    // eArtifact of an artifact, the eSkill of a skill holder; -1 for every other kind.
    virtual int32_t getCollectedId() const { return -1; }
    // The picture above a character carrying what it took here; none by default.
    virtual RBS::String getCollectedIcon() const { return {}; }
    // What the hover cloud shows; none by default.
    virtual iHintData* getHintData() { return nullptr; }

    // Replaces the order (a paid or running one is cancelled and refunded first).
    void prepareWork(const WorkParams& order);
    // The work task made for the character: its node is taken, its kind counted as coming.
    void characterSent(int node, iCharacter& character);
    // The character reached its node; the last one needed starts the work.
    void characterArrived(int node, iCharacter& character);
    uint32_t getArrivedCount() const;
    // The order's time; no more than kInstantWorkTime while the cheat "I" is on.
    float getWorkTime() const;
    // The finished order's product, handed out once.
    ResourceList takeProduct();
    static float getOrderWeight(const WorkParams& order);
    void steal() { onStolen(); }
    void ruin() { onRuined(); }

    void lockNodes();
    void unlockNodes();

    // Script events: registered by the kinds at init, bound by the level file, run by the level when
    // fired (nothing without a level).
    void registerEvent(const RBS::String& name);
    void readScript(const RBS::String& name, const RBS::String& text);
    void fireEvent(const RBS::String& name);

    // The refusal in the message cloud (which takes the data), then the wrong-click mark.
    void showRefusal(iHintData* data);
    void hideHint();
    void setHintProgress(float progress);
    void showHintProgress(bool shown);
    void flashWrongCheckpoint();
    Vector2 getProgressBarPosition() const;
    // Gained resources fly from the progress bar (deliveries to warehouses and huts).
    void showGainedResources(const ResourceList& resources);
    // A group under the parent of an effect picture per section of the ini that begins with the prefix.
    static cPanelFX* createEffectPictures(UI::cControl* parent, const iIni& ini, const RBS::String& prefix);
    void updateCheckpointPicture();
    void toggleInstantWork() { m_instantWork = !m_instantWork; }

    void setHovered(bool hovered) { m_hovered = hovered; }
    bool isHovered() const { return m_hovered; }
    bool isBlinking() const { return m_blinkMode != BLINK_OFF; }
    const Color& getBlinkColor() const { return m_blinkColor; }
    static Color getHoverColor() { return Color(0xFFFFFFFFu); }
    // The colour of the highlight pass: the blink's unless hovered.
    Color getHighlightColor() const { return isBlinking() && !m_hovered ? m_blinkColor : getHoverColor(); }
    // The highlight pass on the pictures, on or off, in the highlight colour.
    void applyHighlight(cPanelFX& pictures, bool lit) const;

    const WorkParams& getOrder() const { return m_order; }
    float getProgress() const { return m_progress; }
    eCharacter getStarterKind() const { return m_starterKind; }
    const CharacterList& getComingCharacters() const { return m_coming; }
    const CharacterList& getArrivedCharacters() const { return m_arrived; }
    const std::vector<iCharacter*>& getArrivedList() const { return m_arrivedList; }
    const RBS::String& getKindName() const { return m_kindName; }
    const std::vector<int>& getLockNodes() const { return m_lockNodes; }
    bool areNodesLocked() const { return m_nodesLocked; }
    bool isInstantWork() const { return m_instantWork; }
    const Vector2& getHintPosTop() const { return m_hintPosTop; }
    bool hasEvent(const RBS::String& name) const { return m_events.count(name) != 0; }
    const RBS::String& getScript(const RBS::String& name) const;
    UI::cControl* getBodyLayer() const { return m_bodyLayer; }
    UI::cControl* getOverlayLayer() const { return m_overlayLayer; }
    UI::cProgressBar* getProgressBar() const { return m_progressBar; }
    UI::cPicture* getCheckpoint() const { return m_checkpoint; }
    UI::cPicture* getCheckpointWrong() const { return m_checkpointWrong; }
    HintHolder* getHintHolder() const { return m_hintHolder; }

protected:
    virtual void onWorkOrdered(const WorkParams& order);
    virtual void onWorkCancelled(const WorkParams& order);
    virtual void onWorkStarted(const WorkParams& order);
    virtual void onWorkProgress(const WorkParams& order);
    virtual void onWorkFinished(const WorkParams& order);
    virtual void onCharacterArrived(int, eCharacter) {}
    virtual void onRuined() {}
    virtual void onStolen() {}

    void setLockWeight(float weight) { m_lockWeight = weight; }

private:
    enum eBlinkMode
    {
        BLINK_OFF = 0,
        BLINK_ONCE = 1,
        BLINK_LOOP = 2,
    };

    void readCommonLook();
    void startWork(eCharacter starter);
    // The resources fly from the progress bar, with "+" when added, "-" when taken.
    void flyResources(const ResourceList& resources, bool add) const;
    void tickWork();
    void updateBlink(float dt);
    void startBlink(eBlinkReason reason, eBlinkMode mode);
    iDelegate0<void>* newInstantWorkCheat();

    UI::cControl* m_bodyLayer = nullptr;
    UI::cControl* m_overlayLayer = nullptr;
    UI::cProgressBar* m_progressBar = nullptr;
    bool m_showProgress = true;
    UI::cPicture* m_checkpoint = nullptr;
    UI::cPicture* m_checkpointWrong = nullptr;
    cCurveController* m_checkpointWrongCurve = nullptr;
    RBS::String m_checkpointPictureNormal;
    RBS::String m_checkpointPictureDisabled;
    RBS::String m_kindName;
    bool m_hovered = false;
    eWorkState m_workState = WORK_STATE_IDLE;
    WorkParams m_order;
    float m_progress = 0.0f;
    eCharacter m_starterKind = CHARACTER_WORKER;
    CharacterList m_coming{};
    CharacterList m_arrived{};
    std::vector<iCharacter*> m_arrivedList;
    // The gives of the last finished order, until taken.
    ResourceList m_product{};
    std::map<RBS::String, RBS::String> m_events;
    std::vector<int> m_lockNodes;
    float m_lockWeight = 0.0f;
    bool m_nodesLocked = false;
    HintHolder* m_hintHolder = nullptr;
    Vector2 m_hintPosTop;
    RBS::String m_noWorkMessage;
    eBlinkMode m_blinkMode = BLINK_OFF;
    RBS::String m_blinkCurveFile;
    std::array<RBS::String, kBlinkReasonCount> m_blinkCurveNames;
    std::array<Color, kBlinkReasonCount> m_blinkColors{};
    iCurve* m_blinkCurve = nullptr;
    float m_blinkTime = 0.0f;
    Color m_blinkColor{0x00FFFFFFu};
    bool m_instantWork = false;
};

// The attribute's text when there is one, else the key kept.
inline void replaceIfGiven(RBS::String& key, const iXml& element, const char* attribute)
{
    const RBS::String& given = element.getAttribute(attribute);
    if (!given.isEmpty())
        key = given;
}

} // namespace Game
