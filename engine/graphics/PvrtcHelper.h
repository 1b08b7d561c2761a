#pragma once

#include "engine/graphics/iImageHelper.h"

// The decoder of ".pvr" files holding PVRTC 1 images (2 or 4 bits per pixel) behind the legacy
// 52-byte PVR header (little-endian 32-bit fields: height at 4, width at 8, pixel-format flags at
// 16 whose low byte is 0x18 for 2 bpp and 0x19 for 4 bpp, data size at 20, "PVR!" at 44). Only the
// first level is decoded; the whole image goes to the row delegate in one call. Texture size and
// image size are the same: both sides must be powers of two.
class PvrtcHelper : public iImageHelper
{
public:
    PvrtcHelper(eTextureLoadFormat defaultFormat, CreationDelegate* onCreate, RowDelegate* onRows);

    // A 52-byte header with the tag "PVR!".
    bool canLoad(iFile* file) override;
    // Throws "Incorrect PRVTC format." for any other pixel format or a short header, and
    // Debug::Exception for sides that are not powers of two or data shorter than the image needs.
    void load(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize) override;
};
