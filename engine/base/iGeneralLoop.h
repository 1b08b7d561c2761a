#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Singleton.h"
#include "engine/base/String.h"

class cGamePanel;

// The application's root as the engine and the game see it (implementation: the application's
// general loop).
class iGeneralLoop : public Singleton<iGeneralLoop>
{
public:
    using WindowEvent = DelegateList<iDelegate0<void>>;

    // The stage ids of getCurrentLoop.
    static constexpr int kNoLoop = 0;
    static constexpr int kGameLoop = 5;

    // True once the application's tear-down has begun; never cleared.
    virtual bool isQuitting() const = 0;
    // The stage that runs now: 0 none, 1 logo, 2 scene, 3 menu, 4 map, 5 game.
    virtual int getCurrentLoop() const = 0;
    // The options dialog is switched off and the credits dialog appears over it.
    virtual void openCredits() = 0;
    // The credits dialog disappears and the options dialog takes input again.
    virtual void closeCredits() = 0;

    // Opens the panel as the top modal window, with its appear sound.
    virtual void openWindow(cGamePanel* panel) = 0;
    // The window disappears and leaves the stack; nothing for a panel that is not open.
    virtual void closeWindow(cGamePanel* panel) = 0;
    // The quit question; its yes ends the program.
    virtual void openQuitConfirm() = 0;
    // The yes/no box with the literal text; the box owns the answers' delegates.
    virtual void showConfirm(const RBS::String& text, iDelegate0<void>* onYes, iDelegate0<void>* onNo) = 0;
    // The message box with the literal text, the button caption and the delegate called when it
    // closes (owned by the box).
    virtual void showMessage(const RBS::String& text, const RBS::String& caption, iDelegate0<void>* onClose) = 0;
    // The same with the box's own caption.
    virtual void showMessage(const RBS::String& text, iDelegate0<void>* onClose) = 0;
    // Nothing while the options dialog shows; else it appears and the stage stops taking input.
    virtual void openOptions() = 0;
    // Writes the player's progress (user data, levels, trophies, tips) and the store to its file.
    virtual void saveProgress() = 0;
    // Reads the current player's progress from the store.
    virtual void loadProgress() = 0;
    // Every manager's starting values, then saveProgress.
    virtual void resetProgress() = 0;
    // The setting Game/"beta".
    virtual bool isBeta() const = 0;
    // The window manager's events: the first window opened over none; the last one closed.
    virtual WindowEvent& getFirstWindowOpenedEvent() = 0;
    virtual WindowEvent& getAllWindowsClosedEvent() = 0;
    // A window was opened, or closed with others left.
    virtual WindowEvent& getWindowsChangedEvent() = 0;
    // Every open window disappears and the stack is forgotten.
    virtual void closeAllWindows() = 0;
    // Whether the second campaign's extra content is installed.
    virtual bool hasExtras() const = 0;
};

// False while no general loop exists.
inline bool isApplicationQuitting()
{
    const iGeneralLoop* loop = iGeneralLoop::getInstance();
    return loop && loop->isQuitting();
}
