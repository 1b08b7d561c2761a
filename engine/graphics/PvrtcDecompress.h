#pragma once

#include <cstdint>

// PVRTC 1 (PowerVR texture compression, first version) in its 2 and 4 bits-per-pixel modes.
// An image is stored as 64-bit blocks of 8 x 4 (2 bpp) or 4 x 4 (4 bpp) pixels in twiddled
// (Morton) block order, at least 2 x 2 blocks; each block is a 32-bit little-endian modulation word
// followed by a 32-bit colour word holding the low-resolution colours A and B. Each pixel blends
// A and B, each interpolated bilinearly between the four nearest block centres, by its modulation
// value. The image tiles: blocks at one edge take their neighbours from the opposite edge.
// Both sides must be powers of two no larger than kMaxTextureSide.

// Bytes of compressed data of the first level of a width x height image.
uint32_t getPvrtcDataSize(unsigned width, unsigned height, bool twoBitsPerPixel);

// Decodes the first level into width x height pixels of 4 bytes: blue, green, red, alpha. data
// holds getPvrtcDataSize bytes.
void decompressPvrtc(uint8_t* output, const uint8_t* data, unsigned width, unsigned height, bool twoBitsPerPixel);
