#pragma once

#include "engine/base/iFontMetrics.h"

#include <cstdint>
#include <vector>

// One rendered glyph in pixels: its coverage bitmap and where it sits on the line.
struct sRenderedGlyph
{
    uint16_t code = 0;
    int width = 0;
    int height = 0;
    // Pen to the bitmap's left edge, and line top to its top edge.
    int offsetX = 0;
    int offsetY = 0;
    float advance = 0;
    // width x height bytes, rows top to bottom.
    std::vector<uint8_t> coverage;
};

// A kerning pair in pixels.
struct sRenderedKerning
{
    uint16_t first = 0;
    uint16_t second = 0;
    float x = 0;
};

// A glyph as the metrics file stores it: the engine's glyph record under its code.
struct sBakedGlyph
{
    uint16_t code = 0;
    sGlyph glyph;
};

// A kerning pair as the metrics file stores it.
struct sBakedKerning
{
    uint16_t first = 0;
    uint16_t second = 0;
    float x = 0;
    float y = 0;
};
