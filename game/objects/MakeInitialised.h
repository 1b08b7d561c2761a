#pragma once

#include "engine/ui/ControlTree.h"

#include <utility>

namespace Game {

// A new T of the arguments with its init run; one whose init throws (a file that names no kind, a
// shared look that is not loaded) is deleted, so it leaves no control behind, and the error goes on.
template <class T, class... Args>
T* makeInitialised(Args&&... args)
{
    T* made = new T(std::forward<Args>(args)...);
    try
    {
        made->init();
    }
    catch (...)
    {
        UI::deleteControl(made);
        throw;
    }
    return made;
}

} // namespace Game
