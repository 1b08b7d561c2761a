#pragma once

#include "engine/base/String.h"
#include "engine/base/iTexture.h"

#include <vector>

// One sub-texture an atlas describes.
struct sAtlasEntry
{
    RBS::String name;
    sTextureRegion region;
};

// The atlas beside an image: an ini file of the image's name with the extension "atlas"
// ("fonts/big.png" has "fonts/big.atlas"), one section per sub-texture with the keys origin,
// size, logical_origin, logical_size (each two numbers, default 0, 0) and rotated (default 0).
// A sub-texture is named by the image's folder, "/" and the section's name, taken as written (only
// names already in normalized form can be looked up). Sections come in name order. No atlas file:
// no entries. A file that is not a valid ini throws Debug::Exception.
std::vector<sAtlasEntry> readTextureAtlas(const RBS::String& imageName);
