/*
 * Finds a decoder for a file and gathers what it delivers into one texel buffer. The constructor
 * gives each decoder delegates bound to onCreate and onRows; decode hands the file to the first
 * decoder that accepts it, onCreate sizes the buffer and onRows copies rows into it. The flag
 * m_created links the two sides: onCreate sets it and decode returns it.
 */
#include "engine/graphics/ImageDecoder.h"

#include "engine/base/ValueTypeText.h"
#include "engine/base/iFileManager.h"
#include "engine/base/iSettings.h"
#include "engine/graphics/JpgHelper.h"
#include "engine/graphics/PngHelper.h"
#include "engine/graphics/PvrtcHelper.h"

cImageDecoder::cImageDecoder(bool colorBits16, bool roundToPowerOfTwo)
{
    using Creation = MethodDelegate3<cImageDecoder, void, unsigned, unsigned, eTextureLoadFormat>;
    using Rows = MethodDelegate6<cImageDecoder, void, unsigned, unsigned, unsigned, unsigned, eTextureLoadFormat,
                                 const uint8_t*>;
    // The delegates hold this object's address, so a copied or moved cImageDecoder would have its
    // rows delivered to the old object.
    const auto creation = [this] { return new Creation(this, &cImageDecoder::onCreate); };
    const auto rows = [this] { return new Rows(this, &cImageDecoder::onRows); };
    const eTextureLoadFormat pictureFormat = colorBits16 ? TEXTURE_LOAD_FORMAT_A4R4G4B4 : TEXTURE_LOAD_FORMAT_A8R8G8B8;
    const eTextureLoadFormat photoFormat = colorBits16 ? TEXTURE_LOAD_FORMAT_R5G6B5 : TEXTURE_LOAD_FORMAT_A8R8G8B8;
    m_decoders.push_back(std::make_unique<PngHelper>(pictureFormat, roundToPowerOfTwo, creation(), rows()));
    m_decoders.push_back(std::make_unique<JpgHelper>(photoFormat, roundToPowerOfTwo, creation(), rows()));
    m_decoders.push_back(std::make_unique<PvrtcHelper>(pictureFormat, creation(), rows()));
}

cImageDecoder::~cImageDecoder() = default;

bool cImageDecoder::decode(iFile* file, eTextureLoadFormat format, sTextureSize& imageSize, sTextureSize& textureSize)
{
    // Cleared before the search, so a file that no decoder takes returns false and leaves no
    // texels of an earlier image.
    m_created = false;
    releaseTexels();
    for (const std::unique_ptr<iImageHelper>& decoder : m_decoders)
    {
        if (!decoder->canLoad(file))
            continue;
        try
        {
            decoder->load(file, format, imageSize, textureSize);
        }
        catch (...)
        {
            // onCreate and some rows may have come before the error; both are undone, so no
            // half-filled image can be fetched afterwards.
            m_created = false;
            releaseTexels();
            throw;
        }
        break;
    }
    return m_created;
}

bool cImageDecoder::decodeFile(const RBS::String& fileName, eTextureLoadFormat format, sTextureSize& imageSize,
                               sTextureSize& textureSize)
{
    const std::unique_ptr<iFile> file = openImageFile(fileName);
    return decode(file.get(), format, imageSize, textureSize);
}

void cImageDecoder::onCreate(unsigned width, unsigned height, eTextureLoadFormat format)
{
    m_texels.create(width, height, format);
    m_created = true;
}

void cImageDecoder::onRows(unsigned x, unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format,
                           const uint8_t* pixels)
{
    m_texels.copyRows(x, y, width, rows, format, pixels);
}

bool isColorDepth16()
{
    // Without a settings object the depth stays 32 and the answer is false.
    unsigned colorBits = 32;
    if (const iSettings* settings = iSettings::getInstance())
        fromString(colorBits, settings->get("Graphics", "colorbit"));
    return colorBits == 16;
}

std::unique_ptr<iFile> openImageFile(const RBS::String& fileName)
{
    iFileManager* files = iFileManager::getInstance();
    if (!files)
        throw Debug::Exception("There is no file manager to read \"" + fileName + "\".");
    return std::unique_ptr<iFile>(files->open(fileName, FILE_MODE_READ));
}
