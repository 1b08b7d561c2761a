#pragma once

#include "engine/base/Singleton.h"

// The application's root as the engine sees it (implementation: the application's general loop).
class iGeneralLoop : public Singleton<iGeneralLoop>
{
public:
    // True once the application's tear-down has begun; never cleared.
    virtual bool isQuitting() const = 0;
};

// False while no general loop exists.
inline bool isApplicationQuitting()
{
    const iGeneralLoop* loop = iGeneralLoop::getInstance();
    return loop && loop->isQuitting();
}
