/*
 * Tries texture sizes from small to large until the row packer places every glyph, then paints the
 * coverage into the alpha channel and converts pixel metrics to texture fractions. Places, input
 * glyphs and baked glyphs share one index order, although packing visits them by height. Kerning
 * can be baked only afterwards, since it is scaled by the final width.
 */
#include "tools/font_baker/GlyphAtlas.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace {

// Applied on every side of a glyph, so neighbouring bitmaps are two pixels apart.
constexpr int kPadding = 1;
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 4096;

} // namespace

GlyphAtlas::GlyphAtlas(const std::vector<sRenderedGlyph>& glyphs)
{
    // Sizes in order of area, the wider one first: 64x64, 128x64, 128x128, 256x128, ...
    std::vector<sPlace> places;
    int width = kSmallestSide;
    int height = kSmallestSide;
    // An empty result means failure, but no glyphs also give an empty result; the second test
    // keeps that case from growing the texture.
    while ((places = arrange(glyphs, width, height)).empty() && !glyphs.empty()) {
        if (width == height)
            width *= 2;
        else
            height *= 2;
        // Width always doubles before height, so testing width bounds both: after 4096x4096 fails,
        // width becomes 8192 and this throws.
        if (width > kLargestSide)
            throw std::runtime_error("the glyphs do not fit a texture of the largest size");
    }
    m_width = unsigned(width);
    m_height = unsigned(height);

    // New bytes are zero, so alpha stays clear wherever no glyph is painted; the loop below
    // whitens only the three colour bytes.
    m_pixels.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < m_pixels.size(); i += 4)
        std::fill_n(m_pixels.begin() + ptrdiff_t(i), 3, uint8_t(255));
    m_glyphs.reserve(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const sRenderedGlyph& glyph = glyphs[i];
        const sPlace& place = places[i];
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                m_pixels[(size_t(place.y + y) * size_t(width) + size_t(place.x + x)) * 4 + 3] =
                    glyph.coverage[size_t(y) * size_t(glyph.width) + size_t(x)];

        const float w = float(width);
        const float h = float(height);
        sBakedGlyph baked;
        baked.code = glyph.code;
        // Horizontal values are divided by the width and vertical ones by the height. A glyph 10
        // pixels wide at x = 1 in a 64-pixel texture spans 1/64 to 11/64.
        baked.glyph.left = float(place.x) / w;
        baked.glyph.top = float(place.y) / h;
        baked.glyph.right = float(place.x + glyph.width) / w;
        baked.glyph.bottom = float(place.y + glyph.height) / h;
        baked.glyph.advance = glyph.advance / w;
        baked.glyph.offsetX = float(glyph.offsetX) / w;
        baked.glyph.offsetY = float(glyph.offsetY) / h;
        m_glyphs.push_back(baked);
    }
}

sBakedKerning GlyphAtlas::bake(const sRenderedKerning& kerning) const
{
    // Uses the same scale as the advance, so the two can be added; there is no vertical kerning.
    return {kerning.first, kerning.second, kerning.x / float(m_width), 0.0f};
}

std::vector<GlyphAtlas::sPlace> GlyphAtlas::arrange(const std::vector<sRenderedGlyph>& glyphs, int width, int height)
{
    // Tallest first, so each row wastes little height.
    std::vector<size_t> order(glyphs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Indices are sorted instead of glyphs, so places keep the input order. Stability makes equal
    // heights fall in input order, giving the same layout for the same input.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });

    std::vector<sPlace> places(glyphs.size());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const size_t index : order) {
        const sRenderedGlyph& glyph = glyphs[index];
        // An empty glyph takes no room; its rectangle is the empty one at the origin.
        if (glyph.width == 0 || glyph.height == 0)
            continue;
        const int cellWidth = glyph.width + 2 * kPadding;
        const int cellHeight = glyph.height + 2 * kPadding;
        // In a 64-pixel texture, a cell of 14 at x = 52 would end at 66, so it starts a new row
        // below the tallest cell of this one.
        if (x + cellWidth > width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // A cell wider than the texture does not fit even at the start of a row.
        if (cellWidth > width || y + cellHeight > height)
            return {};
        places[index] = {x + kPadding, y + kPadding};
        x += cellWidth;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    return places;
}
