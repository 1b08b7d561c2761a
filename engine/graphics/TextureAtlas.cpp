/*
 * Reads the sub-textures of an image from the ini file beside it. readTextureAtlas finds that file
 * by changing the image's extension and turns each section into one entry, reading the keys
 * through readValue and cutting the logical size to whole numbers with truncateToUnsigned.
 */
#include "engine/graphics/TextureAtlas.h"

#include "engine/base/Path.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/files/Ini.h"

#include <limits>
#include <list>

namespace {

// Rounded toward zero; what an unsigned cannot hold (negative, too large, not a number) is cut to
// its range.
unsigned truncateToUnsigned(float value)
{
    // Written as a negation so that a NaN, for which the comparison is false, also gives 0.
    if (!(value > 0.0f))
        return 0;
    // As a float the maximum rounds up to 4294967296, so >= catches every value too large for the
    // cast, whose result would be undefined.
    if (value >= float(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return unsigned(value);
}

template <class T>
T readValue(const cIni& ini, const RBS::String& section, const char* key, T value)
{
    fromString(value, ini.getValue(section, key));
    return value;
}

} // namespace

std::vector<sAtlasEntry> readTextureAtlas(const RBS::String& imageName)
{
    std::vector<sAtlasEntry> entries;
    const RBS::String atlasName = changePathExtension(imageName, "atlas");
    iFileManager* files = iFileManager::getInstance();
    if (!files || !files->exists(atlasName))
        return entries;

    // Section "a" of "fonts/big.png" becomes "fonts/a"; for an image without a folder the
    // section's name stays bare, with no leading slash.
    RBS::String prefix = getPathFolder(imageName);
    if (!prefix.isEmpty())
        prefix += "/";
    const cIni ini(atlasName);
    std::list<RBS::String> sections;
    ini.getSections(sections);
    entries.reserve(sections.size());
    for (const RBS::String& section : sections)
    {
        sAtlasEntry& entry = entries.emplace_back();
        entry.name = prefix + section;
        sTextureRegion& region = entry.region;
        region.origin = readValue(ini, section, "origin", Vector2(0.0f, 0.0f));
        region.size = readValue(ini, section, "size", Vector2(0.0f, 0.0f));
        region.logicalOrigin = readValue(ini, section, "logical_origin", Vector2(0.0f, 0.0f));
        region.logicalSize = readValue(ini, section, "logical_size", Vector2(0.0f, 0.0f));
        region.rotated = readValue(ini, section, "rotated", false);
        region.logicalWidth = truncateToUnsigned(region.logicalSize.x);
        region.logicalHeight = truncateToUnsigned(region.logicalSize.y);
    }
    return entries;
}
