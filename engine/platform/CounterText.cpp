/*
 * Builds time and goal counter texts from patterns of the string table.
 */
#include "engine/platform/CounterText.h"

#include "engine/base/Format.h"

// 125 seconds give 125 / 60 = 2 minutes and 125 % 60 = 5 seconds.
RBS::String formatTime(unsigned seconds) { return formatLocalizedText("format_time", seconds / 60, seconds % 60); }

RBS::String formatGoalCounter(const RBS::String& pattern, unsigned current, unsigned target, bool inGame)
{
    const RBS::String counter = formatLocalizedText(inGame ? "goal_counter_game" : "goal_counter_start", target, current);
    return RBS::format(pattern, counter);
}
