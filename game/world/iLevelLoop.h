#pragma once

#include "engine/base/Singleton.h"
#include "game/world/ParamList.h"

namespace Game {

class GoalPanel;
class SkillPanel;

// What the level's controls ask of the level loop (implementation: the level loop). While none
// exists clicks are taken and nothing blinks: callers use the helpers below.
class iLevelLoop : public Singleton<iLevelLoop>
{
public:
    // The loop passes the player's clicks on to the level now.
    virtual bool canTakeClicks() const = 0;
    // The storage panel blinks the slots of the resources whose count is not 0.
    virtual void blinkStorageSlots(const ResourceList& resources) = 0;
    // The storage panel's menu button: the pause panel opens.
    virtual void openEscPanel() = 0;
    // The storage panel's guide button: the guide opens.
    virtual void openGuidePanel() = 0;
    // The level has guide pages to show.
    virtual bool hasGuide() const = 0;
    // The level ends and starts again: result 0, fade-out.
    virtual void restartLevel() = 0;
    // The level ends towards the map: result 4, fade-out.
    virtual void exitToMap() = 0;
    // The level ends towards the main menu: result 3, fade-out.
    virtual void exitToMenu() = 0;
    // The skip-tutorial or the restart-tutorial panel is visible.
    virtual bool isTutorialPanelShown() const = 0;
    // The restart-tutorial panel appears without sound (the skip-tutorial panel has closed).
    virtual void showRestartTutorialPanel() = 0;
    // The level's panels; null before they are made.
    virtual GoalPanel* getGoalPanel() const = 0;
    virtual SkillPanel* getSkillPanel() const = 0;
};

// Whether clicks are taken now: the loop's answer, true while there is no loop.
inline bool levelTakesClicks()
{
    const iLevelLoop* loop = iLevelLoop::getInstance();
    return !loop || loop->canTakeClicks();
}

// The storage panel's slots of the resources blink; nothing while there is no loop.
inline void blinkStorageSlots(const ResourceList& resources)
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->blinkStorageSlots(resources);
}

// The level's exits through the loop; nothing while there is no loop.
inline void restartCurrentLevel()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->restartLevel();
}

inline void leaveLevelToMap()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->exitToMap();
}

inline void leaveLevelToMenu()
{
    if (iLevelLoop* loop = iLevelLoop::getInstance())
        loop->exitToMenu();
}

} // namespace Game
