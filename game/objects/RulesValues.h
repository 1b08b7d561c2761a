#pragma once

#include "engine/base/EnumRegistry.h"
#include "engine/base/String.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Game {

// Every name of the vocabulary read from the rules section into its slot of the list, the key being
// the prefix and the name ("need_worker"); an absent key keeps the slot.
template <class Kind, size_t Count, class List>
void readCounts(List& list, const iIni& rules, const RBS::String& section, const char* prefix)
{
    const EnumRegistry<Kind>& names = EnumRegistry<Kind>::get();
    for (size_t kind = 0; kind < Count; ++kind)
        fromString(list[kind], rules.getValue(section, prefix + names.toName(Kind(kind))));
}

// Seconds read from the text: false, with the seconds untouched, for text that does not read as a
// finite number of 0 or more.
inline bool readSeconds(const RBS::String& text, float& seconds)
{
    float value = -1.0f;
    fromString(value, text);
    if (!(value >= 0.0f) || !std::isfinite(value))
        return false;
    seconds = value;
    return true;
}

// A default score made from seconds or amounts: the whole part, held within 0 .. the largest int
// (a huge value gives that bound, a negative or NaN one 0).
inline uint32_t wholeScore(double value)
{
    constexpr double kMost = double(std::numeric_limits<int32_t>::max());
    if (!(value > 0.0))
        return 0;
    return value >= kMost ? uint32_t(kMost) : uint32_t(std::trunc(value));
}

} // namespace Game
