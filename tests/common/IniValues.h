#pragma once

#include "engine/base/String.h"
#include "engine/base/iIni.h"

#include <list>

namespace test {

// Calls visit(key, value) for every value of the ini, section by section in the ini's order.
template <class Visit>
void forEachIniValue(const iIni& ini, const Visit& visit)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        std::list<RBS::String> keys;
        ini.getKeys(section, keys);
        for (const RBS::String& key : keys)
            visit(key, ini.getValue(section, key));
    }
}

} // namespace test
