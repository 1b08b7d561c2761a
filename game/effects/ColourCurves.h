#pragma once

#include "engine/base/Color.h"
#include "engine/base/String.h"

#include <array>
#include <cstddef>

class iCurve;
class iIni;

namespace Game {

// The colour curves of an effect, prefix + ".red", ".green", ".blue" (and ".alpha" when asked),
// fetched once at load from the curve set; their values are 0..255. A curve that the set lacks is
// one warning naming the ini, the section and the curve, and leaves that channel at 255. A set that
// is not loaded throws the resource manager's error.
class cColourCurves
{
public:
    static constexpr size_t kChannels = 4;

    // Alpha-less curves keep their alpha at 1.
    void load(const iIni& ini, const RBS::String& section, const RBS::String& curveSet, const RBS::String& prefix,
              bool withAlpha);
    // The channels at the position, each / 255.
    Color at(float position) const;

private:
    std::array<const iCurve*, kChannels> m_curves{};
    bool m_withAlpha = false;
};

} // namespace Game
