#pragma once

#include "engine/base/iTextureResource.h"

#include <cstdint>

// The byte order of a row of 8-bit channels.
enum eChannelOrder
{
    CHANNEL_ORDER_RGBA = 0,
    CHANNEL_ORDER_RGB = 1, // no alpha: it reads as 255, and writing drops it
    CHANNEL_ORDER_BGRA = 2,
};

// Bytes per pixel of a channel order: 4 or 3.
constexpr unsigned getChannelStride(eChannelOrder order) { return order == CHANNEL_ORDER_RGB ? 3 : 4; }

// Texels are stored as Direct3D stores its formats, little-endian:
//  A8R8G8B8  the 32-bit value 0xAARRGGBB, i.e. bytes B, G, R, A;
//  R8G8B8    bytes B, G, R;
//  A4R4G4B4  the 16-bit value (A >> 4) << 12 | (R >> 4) << 8 | (G >> 4) << 4 | (B >> 4);
//  R5G6B5    the 16-bit value (R >> 3) << 11 | (G >> 2) << 5 | (B >> 3).
// The 16-bit formats keep the high bits of each channel and drop the rest.

// Packs width pixels of channels into texels of the format (one of the four; AUTO packs nothing).
// In place is allowed when a texel is no wider than a source pixel.
void packRow(const uint8_t* channels, eChannelOrder order, unsigned width, eTextureLoadFormat format,
             uint8_t* texels);

// Reads width texels of the format back into channels; 4-, 5- and 6-bit channels are widened by
// repeating their high bits, so full intensity stays 255. Never in place.
void unpackRow(const uint8_t* texels, eTextureLoadFormat format, unsigned width, eChannelOrder order,
               uint8_t* channels);
