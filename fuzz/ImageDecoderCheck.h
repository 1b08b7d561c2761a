#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Exception.h"
#include "engine/graphics/TextureFormat.h"
#include "engine/graphics/iImageHelper.h"
#include "tests/common/FakeFileManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace fuzz {

// Runs one image decoder over arbitrary bytes as the texture maker does (canLoad, then load) and
// checks what it hands over: whatever the bytes, the load ends in a Debug::Exception or in exactly
// one announced texture within the size limits whose image rows all arrive once, in order, inside
// it, in the announced format. Every delivered byte is read, so a short buffer shows under ASan.
class ImageDecoderCheck
{
public:
    iImageHelper::CreationDelegate* creation()
    {
        return new MethodDelegate3<ImageDecoderCheck, void, unsigned, unsigned, eTextureLoadFormat>(
            this, &ImageDecoderCheck::onCreate);
    }
    iImageHelper::RowDelegate* rows()
    {
        return new MethodDelegate6<ImageDecoderCheck, void, unsigned, unsigned, unsigned, unsigned,
                                   eTextureLoadFormat, const uint8_t*>(this, &ImageDecoderCheck::onRows);
    }

    void run(iImageHelper& helper, const uint8_t* data, size_t size)
    {
        auto bytes = std::make_shared<test::FakeFileData>();
        bytes->bytes.assign(reinterpret_cast<const char*>(data), size);
        test::FakeFile file(bytes, FILE_MODE_READ);
        const bool recognised = helper.canLoad(&file);
        check(file.tell() == 0);
        if (!recognised)
            return;
        static const eTextureLoadFormat kFormats[] = {TEXTURE_LOAD_FORMAT_A8R8G8B8, TEXTURE_LOAD_FORMAT_A4R4G4B4,
                                                      TEXTURE_LOAD_FORMAT_R5G6B5, TEXTURE_LOAD_FORMAT_AUTO};
        m_requested = kFormats[size % 4];
        sTextureSize image;
        sTextureSize texture;
        try {
            helper.load(&file, m_requested, image, texture);
        } catch (const Debug::Exception&) {
            return;
        }
        check(m_created && image.width == m_width && image.height == m_rowsDelivered);
        check(texture.width == m_textureWidth && texture.height == m_textureHeight);
        check(image.width <= texture.width && image.height <= texture.height);
    }

private:
    static void check(bool condition)
    {
        if (!condition)
            std::abort();
    }

    void onCreate(unsigned width, unsigned height, eTextureLoadFormat format)
    {
        check(!m_created && getTexelSize(format) != 0 && format != TEXTURE_LOAD_FORMAT_R8G8B8);
        check(m_requested == TEXTURE_LOAD_FORMAT_AUTO || format == m_requested);
        check(width >= 1 && height >= 1 && width <= kMaxTextureSide && height <= kMaxTextureSide &&
              uint64_t(width) * height <= kMaxTexturePixels);
        m_created = true;
        m_textureWidth = width;
        m_textureHeight = height;
        m_format = format;
    }

    void onRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format, const uint8_t* pixels)
    {
        check(m_created && format == m_format && x == 0 && y == m_rowsDelivered && rows >= 1);
        check(width <= m_textureWidth && uint64_t(y) + rows <= m_textureHeight);
        check(m_width == 0 || width == m_width);
        m_width = width;
        m_rowsDelivered += rows;
        const size_t count = size_t(width) * rows * getTexelSize(format);
        unsigned sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += pixels[i];
        m_checksum = m_checksum + sum;
    }

    eTextureLoadFormat m_requested = TEXTURE_LOAD_FORMAT_AUTO;
    bool m_created = false;
    unsigned m_textureWidth = 0;
    unsigned m_textureHeight = 0;
    eTextureLoadFormat m_format = TEXTURE_LOAD_FORMAT_AUTO;
    unsigned m_width = 0;
    unsigned m_rowsDelivered = 0;
    // Keeps the reads of every delivered byte.
    volatile unsigned m_checksum = 0;
};

} // namespace fuzz
