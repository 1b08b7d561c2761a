#pragma once

#include "engine/base/iTextureResource.h"
#include "engine/graphics/Image.h"

#include <cstdint>
#include <vector>

// Texels of one format in memory, rows packed (pitch = width x texel size): what the image decoders
// fill through their creation and row delegates, and what an image in memory converts into. It
// touches no device, so a texture is uploaded from it.
class cTexelBuffer
{
public:
    // Makes width x height zero texels of the format (R8G8B8 has 3-byte texels). Throws
    // Debug::Exception for AUTO or a size that checkTextureSize refuses. The decoders' creation
    // delegate.
    void create(unsigned width, unsigned height, eTextureLoadFormat format);
    // Copies `rows` rows of `width` texels, packed one after another in pixels, to column x and row y.
    // The format must be the buffer's and the rectangle must lie inside it, else Debug::Exception.
    // The decoders' row delegate.
    void copyRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format,
                  const uint8_t* pixels);
    // Replaces the texels by the image converted to the format (any of the four; the 16-bit ones
    // keep the high bits of each channel). The image is checked with checkImage first.
    void convert(const sImage& image, eTextureLoadFormat format);

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    eTextureLoadFormat getFormat() const { return m_format; }
    unsigned getPitch() const { return m_pitch; }
    const uint8_t* getData() const { return m_texels.data(); }
    uint8_t* getData() { return m_texels.data(); }
    size_t getByteSize() const { return m_texels.size(); }

private:
    std::vector<uint8_t> m_texels;
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_pitch = 0;
    eTextureLoadFormat m_format = TEXTURE_LOAD_FORMAT_AUTO;
};
