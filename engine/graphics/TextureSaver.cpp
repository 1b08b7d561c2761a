/*
 * Writes a texture or an image in memory to a JPEG file, reading a texture's texels back from the
 * device first.
 */
#include "engine/graphics/TextureSaver.h"

#include "engine/base/Exception.h"
#include "engine/base/iTexture.h"
#include "engine/graphics/DeviceTexture.h"
#include "engine/graphics/JpgWriter.h"
#include "engine/graphics/iTextureData.h"

void cTextureSaver::save(iTexture* texture, const RBS::String& fileName)
{
    // A null texture, one without data and one whose data has no device texture all end in the
    // same exception, before the writer is called.
    const iTextureData* data = texture ? texture->getTextureData() : nullptr;
    const os::iDeviceTexture* deviceTexture = data ? data->getDeviceTexture() : nullptr;
    if (!deviceTexture)
        throw Debug::Exception("The texture to save as \"" + fileName + "\" has no pixels.");
    cTexelBuffer texels;
    readDeviceTexture(*deviceTexture, texels);
    writeJpeg(fileName, texels.getFormat(), texels.getWidth(), texels.getHeight(), texels.getPitch(), texels.getData());
}

void cTextureSaver::saveImage(const sImage& image, const RBS::String& fileName) { writeJpeg(fileName, image); }
