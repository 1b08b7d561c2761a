#pragma once

#include "engine/base/String.h"

class cCurveController;
class iIni;

namespace UI {
class cControl;
}

namespace Game {

// A key that must be a finite number above 0, read over the fallback; a value that is not is a
// warning naming the ini, the section and the key, and gives the fallback.
float readPositiveKey(const iIni& ini, const RBS::String& section, const char* key, float fallback);

// A curve controller (with the flags) that animates the target along the folder of the curve set;
// a folder that holds none of the controller's curves is a warning naming the ini, the section and
// the folder (the controller then finishes in its first update). A set that is not loaded throws
// the resource manager's error.
cCurveController* animate(UI::cControl* target, unsigned flags, const iIni& ini, const RBS::String& section,
                          const RBS::String& curveSet, const RBS::String& folder);

} // namespace Game
