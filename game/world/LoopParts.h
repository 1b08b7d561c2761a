#pragma once

#include "game/world/ParamList.h"

class cGamePanel;

namespace UI {
class cControl;
}

namespace Game {

class GoalPanel;
class SkillPanel;
class Terrain;
class iLevel;

// What the level loop drives: the event bus, the level, the managers, the world with its input and
// the panels. LevelParts makes the real ones under the loop; the loop's tests give their own.
class LoopParts
{
public:
    // The panels the loop opens as windows.
    enum ePanel
    {
        PANEL_ESC,
        PANEL_START,
        PANEL_START_TUTORIAL,
        PANEL_CONTINUE,
        PANEL_GUIDE,
        PANEL_COUNT,
    };

    virtual ~LoopParts() = default;

    // Start-up, in order: the bus; the level; the managers; the world and its input; tutorial, hints
    // and custom scenes; the panels. Controls go under the loop.
    virtual void build(UI::cControl& loop) = 0;
    // The start-tutorial panel when the level has its start-message file.
    virtual void buildStartTutorialPanel(UI::cControl& loop) = 0;
    // Tear-down once the children have been deinitialised: every manager but the bus, which goes
    // with the parts.
    virtual void deleteManagers() = 0;

    virtual iLevel& getLevel() const = 0;
    // Every goal-completion animation is done.
    virtual bool isLevelReady() const = 0;
    // Null for a panel the level does not have.
    virtual cGamePanel* getPanel(ePanel panel) const = 0;
    virtual GoalPanel* getGoalPanel() const = 0;
    virtual SkillPanel* getSkillPanel() const = 0;
    // Null while the world has none.
    virtual Terrain* getTerrain() const = 0;

    // Waiting for the first click: the storage, goal, skill and click-text panels appear without
    // sound and the standing huts blink.
    virtual void showPlayPanels() = 0;
    // Play starts: the click text finishes and goes without sound; the huts stop blinking.
    virtual void hideClickText() = 0;
    // The won level: figures dance, enemies leave, the medal bonus flies.
    virtual void celebrate() = 0;
    // One play frame of the skills, tutorial, hints and sound queue.
    virtual void step(float frameTime) = 0;
    // Switches the level, world, input, tutorial, hints and the play panels off or back on.
    virtual void setPaused(bool paused) = 0;
    // Over the storage, goal or skill panel, the tutorial's window or the shown hint.
    virtual bool isMouseOverPanels() const = 0;
    // The world's left click and right click (the latest order taken back).
    virtual void click() = 0;
    virtual void undoLastOrder() = 0;
    virtual void blinkStorageSlots(const ResourceList& resources) = 0;
    // A guide panel exists with pages for the current level.
    virtual bool hasGuidePages() const = 0;
    virtual bool isTutorialPanelShown() const = 0;
    virtual void showRestartTutorialPanel() = 0;
};

} // namespace Game
