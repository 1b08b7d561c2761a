#pragma once

#include <functional>

namespace UI {
class cControl;
}

namespace Game {

class iRoutePreview;

// One slot per thing that code of one part of the game makes of another part; the code that builds
// the thing fills its slot in game/Makers.cpp. An empty slot makes nothing, and the caller goes on
// as if none existed. Tests set recording makers and put the table back.
struct Makers
{
    // The world's route preview under the parent, initialised; none: no dots are shown.
    std::function<iRoutePreview*(UI::cControl* parent)> routePreview;

    // The one table.
    static Makers& get();
};

} // namespace Game
