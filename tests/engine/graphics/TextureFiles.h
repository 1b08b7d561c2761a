#pragma once

// Picture files for the texture tests, made in memory from a colour per pixel.

#include "tests/engine/graphics/DecodeSupport.h"
#include "tests/engine/graphics/ImageEncoder.h"

#include <cstdint>
#include <functional>
#include <string>

namespace test {

using PixelColor = std::function<sRgba(unsigned x, unsigned y)>;

// An 8-bit RGBA PNG.
inline std::string pngOf(unsigned width, unsigned height, const PixelColor& color)
{
    sPngSpec spec;
    spec.width = width;
    spec.height = height;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            const sRgba c = color(x, y);
            spec.data.insert(spec.data.end(), {c.r, c.g, c.b, c.a});
        }
    return encodePng(spec);
}

inline std::string solidPng(unsigned width, unsigned height, sRgba color)
{
    return pngOf(width, height, [color](unsigned, unsigned) { return color; });
}

// A JFIF RGB JPEG at quality 100 without chroma subsampling; alpha is dropped.
inline std::string jpegOf(unsigned width, unsigned height, const PixelColor& color)
{
    sJpegSpec spec;
    spec.width = width;
    spec.height = height;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
        {
            const sRgba c = color(x, y);
            spec.samples.insert(spec.samples.end(), {c.r, c.g, c.b});
        }
    return encodeJpeg(spec);
}

// An 8 x 8 PVRTC 4 bpp image of opaque red: every block's colour A, fully weighted.
inline std::string redPvr() { return makePvr(8, 8, kPvrtc4Bpp, std::vector<sPvrtcBlock>(4, {0, 0x8000FC00})); }

// The colour as an 0xAARRGGBB value.
inline uint32_t argbOf(const sRgba& c) { return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

} // namespace test
