#pragma once

#include "engine/base/String.h"

// One glyph of a bitmap font. Every value is a fraction of the font texture's size: x values of
// its width, y values of its height.
struct sGlyph
{
    // The glyph's rectangle in the font texture.
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // How far the pen moves on after the glyph.
    float advance = 0;
    // Where the glyph's picture goes relative to the pen (the top of the line).
    float offsetX = 0;
    float offsetY = 0;
};

// The glyphs and kerning pairs of one style of a bitmap font, by UTF-16 code unit.
class iFontMetrics
{
public:
    // The metrics file's name.
    virtual const RBS::String& getName() const = 0;
    // The glyph of the code; a code the font lacks gives an all-zero glyph (and stays absent).
    virtual const sGlyph& getGlyph(int code) const = 0;
    virtual bool hasGlyph(int code) const = 0;
    // The kerning of the pair; 0 when the font lists none.
    virtual float getKerningX(int first, int second) const = 0;
    virtual float getKerningY(int first, int second) const = 0;
    virtual ~iFontMetrics() = default;
};
