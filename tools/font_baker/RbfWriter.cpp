/*
 * Serialises baked glyphs and kerning pairs byte by byte, so the layout depends neither on struct
 * padding nor on the host's byte order.
 */
#include "tools/font_baker/RbfWriter.h"

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace {

void appendU16(std::string& out, uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void appendFloat(std::string& out, float value)
{
    // The bit pattern is stored unchanged: 1.0 is 0x3F800000 and is written as 00 00 80 3F.
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += char((bits >> shift) & 0xFF);
}

} // namespace

std::string writeRbf(const std::vector<sBakedGlyph>& glyphs, const std::vector<sBakedKerning>& kernings)
{
    // The count field has 16 bits; without this check 65536 glyphs would be stored as 0.
    if (glyphs.size() > 0xFFFF)
        throw std::runtime_error("too many glyphs for a metrics file");
    std::string out = "TFBR";
    appendU16(out, uint16_t(glyphs.size()));
    for (const sBakedGlyph& baked : glyphs) {
        appendU16(out, baked.code);
        const sGlyph& glyph = baked.glyph;
        for (const float value : {glyph.left, glyph.top, glyph.right, glyph.bottom, glyph.advance})
            appendFloat(out, value);
    }
    out.append(8, '\0');
    // Offsets repeat each code, in the same order as the glyph records.
    for (const sBakedGlyph& baked : glyphs) {
        appendU16(out, baked.code);
        appendFloat(out, baked.glyph.offsetX);
        appendFloat(out, baked.glyph.offsetY);
    }
    // No count precedes these 12-byte records; they run to the end of the data.
    for (const sBakedKerning& kerning : kernings) {
        appendU16(out, kerning.first);
        appendU16(out, kerning.second);
        appendFloat(out, kerning.x);
        appendFloat(out, kerning.y);
    }
    return out;
}
