/*
 * Holds the texels that a picture is decoded into or converted to. create sets the size, format
 * and pitch that the other methods write by: copyRows fills a rectangle of a buffer already
 * created, while convert creates the buffer itself first.
 */
#include "engine/graphics/TexelBuffer.h"

#include "engine/base/Exception.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/TextureFormat.h"

#include <cstring>

void cTexelBuffer::create(unsigned width, unsigned height, eTextureLoadFormat format)
{
    // The format and size checks come before the first change, so a refused call leaves the buffer
    // as it was.
    const unsigned texelSize = getTexelSize(format);
    if (texelSize == 0)
        throw Debug::Exception(RBS::String::printf("No texel layout for texture format %d.", int(format)));
    checkTextureSize(width, height);
    m_texels.assign(size_t(width) * height * texelSize, 0);
    m_width = width;
    m_height = height;
    m_pitch = width * texelSize;
    m_format = format;
}

void cTexelBuffer::copyRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format,
                            const uint8_t* pixels)
{
    // The sums are 64-bit so that they cannot wrap: x = 4294967295 with width 2 gives 4294967297
    // and is refused, not 1.
    if (format != m_format || uint64_t(x) + width > m_width || uint64_t(y) + rows > m_height)
        throw Debug::Exception(RBS::String::printf("Rows of %u x %u texels at %u, %u do not fit the texture.", width,
                                                   rows, x, y));
    const unsigned texelSize = getTexelSize(format);
    const size_t rowBytes = size_t(width) * texelSize;
    for (unsigned r = 0; r < rows; ++r)
        std::memcpy(m_texels.data() + size_t(y + r) * m_pitch + size_t(x) * texelSize, pixels + r * rowBytes, rowBytes);
}

void cTexelBuffer::convert(const sImage& image, eTextureLoadFormat format)
{
    checkImage(image);
    // create overwrites the texels before image.pixels is read, so the image must not lie in this
    // buffer.
    create(image.width, image.height, format);
    const eTextureLoadFormat source = getImageTextureFormat(image);
    const size_t sourcePitch = size_t(image.width) * getTexelSize(source);
    if (source == format) {
        std::memcpy(m_texels.data(), image.pixels, sourcePitch * image.height);
        return;
    }
    // One scratch row of 4 bytes per texel serves the whole image, each row being unpacked to RGBA
    // and packed again.
    std::vector<uint8_t> channels(size_t(image.width) * 4);
    for (unsigned y = 0; y < image.height; ++y) {
        unpackRow(image.pixels + y * sourcePitch, source, image.width, CHANNEL_ORDER_RGBA, channels.data());
        packRow(channels.data(), CHANNEL_ORDER_RGBA, image.width, format, m_texels.data() + size_t(y) * m_pitch);
    }
}
