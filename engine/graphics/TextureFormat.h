#pragma once

#include "engine/base/iTextureResource.h"

#include <cstdint>

// Bytes per texel of a texture format: A8R8G8B8 4, A4R4G4B4 2, R8G8B8 3, R5G6B5 2; 0 for AUTO and
// anything unknown. Texels are laid out as Direct3D stores them (see PixelConversion.h).
unsigned getTexelSize(eTextureLoadFormat format);

// The format a decoder is asked for: R8G8B8 files load as A8R8G8B8, the others as they are.
eTextureLoadFormat getDecodingFormat(eTextureLoadFormat requested);

// Width and height of an image or a texture in pixels.
struct sTextureSize
{
    unsigned width = 0;
    unsigned height = 0;
};

// The largest texture made from an image: each side, and the pixels in all (256 MB at 4 bytes).
constexpr unsigned kMaxTextureSide = 16384;
constexpr uint64_t kMaxTexturePixels = uint64_t(8192) * 8192;

// Throws Debug::Exception unless each side is 1 to kMaxTextureSide and the area at most
// kMaxTexturePixels; checked before anything of that size is allocated.
void checkTextureSize(unsigned width, unsigned height);
