#pragma once

#include "engine/base/String.h"

#include <optional>

class iCampaigns;

// Decimal digits alone (no sign, space or other character) of a value below 2^32.
std::optional<unsigned> readUnsigned(const RBS::String& text);

// The level a "-test" run plays.
struct sTestLevel
{
    unsigned campaign = 0;
    unsigned level = 1;
};

// The value of "-test": "<level>" or "<campaign>:<level>" (pieces trimmed; pieces after the second
// are not read), the campaign by its name, the level 1..the campaign's count. None for anything else.
std::optional<sTestLevel> parseTestLevel(const RBS::String& value, const iCampaigns& campaigns);

// The start error of a command-line option whose value cannot be used.
[[noreturn]] void throwBadOptionValue(const RBS::String& option, const RBS::String& value);
