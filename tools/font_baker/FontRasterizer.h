#pragma once

#include "tools/font_baker/BakedGlyph.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>
#include <vector>

// Renders the glyphs of a TrueType font for lines of a given height in pixels: the largest pixel
// size whose ascender and descender fit the line, the baseline centred in the spare room.
class FontRasterizer
{
public:
    // Throws std::runtime_error when the font cannot be opened or is too tall for any size.
    FontRasterizer(const std::string& fontPath, int lineHeight);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // The glyph of the code, or nothing when the font lacks it.
    std::optional<sRenderedGlyph> render(uint16_t code);
    // The non-zero horizontal kerning pairs among the codes.
    std::vector<sRenderedKerning> kerning(const std::vector<uint16_t>& codes) const;

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    int m_baseline = 0;
};
