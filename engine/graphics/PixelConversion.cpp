/*
 * Converts rows between 8-bit channels in a chosen byte order and texels of a texture format.
 * packRow and unpackRow turn the order into a template argument, so it is settled outside the
 * pixel loops. Both directions pass each pixel through sChannels, which is independent of byte
 * order: readChannels fills it for pack, and writeChannels stores it for unpack. No lengths are
 * checked, so the caller's buffers must hold width pixels on both sides.
 */
#include "engine/graphics/PixelConversion.h"

namespace {

struct sChannels
{
    uint8_t r, g, b, a;
};

// Alpha is 255 for the three-byte order, because p[3] would belong to the next pixel or lie past
// the end of the row.
template <eChannelOrder Order>
sChannels readChannels(const uint8_t* p)
{
    if constexpr (Order == CHANNEL_ORDER_RGBA)
        return {p[0], p[1], p[2], p[3]};
    else if constexpr (Order == CHANNEL_ORDER_RGB)
        return {p[0], p[1], p[2], 255};
    else
        return {p[2], p[1], p[0], p[3]};
}

template <eChannelOrder Order>
void writeChannels(uint8_t* p, const sChannels& c)
{
    if constexpr (Order == CHANNEL_ORDER_BGRA) {
        p[0] = c.b;
        p[1] = c.g;
        p[2] = c.r;
    } else {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // With three bytes per pixel, a fourth write would run past the end of the buffer at the last
    // pixel.
    if constexpr (Order != CHANNEL_ORDER_RGB)
        p[3] = c.a;
}

// Stores the low byte first, one byte at a time, so neither the machine's byte order nor the
// alignment of p matters: 0xF842 becomes 42 F8.
void store16(uint8_t* p, unsigned value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
}

unsigned load16(const uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// The n-bit value widened to 8 bits by repeating its high bits.
template <unsigned Bits>
uint8_t widen(unsigned value)
{
    // With 5 bits, 22 gives 22 << 3 = 176 and 22 >> 2 = 5, together 181, and 31 gives 255. Bits
    // must be at least 4, or the second shift count would wrap around.
    return uint8_t(value << (8 - Bits) | value >> (2 * Bits - 8));
}

// Each pixel is read whole before its texel is written, which makes packing in place safe.
template <eChannelOrder Order>
void pack(const uint8_t* source, unsigned width, eTextureLoadFormat format, uint8_t* texels)
{
    constexpr unsigned stride = getChannelStride(Order);
    switch (format) {
    case TEXTURE_LOAD_FORMAT_A8R8G8B8:
        for (unsigned i = 0; i < width; ++i, source += stride, texels += 4) {
            const sChannels c = readChannels<Order>(source);
            texels[0] = c.b;
            texels[1] = c.g;
            texels[2] = c.r;
            texels[3] = c.a;
        }
        break;
    case TEXTURE_LOAD_FORMAT_R8G8B8:
        for (unsigned i = 0; i < width; ++i, source += stride, texels += 3) {
            const sChannels c = readChannels<Order>(source);
            texels[0] = c.b;
            texels[1] = c.g;
            texels[2] = c.r;
        }
        break;
    case TEXTURE_LOAD_FORMAT_A4R4G4B4:
        // In place, writing never overtakes reading: at pixel 10 of an RGBA row the source is at
        // byte 40 and the texel at byte 20.
        for (unsigned i = 0; i < width; ++i, source += stride, texels += 2) {
            const sChannels c = readChannels<Order>(source);
            // A 255, R 128, G 64, B 32 become 15, 8, 4, 2, that is 0xF842.
            store16(texels,
                    unsigned(c.a >> 4) << 12 | unsigned(c.r >> 4) << 8 | unsigned(c.g >> 4) << 4 | unsigned(c.b >> 4));
        }
        break;
    case TEXTURE_LOAD_FORMAT_R5G6B5:
        for (unsigned i = 0; i < width; ++i, source += stride, texels += 2) {
            const sChannels c = readChannels<Order>(source);
            // R 200, G 100, B 50 become 25, 25, 6, that is 0xCB26.
            store16(texels, unsigned(c.r >> 3) << 11 | unsigned(c.g >> 2) << 5 | unsigned(c.b >> 3));
        }
        break;
    // AUTO names no layout, so the texels stay as they were.
    case TEXTURE_LOAD_FORMAT_AUTO:
        break;
    }
}

template <eChannelOrder Order>
void unpack(const uint8_t* texels, eTextureLoadFormat format, unsigned width, uint8_t* channels)
{
    constexpr unsigned stride = getChannelStride(Order);
    switch (format) {
    case TEXTURE_LOAD_FORMAT_A8R8G8B8:
        for (unsigned i = 0; i < width; ++i, texels += 4, channels += stride)
            writeChannels<Order>(channels, {texels[2], texels[1], texels[0], texels[3]});
        break;
    case TEXTURE_LOAD_FORMAT_R8G8B8:
        for (unsigned i = 0; i < width; ++i, texels += 3, channels += stride)
            writeChannels<Order>(channels, {texels[2], texels[1], texels[0], 255});
        break;
    case TEXTURE_LOAD_FORMAT_A4R4G4B4:
        for (unsigned i = 0; i < width; ++i, texels += 2, channels += stride) {
            const unsigned v = load16(texels);
            // 0xF842 gives R 136, G 68, B 34, A 255. Alpha needs no mask, as load16 returns at
            // most 16 bits.
            writeChannels<Order>(channels, {widen<4>(v >> 8 & 15), widen<4>(v >> 4 & 15), widen<4>(v & 15),
                                            widen<4>(v >> 12)});
        }
        break;
    case TEXTURE_LOAD_FORMAT_R5G6B5:
        for (unsigned i = 0; i < width; ++i, texels += 2, channels += stride) {
            const unsigned v = load16(texels);
            // The format has no alpha, so each pixel comes back opaque; 0xF800 gives R 255, G 0, B
            // 0.
            writeChannels<Order>(channels, {widen<5>(v >> 11), widen<6>(v >> 5 & 63), widen<5>(v & 31), 255});
        }
        break;
    case TEXTURE_LOAD_FORMAT_AUTO:
        break;
    }
}

} // namespace

void packRow(const uint8_t* channels, eChannelOrder order, unsigned width, eTextureLoadFormat format, uint8_t* texels)
{
    // A value outside the enum matches no case, and nothing is written.
    switch (order) {
    case CHANNEL_ORDER_RGBA:
        return pack<CHANNEL_ORDER_RGBA>(channels, width, format, texels);
    case CHANNEL_ORDER_RGB:
        return pack<CHANNEL_ORDER_RGB>(channels, width, format, texels);
    case CHANNEL_ORDER_BGRA:
        return pack<CHANNEL_ORDER_BGRA>(channels, width, format, texels);
    }
}

void unpackRow(const uint8_t* texels, eTextureLoadFormat format, unsigned width, eChannelOrder order, uint8_t* channels)
{
    switch (order) {
    case CHANNEL_ORDER_RGBA:
        return unpack<CHANNEL_ORDER_RGBA>(texels, format, width, channels);
    case CHANNEL_ORDER_RGB:
        return unpack<CHANNEL_ORDER_RGB>(texels, format, width, channels);
    case CHANNEL_ORDER_BGRA:
        return unpack<CHANNEL_ORDER_BGRA>(texels, format, width, channels);
    }
}
