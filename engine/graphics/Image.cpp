/*
 * Ties an image's format code to a texture format and checks that its pixel block is large enough.
 */
#include "engine/graphics/Image.h"

#include "engine/base/Exception.h"
#include "engine/graphics/TextureFormat.h"

eTextureLoadFormat getImageTextureFormat(const sImage& image)
{
    switch (image.format) {
    case IMAGE_FORMAT_R5G6B5:
        return TEXTURE_LOAD_FORMAT_R5G6B5;
    case IMAGE_FORMAT_R8G8B8:
        return TEXTURE_LOAD_FORMAT_R8G8B8;
    default:
        return TEXTURE_LOAD_FORMAT_A8R8G8B8;
    }
}

void checkImage(const sImage& image)
{
    checkTextureSize(image.width, image.height);
    // The product is taken in 64 bits, as 32 bits could wrap to a small number; a 3 x 2 R8G8B8
    // image needs 3 * 2 * 3 = 18 bytes.
    const uint64_t needed = uint64_t(image.width) * image.height * getTexelSize(getImageTextureFormat(image));
    if (!image.pixels || image.size < needed)
        throw Debug::Exception(RBS::String::printf("An image of %u x %u pixels needs %llu bytes, not %u.", image.width,
                                                   image.height, static_cast<unsigned long long>(needed), image.size));
}
