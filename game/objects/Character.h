#pragma once

#include "game/objects/Actor.h"
#include "game/objects/AnimationPlayer.h"
#include "game/world/ParamList.h"
#include "game/world/iCharacter.h"

#include <array>
#include <memory>

class cPictureFX;

namespace UI {
class cPicture;
}

namespace Game {

class Hut;
class Workplace;

// A player's figure: a worker, clerk or warrior living in the hut that made it. The world sends
// it to work or to fight; when a task ends it decides on its own what comes next: carry the
// product to the nearest delivery point, carry a taken artifact or skill home, or go home. It
// plays its thirteen animations on its body, shows what it carries, plays action sounds and
// effects on chosen frames and leaves blur copies while a speed skill acts on it.
//
// A character that came home to a ruined hut leaves the world in its next frame.
class Character : public Actor, public iCharacter
{
public:
    static constexpr const char* kEffectsIni = "config/game/effects/character.ini";
    // Seconds a character stands before it goes home after a work without product, or a delivery.
    static constexpr float kIdleWaitBeforeHome = 5.0f;
    // Seconds a warrior stands after a fight.
    static constexpr float kWaitAfterFight = 2.0f;
    static constexpr float kBlurPeriod = 0.02f;
    static constexpr float kBlurStartAlpha = 0.5f;
    static constexpr float kBlurFadeTime = 0.2f;

    Character(Hut& home, const RBS::String& characterIni);
    ~Character() override;

    eObjectType getType() const override { return OBJECT_TYPE_CHARACTER; }
    // Body, carried icon and animations from the character ini; placed on its home node, standing,
    // hidden (the hut shows the figure at its door), enabled and active.
    void init() override;
    void deinit() override;
    void update() override;
    void updateDepth() override;
    void onObjectReleased(Object* object) override;

    float getActionRate(const RBS::String& animation) override;
    float getMovingSpeed(const RBS::String& animation) override;
    void setMoveTarget(const Vector2& target) override;
    Task* createNextTask() override;
    void onTaskEnded(int32_t type, int32_t result) override;

    // iCharacter.
    Object& getObject() override { return *this; }
    eCharacter getKind() const override { return m_kind; }
    bool isAvailable() const override;
    int32_t getHomeNode() const override { return m_homeNode; }
    bool getPathDistance(int32_t node, float& distance) override { return Actor::getPathDistance(node, distance); }
    void goToWork(iWorkplace* workplace, int32_t node) override;
    void attackEnemy(iEnemy* enemy) override;
    void dance() override;
    void enterHome() override;
    // When available: the current task ends (with its reaction).
    void interrupt() override;
    void setFigureShown(bool shown) override { setVisible(shown); }

    // Standing guard: an endless "stand", not available.
    void stand();
    // Home with no wait, available.
    void returnHome();
    // Out of the hut; unless forced refused while the hut's leave pause runs.
    bool leaveHome(bool force);
    // Out of the hut onto the node.
    void placeAtNode(int32_t node);

    // Set by the work task for its work step: only then does the work animation make effects.
    void setActionEffectsOn(bool on) { m_actionEffectsOn = on; }
    bool areActionEffectsOn() const { return m_actionEffectsOn; }

    // The home hut; null once the world released it.
    Hut* getHome() const { return m_home; }
    Workplace* getWorkplace() const { return m_workplace; }
    bool isInside() const { return m_inside; }
    bool isRemovePending() const { return m_remove; }
    const RBS::String& getCharacterIni() const { return m_characterIni; }
    // Which of its kind's looks the figure wears (0: the character file's own pictures).
    size_t getLook() const { return m_look; }
    float getMovingSpeedBase() const { return m_movingSpeedBase; }
    eSkill getBlurWorkSkill() const { return m_blurWorkSkill; }
    const AnimationActions& getActions() const { return m_actions; }
    const std::array<RBS::String, RESOURCE_COUNT>& getCarriedPictures() const { return m_carriedPictures; }
    UI::cPicture* getBody() const { return m_body; }
    cPictureFX* getCarriedIcon() const { return m_carriedIcon; }
    AnimationPlayer& getAnimationPlayer() const { return *m_player; }

private:
    void loadCharacterIni(const iIni& file);
    void readKind(const iIni& ini);
    void readBlurWorkSkill(const iIni& ini);
    void declareAnimations(const iIni& ini);
    // The reaction to an ended work: carry what it took or made, else go home after a wait.
    void onWorkEnded(int32_t result);
    // The product of a finished work to the nearest delivery point; false when it stays where it is.
    bool carryProduct();
    void showCarriedIcon(const RBS::String& picture);
    void hideCarriedIcon();
    bool isHomeRuined() const;
    void updateAnimation();
    void updateBlur();
    void onActionFrame(const RBS::String& animation);
    void playActionEffect(const RBS::String& section);
    // The kind's speed factor of the animation.
    float getSpeedFactor(const RBS::String& animation) const;

    RBS::String m_characterIni;
    eCharacter m_kind = CHARACTER_COUNT;
    size_t m_look = 0;
    bool m_remove = false;
    UI::cPicture* m_body = nullptr;
    std::unique_ptr<AnimationPlayer> m_player;
    AnimationActions m_actions;
    const iIni* m_effectsIni = nullptr;
    bool m_actionEffectsOn = false;
    cPictureFX* m_carriedIcon = nullptr;
    std::array<RBS::String, RESOURCE_COUNT> m_carriedPictures;
    float m_blurTimer = 0.0f;
    eSkill m_blurWorkSkill = SKILL_NONE;
    float m_movingSpeedBase = 100.0f;
    bool m_available = true;
    bool m_inside = false;
    Workplace* m_workplace = nullptr;
    // What the work order's workplace hands over, kept while the workplace may go.
    eObjectType m_workplaceType = OBJECT_TYPE_NONE;
    int32_t m_collectedId = -1;
    RBS::String m_collectedIcon;
    Hut* m_home;
    int32_t m_homeNode;
};

} // namespace Game
