#pragma once

#include "tools/font_baker/BakedGlyph.h"

#include <cstdint>
#include <vector>

// Packs rendered glyphs into rows of the smallest power-of-two texture that holds them, a pixel
// of space around each, and bakes their metrics as fractions of that texture.
class GlyphAtlas
{
public:
    // Throws std::runtime_error when the glyphs do not fit the largest texture.
    explicit GlyphAtlas(const std::vector<sRenderedGlyph>& glyphs);

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    // White pixels whose alpha is the glyphs' coverage: R, G, B, A bytes, rows top to bottom.
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    // In the order of the glyphs given.
    const std::vector<sBakedGlyph>& getGlyphs() const { return m_glyphs; }

    // The pair's kerning as a fraction of the texture's width.
    sBakedKerning bake(const sRenderedKerning& kerning) const;

private:
    struct sPlace
    {
        int x = 0;
        int y = 0;
    };

    // Where each glyph goes in a texture of the size; empty when they do not all fit.
    static std::vector<sPlace> arrange(const std::vector<sRenderedGlyph>& glyphs, int width, int height);

    unsigned m_width = 0;
    unsigned m_height = 0;
    std::vector<uint8_t> m_pixels;
    std::vector<sBakedGlyph> m_glyphs;
};
