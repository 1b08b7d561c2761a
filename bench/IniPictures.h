#pragma once

#include "engine/base/String.h"
#include "engine/base/iIni.h"
#include "tests/common/FakeResourceManager.h"

#include <list>
#include <string>

namespace bench {

// Each picture the ini already in the resources names (a value ending in ".png"), as a texture of
// 64 x 64 without pixels.
inline void addNamedPictures(test::FakeResourceManager& resources, const std::string& iniName)
{
    const iIni& ini = *resources.getIni(RBS::String::fromUtf8(iniName));
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        std::list<RBS::String> keys;
        ini.getKeys(section, keys);
        for (const RBS::String& key : keys)
            if (const RBS::String& value = ini.getValue(section, key); value.endsWith(".png"))
                resources.addTexture(value.toUtf8(), 64, 64);
    }
}

} // namespace bench
