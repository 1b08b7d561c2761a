/*
 * Recognises and loads PVRTC images behind the iImageHelper interface. canLoad asks only for a
 * full header with the tag, while load also checks the header's fields and reads just the bytes
 * the first level needs. The pixels are decoded and packed in one buffer, and announce comes
 * before deliverRows, once the checks in load have passed.
 */
#include "engine/graphics/PvrtcHelper.h"

#include "engine/base/Exception.h"
#include "engine/base/LittleEndian.h"
#include "engine/files/ByteBuffer.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/PvrtcDecompress.h"

#include <cstring>

namespace {

constexpr uint32_t kHeaderSize = 52;
constexpr uint32_t kTagOffset = 44;
constexpr uint8_t kFormat2Bpp = 0x18;
constexpr uint8_t kFormat4Bpp = 0x19;

// Clearing the lowest set bit leaves nothing of a power of two: 8 & 7 is 0, but 12 & 11 is 8. Zero
// would pass that test too, so it is excluded first.
bool isPowerOfTwo(unsigned value) { return value != 0 && (value & (value - 1)) == 0; }

} // namespace

PvrtcHelper::PvrtcHelper(eTextureLoadFormat defaultFormat, CreationDelegate* onCreate, RowDelegate* onRows)
    : iImageHelper(defaultFormat, false, onCreate, onRows)
{
}

bool PvrtcHelper::canLoad(iFile* file)
{
    uint8_t header[kHeaderSize];
    return peek(file, header, kHeaderSize) && std::memcmp(header + kTagOffset, "PVR!", 4) == 0;
}

void PvrtcHelper::load(iFile* file, eTextureLoadFormat requested, sTextureSize& imageSize, sTextureSize& textureSize)
{
    const eTextureLoadFormat format = resolveFormat(requested);
    uint8_t header[kHeaderSize];
    if (file->read(header, kHeaderSize) != kHeaderSize)
        throw Debug::Exception("Incorrect PRVTC format.");
    const uint32_t height = readLittleEndian32(header + 4);
    const uint32_t width = readLittleEndian32(header + 8);
    const uint8_t pixelFormat = header[16];
    const uint32_t dataSize = readLittleEndian32(header + 20);
    if (pixelFormat != kFormat2Bpp && pixelFormat != kFormat4Bpp)
        throw Debug::Exception("Incorrect PRVTC format.");
    const bool twoBitsPerPixel = pixelFormat == kFormat2Bpp;

    checkTextureSize(width, height);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height))
        throw Debug::Exception(
            RBS::String::printf("A PVRTC image of %u x %u pixels is not a power of two on each side.", width, height));
    // An image of 4 x 4 pixels at 4 bpp still needs 32 bytes, as the size counts at least 2 x 2
    // blocks of 8 bytes.
    const uint32_t needed = getPvrtcDataSize(width, height, twoBitsPerPixel);
    const auto tooShort = [&](uint32_t bytes) {
        return Debug::Exception(RBS::String::printf("A PVRTC image of %u x %u pixels needs %u bytes of data, not %u.",
                                                    width, height, needed, bytes));
    };
    // A larger data size is accepted; the bytes past the first level stay unread.
    if (dataSize < needed)
        throw tooShort(dataSize);
    cByteBuffer data(needed);
    // The header may promise more than the file holds, so the count really read is checked before
    // the decoder goes through the buffer.
    if (const uint32_t got = file->read(data.getData(), needed); got != needed)
        throw tooShort(got);

    cByteBuffer pixels(width * height * 4);
    decompressPvrtc(pixels.getData(), data.getData(), width, height, twoBitsPerPixel);
    announce(width, height, format, imageSize, textureSize);
    // Decoded as B, G, R, A, which is A8R8G8B8 already; the 16-bit formats pack in place.
    if (format != TEXTURE_LOAD_FORMAT_A8R8G8B8)
        packRow(pixels.getData(), CHANNEL_ORDER_BGRA, width * height, format, pixels.getData());
    deliverRows(0, width, height, format, pixels.getData());
}
