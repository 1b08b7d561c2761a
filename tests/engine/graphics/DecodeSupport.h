#pragma once

// Runs the image decoders over bytes in memory into a texel buffer and reads texels back, for the
// decoder tests.

#include "engine/base/Delegate.h"
#include "engine/base/Exception.h"
#include "engine/graphics/TexelBuffer.h"
#include "engine/graphics/iImageHelper.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The texel buffer a decoder fills, with every row delivery it saw as "x,y,width,rows".
class DecodeTarget
{
public:
    iImageHelper::CreationDelegate* creation()
    {
        return new MethodDelegate3<DecodeTarget, void, unsigned, unsigned, eTextureLoadFormat>(this,
                                                                                              &DecodeTarget::onCreate);
    }
    iImageHelper::RowDelegate* rows()
    {
        return new MethodDelegate6<DecodeTarget, void, unsigned, unsigned, unsigned, unsigned, eTextureLoadFormat,
                                   const uint8_t*>(this, &DecodeTarget::onRows);
    }

    cTexelBuffer texels;
    int creations = 0;
    std::vector<std::string> deliveries;
    // Rows delivered before the row delegate throws; -1 never.
    int throwAfterRows = -1;

private:
    void onCreate(unsigned width, unsigned height, eTextureLoadFormat format)
    {
        ++creations;
        texels.create(width, height, format);
    }
    void onRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format, const uint8_t* pixels)
    {
        if (throwAfterRows >= 0 && int(deliveries.size()) >= throwAfterRows)
            throw Debug::Exception("the texture is gone");
        deliveries.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," +
                             std::to_string(rows));
        texels.copyRows(x, y, width, rows, format, pixels);
    }
};

// The sizes one load reported.
struct sLoadResult
{
    sTextureSize image;
    sTextureSize texture;
};

// Loads the bytes as a file through the decoder.
inline sLoadResult load(iImageHelper& helper, const std::string& bytes, eTextureLoadFormat format)
{
    auto data = std::make_shared<FakeFileData>();
    data->bytes = bytes;
    FakeFile file(data, FILE_MODE_READ);
    sLoadResult result;
    helper.load(&file, format, result.image, result.texture);
    return result;
}

inline bool canLoad(iImageHelper& helper, const std::string& bytes)
{
    auto data = std::make_shared<FakeFileData>();
    data->bytes = bytes;
    FakeFile file(data, FILE_MODE_READ);
    return helper.canLoad(&file);
}

// 8-bit channels of one pixel.
struct sRgba
{
    uint8_t r, g, b, a;
};

// The texel value the format stores for a colour, as a number: 0xAARRGGBB for A8R8G8B8,
// A4R4G4B4 and R5G6B5 keeping the high bits of each channel.
inline uint32_t texelOf(eTextureLoadFormat format, const sRgba& c)
{
    switch (format) {
    case TEXTURE_LOAD_FORMAT_A8R8G8B8:
        return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    case TEXTURE_LOAD_FORMAT_A4R4G4B4:
        return uint32_t(c.a >> 4) << 12 | uint32_t(c.r >> 4) << 8 | uint32_t(c.g >> 4) << 4 | uint32_t(c.b >> 4);
    case TEXTURE_LOAD_FORMAT_R5G6B5:
        return uint32_t(c.r >> 3) << 11 | uint32_t(c.g >> 2) << 5 | uint32_t(c.b >> 3);
    case TEXTURE_LOAD_FORMAT_R8G8B8:
        return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    case TEXTURE_LOAD_FORMAT_AUTO:
        break;
    }
    return 0;
}

// The texel at (x, y) of the buffer as a little-endian number.
inline uint32_t texelAt(const cTexelBuffer& texels, unsigned x, unsigned y)
{
    const unsigned size = getTexelSize(texels.getFormat());
    const uint8_t* p = texels.getData() + size_t(y) * texels.getPitch() + size_t(x) * size;
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// The formats a decoder delivers, with the R8G8B8 request that loads as A8R8G8B8.
inline const std::vector<eTextureLoadFormat>& requestedFormats()
{
    static const std::vector<eTextureLoadFormat> formats = {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_A4R4G4B4,
                                                            TEXTURE_LOAD_FORMAT_R8G8B8, TEXTURE_LOAD_FORMAT_R5G6B5};
    return formats;
}

} // namespace test
