#pragma once

#include "engine/base/Singleton.h"

// The application's root as the engine sees it (implementation: the application's general loop).
class iGeneralLoop : public Singleton<iGeneralLoop>
{
public:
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
};

// False while no general loop exists.
inline bool isApplicationQuitting()
{
    const iGeneralLoop* loop = iGeneralLoop::getInstance();
    return loop && loop->isQuitting();
}
