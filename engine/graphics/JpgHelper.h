#pragma once

#include "engine/graphics/iImageHelper.h"

// The JPEG decoder over libjpeg, for JFIF files: the whole file is read into memory once and
// decoded from there, one scanline at a time. Only images that decode to 3-component RGB are
// taken ("JPEG: only 24-bits RGB"); libjpeg's errors, and a premature end of the data, throw
// "JPEG Internal Error or data corrupt: " + libjpeg's message.
class JpgHelper : public iImageHelper
{
public:
    JpgHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
              RowDelegate* onRows);

    // Start of image and an APP0 marker (FF D8 FF E0), then "JFIF" and a zero byte at bytes 6 to 10;
    // so a JPEG whose first marker is another APPn is not taken.
    bool canLoad(iFile* file) override;
    void load(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize) override;
};
