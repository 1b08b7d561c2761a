#pragma once

#include "engine/base/String.h"

namespace UI {

// How a control places its content around its origin: horizontally CENTER, LEFT or RIGHT,
// vertically CENTER, TOP or BOTTOM. Aligned panels also anchor to the design canvas centred in the
// game area (NORMALIZED), or not at all (NONE).
enum eAlign : int
{
    ALIGN_CENTER = 0,
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_TOP = 3,
    ALIGN_BOTTOM = 4,
    ALIGN_NORMALIZED = 5,
    ALIGN_NONE = 6,
};

// "CENTER" or "RIGHT" (any case); anything else is LEFT.
eAlign parseAlignHor(const RBS::String& text);
// "CENTER" or "BOTTOM" (any case); anything else is TOP.
eAlign parseAlignVer(const RBS::String& text);

} // namespace UI
