#pragma once

#include "engine/base/String.h"
#include "game/world/ParamList.h"

class iIni;

namespace Game {

class Workplace;

// The owner's order of the kind from its rules section: "need_time" seconds and "need_<character>"
// counts (0 when absent); no cost, no gives, no animation.
WorkParams readTakeOrder(Workplace& owner, const iIni& rules, const RBS::String& section, int kind);

} // namespace Game
