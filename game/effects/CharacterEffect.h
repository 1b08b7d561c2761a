#pragma once

#include "engine/base/String.h"

class iIni;

namespace UI {
class cControl;
}

namespace Game {

// The effect a figure plays on an action frame, by the section's "effect_type" (compared exactly):
// "work" an FxCharacterWork, "pick" an FxCharacterPick, made under the terrain, initialised and
// loaded from the same section; any other type makes nothing and gives null. The figure places
// the effect and sets its depth.
UI::cControl* createCharacterEffect(const iIni& ini, const RBS::String& section);

} // namespace Game
