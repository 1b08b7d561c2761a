#pragma once

#include "engine/base/String.h"

// Names told apart and ordered without regard to letter case in every cased script: unit by unit
// with each capital as its small letter (toSmallLetter), the shorter of two equal beginnings first.
// -1, 0 or 1.
int compareCaseBlind(const RBS::String& a, const RBS::String& b);
