#pragma once

#include "engine/base/String.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"

namespace UI {

// A key's value read over the target by its fromString; an absent or empty key leaves it unchanged.
template <class T>
void readKey(const iIni& ini, const RBS::String& section, const RBS::String& key, T& target)
{
    fromString(target, ini.getValue(section, key));
}

} // namespace UI
