#pragma once

#include "engine/base/String.h"
#include "engine/base/iIni.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/IniValues.h"

#include <string>

namespace bench {

// Each picture the ini names (a value ending in ".png") that the resources lack, as a texture of the
// size without pixels; a texture already there stays, as its holders may keep it.
inline void addNamedPictures(test::FakeResourceManager& resources, const iIni& ini, float width, float height)
{
    test::forEachIniValue(ini, [&](const RBS::String&, const RBS::String& value) {
        if (value.endsWith(".png") && !resources.hasTexture(value))
            resources.addTexture(value.toUtf8(), width, height);
    });
}

// Each picture the ini already in the resources names, as a texture of 64 x 64.
inline void addNamedPictures(test::FakeResourceManager& resources, const std::string& iniName)
{
    addNamedPictures(resources, *resources.getIni(RBS::String::fromUtf8(iniName)), 64, 64);
}

} // namespace bench
