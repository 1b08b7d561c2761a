#pragma once

#include "engine/base/iTextureSaver.h"

// Saves through the JPEG writer (JpgWriter.h), with its messages: "Incorrect file format for
// texture saving" for another extension, "Incorrect pixel format for texture saving" for texels
// other than A8R8G8B8, X8R8G8B8 and R5G6B5. A texture without a device texture throws too.
class cTextureSaver final : public iTextureSaver
{
public:
    // Reads the device texture's texels back and writes them.
    void save(iTexture* texture, const RBS::String& fileName) override;
    // Writes the image's pixels directly: no texture is made for them.
    void saveImage(const sImage& image, const RBS::String& fileName) override;
};
