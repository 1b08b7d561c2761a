#include "engine/graphics/PvrtcDecompress.h"

#include "engine/base/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kBlockHeight = 4;

unsigned getBlockWidth(bool twoBitsPerPixel) { return twoBitsPerPixel ? 8 : 4; }

// Smaller images are decoded at this size and cut: the format needs 2 x 2 blocks.
unsigned getDecodedWidth(unsigned width, bool twoBitsPerPixel)
{
    return std::max(width, 2 * getBlockWidth(twoBitsPerPixel));
}
unsigned getDecodedHeight(unsigned height) { return std::max(height, 2 * kBlockHeight); }

struct sBlock
{
    uint32_t modulation;
    uint32_t color;
};

// A low-resolution colour: red, green and blue of 5 bits, alpha of 4 bits.
struct sColor
{
    int r, g, b, a;
};

int widen4To5(int value) { return value << 1 | value >> 3; }

// Colour A: bits 1 to 15 of the colour word. Bit 15 set: opaque R5 G5 B4; else A3 R4 G4 B3.
sColor getColorA(uint32_t word)
{
    if (word & 0x8000)
        return {int(word >> 10 & 31), int(word >> 5 & 31), widen4To5(word >> 1 & 15), 15};
    const int blue = word >> 1 & 7;
    return {widen4To5(word >> 8 & 15), widen4To5(word >> 4 & 15), blue << 2 | blue >> 1, int(word >> 12 & 7) << 1};
}

// Colour B: bits 16 to 31. Bit 31 set: opaque R5 G5 B5; else A3 R4 G4 B4.
sColor getColorB(uint32_t word)
{
    if (word & 0x80000000u)
        return {int(word >> 26 & 31), int(word >> 21 & 31), int(word >> 16 & 31), 15};
    return {widen4To5(word >> 24 & 15), widen4To5(word >> 20 & 15), widen4To5(word >> 16 & 15),
            int(word >> 28 & 7) << 1};
}

// The position of block (x, y) in the data: the bits of y and x interleaved (y in the lower bit
// of each pair) as far as the smaller side reaches, the larger side's remaining bits above.
uint32_t twiddle(unsigned xBlocks, unsigned yBlocks, unsigned x, unsigned y)
{
    const unsigned smaller = std::min(xBlocks, yBlocks);
    uint32_t index = 0;
    unsigned shift = 0;
    for (unsigned bit = 1; bit < smaller; bit <<= 1, ++shift) {
        if (y & bit)
            index |= 1u << (2 * shift);
        if (x & bit)
            index |= 1u << (2 * shift + 1);
    }
    const unsigned rest = (yBlocks < xBlocks ? x : y) >> shift;
    return index | rest << (2 * shift);
}

// A modulation weight of colour B in eighths; the flag marks a punch-through pixel (alpha 0).
constexpr int kPunchThrough = 16;
constexpr int kWeightMask = 15;

// The 2 bpp modes of a block.
enum eMode
{
    MODE_DIRECT = 0,       // one bit per pixel: A or B
    MODE_INTERPOLATED = 1, // stored pixels in a checkerboard, the others the mean of their 4 neighbours
    MODE_HORIZONTAL = 2,   // ... of their left and right neighbours
    MODE_VERTICAL = 3,     // ... of their upper and lower neighbours
};

// Decodes groups of 2 x 2 blocks P Q / R S: the pixels between the centres of the four blocks.
class QuadDecoder
{
public:
    static constexpr int kHeight = int(kBlockHeight);

    explicit QuadDecoder(bool twoBitsPerPixel)
        : m_twoBpp(twoBitsPerPixel), m_width(getBlockWidth(twoBitsPerPixel)), m_shift(twoBitsPerPixel ? 5 : 4)
    {
    }

    // Writes the block-sized region whose top-left pixel is the centre of P, at (x0, y0) of an
    // image of width x height pixels that wraps at its edges.
    void decode(const sBlock (&blocks)[4], uint8_t* image, unsigned width, unsigned height, unsigned x0, unsigned y0)
    {
        for (int k = 0; k < 4; ++k) {
            m_colorA[k] = getColorA(blocks[k].color);
            m_colorB[k] = getColorB(blocks[k].color);
            const int ox = k & 1 ? m_width : 0;
            const int oy = k & 2 ? kHeight : 0;
            if (m_twoBpp)
                unpack2Bpp(blocks[k], k, ox, oy);
            else
                unpack4Bpp(blocks[k], ox, oy);
        }
        const int w = m_width;
        const int h = kHeight;
        for (int j = 0; j < h; ++j) {
            uint8_t* row = image + size_t((y0 + j) % height) * width * 4;
            for (int i = 0; i < w; ++i) {
                const int weights[4] = {(h - j) * (w - i), (h - j) * i, j * (w - i), j * i};
                const sColor a = interpolate(m_colorA, weights);
                const sColor b = interpolate(m_colorB, weights);
                const int modulation = getModulation(i + w / 2, j + h / 2);
                const int m = modulation & kWeightMask;
                uint8_t* pixel = row + size_t((x0 + i) % width) * 4;
                pixel[0] = uint8_t((a.b * (8 - m) + b.b * m) / 8);
                pixel[1] = uint8_t((a.g * (8 - m) + b.g * m) / 8);
                pixel[2] = uint8_t((a.r * (8 - m) + b.r * m) / 8);
                pixel[3] = modulation & kPunchThrough ? 0 : uint8_t((a.a * (8 - m) + b.a * m) / 8);
            }
        }
    }

private:
    // The four corner colours weighted (the weights add up to 2^shift) and widened to 8 bits.
    sColor interpolate(const sColor (&corners)[4], const int (&weights)[4]) const
    {
        sColor sum = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            sum.r += weights[k] * corners[k].r;
            sum.g += weights[k] * corners[k].g;
            sum.b += weights[k] * corners[k].b;
            sum.a += weights[k] * corners[k].a;
        }
        const int s = m_shift;
        return {(sum.r >> (s + 2)) + (sum.r >> (s - 3)), (sum.g >> (s + 2)) + (sum.g >> (s - 3)),
                (sum.b >> (s + 2)) + (sum.b >> (s - 3)), (sum.a >> s) + (sum.a >> (s - 4))};
    }

    // Two bits per pixel in scan order; the colour word's bit 0 selects punch-through mode.
    void unpack4Bpp(const sBlock& block, int ox, int oy)
    {
        static const int kStandard[4] = {0, 3, 5, 8};
        static const int kPunch[4] = {0, 4, 4 | kPunchThrough, 8};
        const int* values = block.color & 1 ? kPunch : kStandard;
        uint32_t bits = block.modulation;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < 4; ++x, bits >>= 2)
                m_modulation[oy + y][ox + x] = values[bits & 3];
    }

    // The colour word's bit 0 selects direct mode (clear: one bit per pixel) or the interpolated
    // modes, whose 16 stored pixels take 2 bits each. There, bit 0 of the modulation word selects
    // horizontal or vertical only (set; bit 20 picks which) against both directions, and the two
    // stored values that gave up a bit take their low bit from their high bit.
    void unpack2Bpp(const sBlock& block, int k, int ox, int oy)
    {
        uint32_t bits = block.modulation;
        if (!(block.color & 1)) {
            m_modes[k] = MODE_DIRECT;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < 8; ++x, bits >>= 1)
                    m_modulation[oy + y][ox + x] = bits & 1 ? 3 : 0;
            return;
        }
        m_modes[k] = MODE_INTERPOLATED;
        if (bits & 1) {
            m_modes[k] = bits & (1u << 20) ? MODE_VERTICAL : MODE_HORIZONTAL;
            bits = (bits & ~(1u << 20)) | (bits >> 1 & (1u << 20));
        }
        bits = (bits & ~1u) | (bits >> 1 & 1u);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < 8; ++x)
                if (((x ^ y) & 1) == 0) {
                    m_modulation[oy + y][ox + x] = bits & 3;
                    bits >>= 2;
                }
    }

    // The modulation of the pixel at (x, y) of the 2 x 2 block area.
    int getModulation(int x, int y) const
    {
        if (!m_twoBpp)
            return m_modulation[y][x];
        static const int kWeights[4] = {0, 3, 5, 8};
        const auto at = [this](int px, int py) { return kWeights[m_modulation[py][px]]; };
        const int mode = m_modes[(y >= kHeight ? 2 : 0) + (x >= 8 ? 1 : 0)];
        if (mode == MODE_DIRECT || ((x ^ y) & 1) == 0)
            return at(x, y);
        switch (mode) {
        case MODE_HORIZONTAL:
            return (at(x - 1, y) + at(x + 1, y) + 1) / 2;
        case MODE_VERTICAL:
            return (at(x, y - 1) + at(x, y + 1) + 1) / 2;
        default:
            return (at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) + 2) / 4;
        }
    }

    const bool m_twoBpp;
    const int m_width; // of a block
    const int m_shift; // log2 of the area of a block
    sColor m_colorA[4] = {};
    sColor m_colorB[4] = {};
    int m_modes[4] = {};
    // 2 bpp: the stored 2-bit values; 4 bpp: the weights with the punch-through flag.
    int m_modulation[2 * kHeight][16] = {};
};

} // namespace

uint32_t getPvrtcDataSize(unsigned width, unsigned height, bool twoBitsPerPixel)
{
    const uint32_t xBlocks = getDecodedWidth(width, twoBitsPerPixel) / getBlockWidth(twoBitsPerPixel);
    const uint32_t yBlocks = getDecodedHeight(height) / kBlockHeight;
    return xBlocks * yBlocks * 8;
}

void decompressPvrtc(uint8_t* output, const uint8_t* data, unsigned width, unsigned height, bool twoBitsPerPixel)
{
    const unsigned decodedWidth = getDecodedWidth(width, twoBitsPerPixel);
    const unsigned decodedHeight = getDecodedHeight(height);
    std::vector<uint8_t> padded;
    uint8_t* image = output;
    if (decodedWidth != width || decodedHeight != height) {
        padded.resize(size_t(decodedWidth) * decodedHeight * 4);
        image = padded.data();
    }

    const unsigned blockWidth = getBlockWidth(twoBitsPerPixel);
    const unsigned xBlocks = decodedWidth / blockWidth;
    const unsigned yBlocks = decodedHeight / kBlockHeight;
    const auto blockAt = [&](unsigned x, unsigned y) {
        const uint8_t* bytes = data + size_t(twiddle(xBlocks, yBlocks, x % xBlocks, y % yBlocks)) * 8;
        return sBlock{readLittleEndian32(bytes), readLittleEndian32(bytes + 4)};
    };
    QuadDecoder decoder(twoBitsPerPixel);
    for (unsigned y = 0; y < yBlocks; ++y)
        for (unsigned x = 0; x < xBlocks; ++x) {
            const sBlock blocks[4] = {blockAt(x, y), blockAt(x + 1, y), blockAt(x, y + 1), blockAt(x + 1, y + 1)};
            decoder.decode(blocks, image, decodedWidth, decodedHeight, x * blockWidth + blockWidth / 2,
                           y * kBlockHeight + kBlockHeight / 2);
        }

    if (image != output)
        for (unsigned y = 0; y < height; ++y)
            std::memcpy(output + size_t(y) * width * 4, image + size_t(y) * decodedWidth * 4, size_t(width) * 4);
}
