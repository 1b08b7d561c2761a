#pragma once

#include "engine/base/String.h"
#include "engine/base/iIni.h"
#include "tests/common/FakeResourceManager.h"

#include <list>
#include <string>

namespace bench {

// Each picture the ini names (a value ending in ".png") that the resources lack, as a texture of the
// size without pixels; a texture already there stays, as its holders may keep it.
inline void addNamedPictures(test::FakeResourceManager& resources, const iIni& ini, float width, float height)
{
    std::list<RBS::String> sections;
    ini.getSections(sections);
    for (const RBS::String& section : sections)
    {
        std::list<RBS::String> keys;
        ini.getKeys(section, keys);
        for (const RBS::String& key : keys)
            if (const RBS::String& value = ini.getValue(section, key);
                value.endsWith(".png") && !resources.hasTexture(value))
                resources.addTexture(value.toUtf8(), width, height);
    }
}

// Each picture the ini already in the resources names, as a texture of 64 x 64.
inline void addNamedPictures(test::FakeResourceManager& resources, const std::string& iniName)
{
    addNamedPictures(resources, *resources.getIni(RBS::String::fromUtf8(iniName)), 64, 64);
}

} // namespace bench
