#pragma once

#include "engine/base/String.h"

// The string table's "format_time" with %1% the minutes and %2% the seconds of the time.
RBS::String formatTime(unsigned seconds);
// The goal text pattern with %1% replaced by the counter text: the string table's
// "goal_counter_game" (in game) or "goal_counter_start" with %1% the target and %2% the current
// number.
RBS::String formatGoalCounter(const RBS::String& pattern, unsigned current, unsigned target, bool inGame);
