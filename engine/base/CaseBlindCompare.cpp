/*
 * Orders two strings by the first unit that differs once case is removed, or else by length.
 */
#include "engine/base/CaseBlindCompare.h"

#include "engine/base/CharClass.h"

#include <algorithm>

int compareCaseBlind(const RBS::String& a, const RBS::String& b)
{
    // Keeps both indexes inside the shorter string.
    const uint32_t common = std::min(a.length(), b.length());
    for (uint32_t i = 0; i < common; ++i)
    {
        const uint32_t x = toSmallLetter(a[i]);
        const uint32_t y = toSmallLetter(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.length() == b.length() ? 0 : (a.length() < b.length() ? -1 : 1);
}
