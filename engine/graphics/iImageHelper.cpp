/*
 * Gives image decoders their shared steps: choosing the output format, announcing the texture and
 * passing on converted rows. A decoder announces once it knows the image size and delivers rows
 * after that, since the creation delegate has to be told of the texture before the row delegate
 * gets pixels for it.
 */
#include "engine/graphics/iImageHelper.h"

#include "engine/base/MathUtils.h"

namespace {

// The formats decoders deliver.
bool isDeliverable(eTextureLoadFormat format)
{
    return format == TEXTURE_LOAD_FORMAT_A8R8G8B8 || format == TEXTURE_LOAD_FORMAT_A4R4G4B4 ||
           format == TEXTURE_LOAD_FORMAT_R5G6B5;
}

} // namespace

iImageHelper::iImageHelper(eTextureLoadFormat defaultFormat, bool roundToPowerOfTwo, CreationDelegate* onCreate,
                           RowDelegate* onRows)
    : m_defaultFormat(isDeliverable(getDecodingFormat(defaultFormat)) ? getDecodingFormat(defaultFormat)
                                                                       : TEXTURE_LOAD_FORMAT_A8R8G8B8),
      m_roundToPowerOfTwo(roundToPowerOfTwo), m_onCreate(onCreate), m_onRows(onRows)
{
}

iImageHelper::~iImageHelper() = default;

eTextureLoadFormat iImageHelper::resolveFormat(eTextureLoadFormat requested) const
{
    const eTextureLoadFormat format = getDecodingFormat(requested);
    // The constructor made m_defaultFormat deliverable, so the result is never AUTO.
    return isDeliverable(format) ? format : m_defaultFormat;
}

void iImageHelper::announce(unsigned width, unsigned height, eTextureLoadFormat format, sTextureSize& imageSize,
                            sTextureSize& textureSize)
{
    // Checked before rounding too: a side near 2^32 would round to 0.
    checkTextureSize(width, height);
    imageSize = {width, height};
    textureSize = m_roundToPowerOfTwo ? sTextureSize{Math::nextPowerOfTwo(width), Math::nextPowerOfTwo(height)}
                                      : imageSize;
    // Rounding can push the area over the limit: 5000 x 9000 passes the first check but becomes
    // 8192 x 16384, which throws before the creation delegate is called.
    checkTextureSize(textureSize.width, textureSize.height);
    m_onCreate->invoke(textureSize.width, textureSize.height, format);
}

void iImageHelper::deliverRows(unsigned y, unsigned width, unsigned rows, eTextureLoadFormat format,
                               const uint8_t* texels)
{
    m_onRows->invoke(0, y, width, rows, format, texels);
}

bool iImageHelper::peek(iFile* file, uint8_t* bytes, uint32_t count)
{
    const uint32_t got = file->read(bytes, count);
    // Goes back by what was really read, so a file shorter than count keeps its position too.
    file->seek(-int32_t(got), 1);
    return got == count;
}
