#pragma once

#include "engine/base/Singleton.h"
#include "engine/base/String.h"
#include "engine/base/Vector2.h"
#include "engine/ui/Control.h"
#include "game/world/ParamList.h"
#include "game/world/Vocabulary.h"

#include <array>
#include <memory>
#include <set>

namespace Game {

class Location;
class Object;
class Workplace;
class iEnemy;
class iHintData;

// The mouse on the level: every frame it finds the object under the cursor (an enemy before any
// workplace) and makes the cursor active over what can be ordered; a left click (onClick) orders
// work or a fight, or says why nothing can happen (a hint over the object, a sound, the objects
// that would help blinking, a route preview); a right click (undoLastOrder) takes back the latest
// order no figure has reached yet, a fight before any work. The tutorial restricts what can be
// clicked through the object filter. Every few seconds without a click, the work that could be
// ordered blinks.
//
// A control made by the level loop, after the world. The hovered and pressed objects are dropped
// when the world removes them.
class Input : public UI::cControl, public Singleton<Input>
{
public:
    static constexpr const char* kBlinkingIni = "config/game/objects/common.ini";
    // Behind the campaign's content prefix.
    static constexpr const char* kTaskSoundsIni = "config/game/characters/task_sounds.ini";
    static constexpr float kDefaultIdleBlinkPeriod = 10.0f;
    // The wrong-click mark on an enemy, in the enemy's own coordinates (a child of it).
    static constexpr float kWrongClickX = -3.0f;
    static constexpr float kWrongClickY = -15.0f;

    using SoundNames = std::array<RBS::String, CHARACTER_COUNT>;

    // What a left click on a prepared workplace or an enemy would do.
    enum class eAnswer
    {
        Order,        // the work is queued or the fight ordered
        NoWay,        // the needed figures exist but none can reach it
        NoCharacters, // too few figures of a needed kind
        NoResources,  // the stock cannot pay
        TooFar,       // the enemy cannot be attacked where it is
        Nothing,      // the click does nothing (an attack already ordered, work under way, no fights here)
    };

    // What the level's objects under a level point are, as the mouse finds them: an enemy before
    // any workplace, the front-most first; the workplace only when the filter lets it be clicked.
    struct sHit
    {
        iEnemy* enemy = nullptr;
        Workplace* workplace = nullptr;
    };

    explicit Input(UI::cControl* parent) : UI::cControl(parent) {}

    // Hover, idle blink, the cursor while clicks are taken, the debug lines, then the children.
    void update() override;
    // Shown, enabled and active; reads "idle_blink_period" (the timer starts full) and the task
    // sounds, and listens to the world's objectRemoved.
    void init() override;
    void deinit() override;

    // The left button: an order, a refusal, or nothing (nothing at all while disabled in the tree).
    void onClick();
    // The right button: the latest fight order, else the latest work order, taken back.
    void undoLastOrder();
    // Only the listed objects (onlyListed) or all but them can be clicked: the names are comma
    // separated, each trimmed, empty ones skipped.
    void setObjectFilter(bool onlyListed, const RBS::String& names);
    void clearObjectFilter() { m_filterOn = false; }
    // The objects a click at the level point would find, wherever the mouse is now; nothing while the
    // input is disabled.
    sHit findHit(const Vector2& point) const;
    // What a left click on the workplace would do, before its hint or sound; an idle one answers
    // Nothing (the click only says why).
    eAnswer answerWorkplace(const Workplace& workplace) const;
    eAnswer answerEnemy(const iEnemy& enemy) const;
    // Forgets the object wherever it is hovered or pressed.
    void onObjectRemoved(Object* object);

    Workplace* getHoveredWorkplace() const { return m_hoveredWorkplace; }
    Workplace* getPressedWorkplace() const { return m_pressedWorkplace; }
    iEnemy* getHoveredEnemy() const { return m_hoveredEnemy; }
    const std::set<RBS::String>& getFilterNames() const { return m_filterNames; }
    bool isFilterOn() const { return m_filterOn; }
    bool isFilterOnlyListed() const { return m_filterOnlyListed; }
    float getIdleBlinkPeriod() const { return m_idleBlinkPeriod; }

    // The accepted sound of the first kind the list counts; none when it counts none.
    RBS::String getAcceptedSound(const CharacterList& needed) const;
    // The declined sound of the first kind the list counts; the worker's when it counts none.
    RBS::String getDeclinedSound(const CharacterList& needed) const;

private:
    struct sShortage
    {
        CharacterList characters{};
        ResourceList resources{};
    };

    void readIdleBlinkPeriod();
    void readTaskSounds();
    void updateHover();
    void clearHoverFlags(const Location& world);
    sHit hitAt(const Location& world, const Vector2& point) const;
    // The workplace stays hovered when the filter lets it be clicked.
    bool passesFilter(const Workplace& workplace) const;
    void updateIdleBlink();
    void printDebugLines() const;

    void clickEnemy(iEnemy& enemy);
    void clickWorkplace(Workplace& workplace, const Workplace* previous);
    void clickPrepared(Workplace& workplace);
    void clickIdle(Workplace& workplace, const Workplace* previous);
    static sShortage findShortage(const CharacterList& characters, const ResourceList& resources);
    // Fires not_enough_characters with the missing counts.
    static void reportMissingCharacters(const CharacterList& missing);
    static void reportMissingResources(const ResourceList& missing);
    static void reportClick(const Object& object);

    // The refusals' hints, made fresh for each and handed to the object that shows them.
    static std::unique_ptr<iHintData> makeTextHint(const RBS::String& line);
    static std::unique_ptr<iHintData> makeShortageHint(const RBS::String& message, const sShortage& shortage);

    Workplace* m_hoveredWorkplace = nullptr;
    Workplace* m_pressedWorkplace = nullptr;
    iEnemy* m_hoveredEnemy = nullptr;
    bool m_filterOn = false;
    bool m_filterOnlyListed = false;
    std::set<RBS::String> m_filterNames;
    float m_idleBlinkTimer = kDefaultIdleBlinkPeriod;
    float m_idleBlinkPeriod = kDefaultIdleBlinkPeriod;
    SoundNames m_taskDeclinedSounds;
    SoundNames m_taskAcceptedSounds;
};

} // namespace Game
