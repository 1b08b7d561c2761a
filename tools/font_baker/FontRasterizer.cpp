/*
 * Drives FreeType to turn character codes into grey coverage bitmaps and kerning distances in
 * pixels. The constructor picks the pixel size and baseline once, and rendering and kerning both
 * depend on that size staying set on the face. Each render overwrites the face's glyph slot, so
 * the bitmap is copied out before returning.
 */
#include "tools/font_baker/FontRasterizer.h"

#include <cmath>
#include <stdexcept>

namespace {

// FreeType counts in 64ths of a pixel here: 96 becomes 1.5.
float pixels(FT_Pos value26dot6) { return float(value26dot6) / 64.0f; }

} // namespace

FontRasterizer::FontRasterizer(const std::string& fontPath, int lineHeight)
{
    if (FT_Init_FreeType(&m_library) != 0)
        throw std::runtime_error("cannot start FreeType");
    // A constructor that throws gets no destructor call, so each failure path releases what it has
    // opened.
    if (FT_New_Face(m_library, fontPath.c_str(), 0, &m_face) != 0) {
        FT_Done_FreeType(m_library);
        throw std::runtime_error("cannot open the font " + fontPath);
    }
    for (int size = lineHeight; size > 0; --size) {
        // A font with fixed bitmap sizes can refuse a size, so the next smaller one is tried.
        if (FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(size)) != 0)
            continue;
        const int ascender = int(std::ceil(pixels(m_face->size->metrics.ascender)));
        // The descender is negative below the baseline, hence the sign change. With lines of 20,
        // an ascender of 14 and a descender of 4, the baseline lands at 14 + 2 / 2 = 15.
        const int descender = int(std::ceil(-pixels(m_face->size->metrics.descender)));
        if (ascender + descender <= lineHeight) {
            m_baseline = ascender + (lineHeight - ascender - descender) / 2;
            return;
        }
    }
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
    throw std::runtime_error("no size of " + fontPath + " fits lines of " + std::to_string(lineHeight) + " pixels");
}

FontRasterizer::~FontRasterizer()
{
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
}

std::optional<sRenderedGlyph> FontRasterizer::render(uint16_t code)
{
    // Index 0 is the font's missing-glyph picture, which would otherwise be rendered for
    // unsupported codes.
    if (FT_Get_Char_Index(m_face, code) == 0 || FT_Load_Char(m_face, code, FT_LOAD_RENDER) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The copy below needs one byte per pixel. An empty bitmap, such as a space, passes whatever
    // its mode because its advance still counts.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.width * bitmap.rows != 0)
        return std::nullopt;

    sRenderedGlyph glyph;
    glyph.code = code;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.offsetX = slot->bitmap_left;
    // FreeType measures up from the baseline, the offset down from the line top: 15 - 12 gives 3.
    glyph.offsetY = m_baseline - slot->bitmap_top;
    glyph.advance = pixels(slot->advance.x);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    for (int y = 0; y < glyph.height; ++y) {
        // Rows may be padded, so the source steps by pitch and the packed copy by width.
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        std::copy(row, row + glyph.width, glyph.coverage.begin() + ptrdiff_t(y) * glyph.width);
    }
    return glyph;
}

std::vector<sRenderedKerning> FontRasterizer::kerning(const std::vector<uint16_t>& codes) const
{
    std::vector<sRenderedKerning> pairs;
    if (!FT_HAS_KERNING(m_face))
        return pairs;
    for (const uint16_t first : codes) {
        const FT_UInt left = FT_Get_Char_Index(m_face, first);
        for (const uint16_t second : codes) {
            FT_Vector delta{};
            // Order matters in a pair, so both directions and a code with itself are looked up.
            if (FT_Get_Kerning(m_face, left, FT_Get_Char_Index(m_face, second), FT_KERNING_DEFAULT, &delta) == 0 &&
                delta.x != 0)
                pairs.push_back({first, second, pixels(delta.x)});
        }
    }
    return pairs;
}
