/*
 * Makes device textures from image files or images in memory, and cursor shapes from PNG files.
 * createTexture tries three sources in turn: a live texture made of the same bytes, texels decoded
 * ahead, and decoding now through m_decoder. Cursors take another path: createCursor calls
 * loadCursorImage, whose decoder calls back onCreateCursorImage and onCopyCursorRows, and these
 * hand over the picture and the outcome through m_cursorImage, m_cursorMade and m_cursorRefused.
 */
#include "engine/graphics/TextureCreator.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/iLogManager.h"
#include "engine/graphics/DeviceTexture.h"

#include <algorithm>

namespace {

void logCannotCreate() { writeLogLine("game", eLogLevel::Error, "Can't create texture."); }

// The decoder's error again with the name of the file it could not read; the decoder's own lines
// stay in the log before it.
[[noreturn]] void throwUnreadable(const RBS::String& fileName, const Debug::Exception& error)
{
    throw Debug::Exception(RBS::format("Cannot read the picture \"%1%\": %2%", fileName, error.getMessage()));
}

} // namespace

// The cursor decoder gets true whatever powerOfTwo says, so a 20 x 30 cursor picture is padded to
// 32 x 32 even when textures are not padded.
cTextureCreator::cTextureCreator(os::iRenderDevice& device, bool powerOfTwo)
    : m_device(device),
      m_powerOfTwo(powerOfTwo),
      m_decoder(isColorDepth16(), powerOfTwo),
      m_cursorDecoder(
          TEXTURE_LOAD_FORMAT_A8R8G8B8, true,
          new MethodDelegate3<cTextureCreator, void, unsigned, unsigned, eTextureLoadFormat>(
              this, &cTextureCreator::onCreateCursorImage),
          new MethodDelegate6<cTextureCreator, void, unsigned, unsigned, unsigned, unsigned, eTextureLoadFormat,
                              const uint8_t*>(this, &cTextureCreator::onCopyCursorRows)),
      m_ahead(isColorDepth16(), powerOfTwo)
{
}

cTextureCreator::~cTextureCreator() = default;

std::shared_ptr<os::iDeviceTexture> cTextureCreator::createTexture(const RBS::String& fileName,
                                                                   eTextureLoadFormat format, sTextureSize& imageSize,
                                                                   sTextureSize& textureSize)
{
    // Sharing is for AUTO only: a texture in a format the caller chose may differ from one made of
    // the same bytes in the default format. An empty name turns sharing off below.
    const RBS::String content = format == TEXTURE_LOAD_FORMAT_AUTO ? m_ahead.getContentName(fileName) : RBS::String();
    if (!content.isEmpty())
    {
        const auto made = m_byContent.find(content);
        // The map holds weak pointers, so an entry can outlive its texture; lock then gives null
        // and the texture is made anew below.
        if (made != m_byContent.end())
            if (std::shared_ptr<os::iDeviceTexture> shared = made->second.texture.lock())
            {
                m_ahead.drop(fileName);
                imageSize = made->second.imageSize;
                textureSize = made->second.textureSize;
                return shared;
            }
    }
    std::shared_ptr<os::iDeviceTexture> texture;
    cTexelBuffer decodedAhead;
    if (m_ahead.take(fileName, format, decodedAhead, imageSize, textureSize))
    {
        texture = createDeviceTexture(m_device, decodedAhead);
        // Only a texture that was really made is recorded; after a failed upload there is nothing
        // to share.
        if (texture && !content.isEmpty())
            m_byContent[content] = {texture, imageSize, textureSize};
    }
    else
    {
        if (decode(fileName, format, imageSize, textureSize))
            texture = createDeviceTexture(m_device, m_decoder.getTexels());
        m_decoder.releaseTexels();
    }
    if (!texture)
        logCannotCreate();
    return texture;
}

bool cTextureCreator::decode(const RBS::String& fileName, eTextureLoadFormat format, sTextureSize& imageSize,
                             sTextureSize& textureSize)
{
    // Opened outside the try, so a missing file keeps its own error and only the decoder's errors
    // are reworded.
    const std::unique_ptr<iFile> file = openImageFile(fileName);
    try
    {
        return m_decoder.decode(file.get(), format, imageSize, textureSize);
    }
    catch (const Debug::Exception& error)
    {
        throwUnreadable(fileName, error);
    }
}

std::unique_ptr<os::iDeviceTexture> cTextureCreator::createTextureFromImage(const sImage& image,
                                                                            sTextureSize& imageSize,
                                                                            sTextureSize& textureSize)
{
    checkImage(image);
    const eTextureLoadFormat format = getImageTextureFormat(image);
    imageSize = {image.width, image.height};
    std::unique_ptr<os::iDeviceTexture> texture;
    // A 100 x 60 image is copied into the corner of a 128 x 64 buffer whose other texels stay
    // zero; textureSize then reports 128 x 64 and imageSize 100 x 60. An image that already has
    // such sides is uploaded straight from its own pixels.
    if (m_powerOfTwo && (Math::nextPowerOfTwo(image.width) != image.width ||
                         Math::nextPowerOfTwo(image.height) != image.height))
    {
        cTexelBuffer padded;
        padded.create(Math::nextPowerOfTwo(image.width), Math::nextPowerOfTwo(image.height), format);
        padded.copyRows(0, 0, image.width, image.height, format, image.pixels);
        texture = createDeviceTexture(m_device, padded);
    }
    else
        texture = m_device.createTexture(image.width, image.height, *getDeviceFormat(format), image.pixels);
    if (!texture)
    {
        logCannotCreate();
        textureSize = sTextureSize();
        return nullptr;
    }
    textureSize = {texture->getWidth(), texture->getHeight()};
    return texture;
}

std::unique_ptr<os::iCursorShape> cTextureCreator::createCursor(const RBS::String& fileName, Point hotSpot, bool alpha,
                                                                os::iSystemCursor& system)
{
    // Stands outside the try, so loading errors keep their own messages and only a failure of
    // createShape is reworded.
    const cTexelBuffer image = loadCursorImage(fileName, alpha);
    try
    {
        return system.createShape(kCursorSide, kCursorSide, image.getData(), hotSpot);
    }
    catch (const Debug::Exception&)
    {
        throw Debug::Exception(RBS::format("Can't convert the cursor from file '%1%'", fileName));
    }
}

cTexelBuffer cTextureCreator::loadCursorImage(const RBS::String& fileName, bool alpha)
{
    // Clears what the previous cursor left: a stale m_cursorMade would let a file that is no PNG
    // pass the check after decoding.
    m_cursorMade = false;
    m_cursorRefused = false;
    m_cursorImage = cTexelBuffer();
    {
        const std::unique_ptr<iFile> file = openImageFile(fileName);
        if (m_cursorDecoder.canLoad(file.get()))
        {
            sTextureSize imageSize;
            sTextureSize textureSize;
            try
            {
                m_cursorDecoder.load(file.get(), TEXTURE_LOAD_FORMAT_A8R8G8B8, imageSize, textureSize);
            }
            catch (const Debug::Exception& error)
            {
                // Both kinds of error arrive as the same exception type. The flag tells a refused
                // size or format, which passes on unchanged, from a decoder's error, which gets
                // the file's name.
                if (m_cursorRefused)
                    throw;
                throwUnreadable(fileName, error);
            }
        }
    }
    if (!m_cursorMade)
        throw Debug::Exception(RBS::format("Can't load the cursor from file '%1%'", fileName));

    // A move empties the texels but only copies the size fields, so the member is reset to a
    // consistent empty buffer.
    cTexelBuffer image = std::move(m_cursorImage);
    m_cursorImage = cTexelBuffer();
    // A masked cursor shows its fully opaque pixels and nothing else.
    if (!alpha)
        for (uint8_t* texel = image.getData(); texel != image.getData() + image.getByteSize(); texel += 4)
            if (texel[3] != 0xFF)
                std::fill(texel, texel + 4, uint8_t(0));
    return image;
}

void cTextureCreator::onCreateCursorImage(unsigned width, unsigned height, eTextureLoadFormat format)
{
    // Set before the throw, because loadCursorImage reads it in its catch. The padded sides must
    // equal 32: a picture 40 pixels wide becomes 64 and is refused.
    m_cursorRefused = format != TEXTURE_LOAD_FORMAT_A8R8G8B8 || width != kCursorSide || height != kCursorSide;
    if (m_cursorRefused)
        throw Debug::Exception("The cursor texture must be in A8R8G8B8 format and 32x32 pixels in size.");
    m_cursorImage.create(width, height, format);
    m_cursorMade = true;
}

void cTextureCreator::onCopyCursorRows(unsigned x, unsigned y, unsigned width, unsigned rows,
                                       eTextureLoadFormat format, const uint8_t* pixels)
{
    m_cursorImage.copyRows(x, y, width, rows, format, pixels);
}
