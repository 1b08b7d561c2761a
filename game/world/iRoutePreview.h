#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <vector>

class iIni;

namespace Game {

// The dots of a route the world shows when a click is refused for a blocked road (implementation:
// the route-preview effect, a child control of the world).
class iRoutePreview
{
public:
    virtual ~iRoutePreview() = default;

    // The world loads it from section COMMON of config/game/effects/path.ini.
    virtual void load(const iIni& ini, const RBS::String& section) = 0;
    // Shows dots along the route of road nodes (nothing for fewer than two nodes).
    virtual void setPath(const std::vector<int32_t>& route) = 0;
    virtual void setDepth(float depth) = 0;
};

} // namespace Game
