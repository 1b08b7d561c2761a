/*
 * Holds the stateless rules for texel formats and image sizes that the decoding code shares.
 */
#include "engine/graphics/TextureFormat.h"

#include "engine/base/Exception.h"

unsigned getTexelSize(eTextureLoadFormat format)
{
    switch (format) {
    case TEXTURE_LOAD_FORMAT_A8R8G8B8:
        return 4;
    case TEXTURE_LOAD_FORMAT_A4R4G4B4:
    case TEXTURE_LOAD_FORMAT_R5G6B5:
        return 2;
    case TEXTURE_LOAD_FORMAT_R8G8B8:
        return 3;
    case TEXTURE_LOAD_FORMAT_AUTO:
        break;
    }
    return 0;
}

eTextureLoadFormat getDecodingFormat(eTextureLoadFormat requested)
{
    return requested == TEXTURE_LOAD_FORMAT_R8G8B8 ? TEXTURE_LOAD_FORMAT_A8R8G8B8 : requested;
}

void checkTextureSize(unsigned width, unsigned height)
{
    // The sides are compared first, and the area is multiplied in 64 bits so that it cannot wrap:
    // 16384 x 4096 is exactly the 67108864 pixels allowed, 16384 x 4097 throws.
    if (width == 0 || height == 0 || width > kMaxTextureSide || height > kMaxTextureSide ||
        uint64_t(width) * height > kMaxTexturePixels)
        throw Debug::Exception(RBS::String::printf("Image size %u x %u is out of range.", width, height));
}
