#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/String.h"
#include "game/world/Vocabulary.h"

#include <map>
#include <vector>

class iXml;

namespace Game {

class GoalWatcher;
class Workplace;

// One goal of a level, made from its element of the level file's goals element. A goal hears game
// events, keeps its own counter and completes once; the level updates and counts it every frame.
class Goal
{
public:
    // name, next_goal and blink_objects from the element; the sound of common.ini; the script
    // event "completed".
    explicit Goal(const iXml& node);
    // Tells the watchers it is gone, so nothing keeps it.
    virtual ~Goal();
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;

    // Holds the goal named by next_goal inactive; the goal's error when the level has none.
    virtual void linkNextGoal();
    // The kind's check, once a frame, active or not.
    virtual void update() = 0;
    // The goal's line: on the goal panel (in game) or on the start panel.
    virtual RBS::String getText(bool inGame) const = 0;
    // The goal's line in game at its widest: a counter at its target.
    virtual RBS::String getWidestText() const { return getText(true); }
    // The listed blink objects that are visible blink for the goal; kinds add their targets.
    virtual void startBlink();
    virtual void stopBlink();
    // What the market asks: only the resource kind answers.
    virtual eResource getResource() const { return RESOURCE_NONE; }
    virtual unsigned getCount() const { return 0; }
    // The level objects the goal is about, by name as the level file lists them; none by default.
    virtual const std::vector<RBS::String>& getObjects() const;

    // A named script event; a second one of a name is the goal's error.
    void registerEvent(const RBS::String& event);
    // Runs the event's script; an unknown event does nothing.
    void fireEvent(const RBS::String& event);
    // The goal's error: "The object "<name>" has thrown an error:" and the message.
    [[noreturn]] void throwError(const RBS::String& message) const;
    // Completed; next goal active; goal_completed and the script event when named; the sound; the
    // trail from the workplace the key names.
    void complete(const RBS::String& key);

    const RBS::String& getName() const { return m_name; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool isCompleted() const { return m_completed; }
    const RBS::String& getNextGoal() const { return m_nextGoal; }
    const std::vector<RBS::String>& getBlinkObjects() const { return m_blinkObjects; }
    const RBS::String& getSound() const { return m_sound; }

    // Fired when the counter text changed while the goal is not completed (owned delegates).
    DelegateList<iDelegate0<void>> changed;

    // A watcher hears the goal's destruction (the goal keeps no pointer it must clear).
    void addWatcher(GoalWatcher* watcher);
    void removeWatcher(GoalWatcher* watcher);

protected:
    // The attribute as an unsigned number; empty keeps the default; anything else is the goal's
    // error naming the attribute.
    unsigned readUnsigned(const iXml& node, const RBS::String& attribute, unsigned defaultValue) const;

private:
    RBS::String m_name;
    bool m_active = true;
    bool m_completed = false;
    RBS::String m_nextGoal;
    std::vector<RBS::String> m_blinkObjects;
    RBS::String m_sound;
    std::map<RBS::String, RBS::String> m_scriptEvents;
    std::vector<GoalWatcher*> m_watchers;
};

// Whatever keeps a goal's address (its panel slot) derives from this: it hears when the goal dies,
// and stops watching when it dies first.
class GoalWatcher
{
public:
    GoalWatcher() = default;
    GoalWatcher(const GoalWatcher&) = delete;
    GoalWatcher& operator=(const GoalWatcher&) = delete;

    // The goal is being destroyed: forget it (its delegates die with it).
    virtual void onGoalDestroyed(Goal& goal) = 0;

protected:
    ~GoalWatcher() = default;
};

// The split of a list attribute: pieces trimmed, empty pieces between commas kept, a trailing
// comma adding nothing.
std::vector<RBS::String> splitGoalNames(const RBS::String& text);

// The world's object of exactly that name when it is a workplace; null without a world.
Workplace* findWorkplace(const RBS::String& name);

} // namespace Game
