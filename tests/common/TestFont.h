#pragma once

#include "engine/base/iFontManager.h"
#include "tests/common/FakeFontManager.h"
#include "tests/common/FakeResourceManager.h"
#include "tests/common/RbfBuilder.h"

#include <cstdint>
#include <string>

namespace test {

// A font made to measure. The font "test": regular style "regular.rbf" on "regular.png" (200 x 100),
// line height 20; bold style "bold.rbf" on "bold.png" (400 x 100), line height 24. Every printable
// ASCII character has a glyph; in the regular style its box is ((code - 32) / 100, 0.1) to
// ((code - 32) / 100 + 0.05, 0.3) and it advances 10 units; "w" advances 20, "i" 2.5 and the space
// 10 without a box; "a" sits (2, 2) off the pen. Kerning: "AV" -4 units in x; "xy" 3 units and "yy"
// 2 units in y. In the bold style every glyph advances 12 units and its box is (0, 0) to
// (0.02, 0.2). The font "plain" has the regular style only.
constexpr float kRegularWidth = 200;
constexpr float kRegularHeight = 100;
constexpr unsigned kRegularLine = 20;
constexpr unsigned kBoldLine = 24;

// The ".rbf" bytes of the regular style.
inline std::string regularFont()
{
    RbfBuilder file(95);
    for (int code = 32; code < 127; ++code)
    {
        const float left = float(code - 32) / 100;
        float advance = 0.05f;
        if (code == 'w')
            advance = 0.1f;
        else if (code == 'i')
            advance = 0.0125f;
        if (code == ' ')
            file.glyph(uint16_t(code), 0, 0, 0, 0, advance);
        else
            file.glyph(uint16_t(code), left, 0.1f, left + 0.05f, 0.3f, advance);
    }
    file.skippedBlock();
    for (int code = 32; code < 127; ++code)
        file.offset(uint16_t(code), code == 'a' ? 0.01f : 0.0f, code == 'a' ? 0.02f : 0.0f);
    file.kerning('A', 'V', -0.02f, 0).kerning('x', 'y', 0, 0.03f).kerning('y', 'y', 0, 0.02f);
    return file.bytes();
}

// The ".rbf" bytes of the bold style.
inline std::string boldFont()
{
    RbfBuilder file(95);
    for (int code = 32; code < 127; ++code)
        file.glyph(uint16_t(code), 0, 0, 0.02f, 0.2f, 0.03f);
    return file.bytes();
}

// The metrics files and font descriptions (the textures are the caller's: their sizes above).
inline void addTestFonts(FakeResourceManager& resources, FakeFontManager& fonts)
{
    resources.addFontMetrics("regular.rbf", regularFont());
    resources.addFontMetrics("bold.rbf", boldFont());
    iFontManager::sFontDesc font;
    font.fontNames[FONT_STYLE_REGULAR] = "regular.rbf";
    font.textureNames[FONT_STYLE_REGULAR] = "regular.png";
    font.heights[FONT_STYLE_REGULAR] = kRegularLine;
    iFontManager::sFontDesc plain = font;
    plain.heights[FONT_STYLE_BOLD] = kRegularLine;
    fonts.addFont("plain", plain);
    font.fontNames[FONT_STYLE_BOLD] = "bold.rbf";
    font.textureNames[FONT_STYLE_BOLD] = "bold.png";
    font.heights[FONT_STYLE_BOLD] = kBoldLine;
    fonts.addFont("test", font);
}

} // namespace test
