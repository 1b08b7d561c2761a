#pragma once

#include "engine/graphics/iImageHelper.h"

// The PNG decoder over libpng. Every image comes out as 8-bit R, G, B, A (palettes, grey, 16-bit
// channels, transparency chunks and gamma resolved by libpng) and is packed into the target format
// row by row. Interlaced images are refused. libpng's errors are logged to "game" as
// "PNG Error: " + message and thrown as "Undefined PNG Error"; its warnings are logged as
// "PNG warning: " + message.
class PngHelper : public iImageHelper
{
public:
    PngHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
              RowDelegate* onRows);

    // The 8-byte PNG signature.
    bool canLoad(iFile* file) override;
    void load(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize) override;
};
