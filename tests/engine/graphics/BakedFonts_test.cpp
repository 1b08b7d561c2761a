// The fonts the build bakes into the data folder, as config/fonts.ini describes them.
#include "engine/files/FileManager.h"
#include "engine/files/FontManager.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Ini.h"
#include "engine/graphics/PngHelper.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// A glyph's rectangle in texels.
struct sTexelRect
{
    int left, top, right, bottom;
};

sTexelRect texelRect(const sGlyph& glyph, unsigned width, unsigned height)
{
    const auto round = [](float value) { return int(value + 0.5f); };
    return {round(glyph.left * float(width)), round(glyph.top * float(height)), round(glyph.right * float(width)),
            round(glyph.bottom * float(height))};
}

// The data folder of the program, with HOME in a temporary folder.
class BakedFonts : public testing::Test
{
protected:
    void SetUp() override
    {
        env.set("HOME", temp / "home");
        env.set("XDG_DATA_HOME", std::nullopt);
        env.set("XDG_STATE_HOME", std::nullopt);
        files = std::make_unique<cFileManager>("assets", "arf", GAME_FOLDER);
        fonts = std::make_unique<cFontManager>();
    }

    // The font texture, decoded into A8R8G8B8 texels.
    void decode(const RBS::String& name, test::DecodeTarget& target)
    {
        PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        const std::unique_ptr<iFile> file(files->open(name, FILE_MODE_READ));
        sTextureSize image;
        sTextureSize texture;
        helper.load(file.get(), TEXTURE_LOAD_FORMAT_A8R8G8B8, image, texture);
    }

    test::TempFolder temp;
    test::EnvironmentOverride env;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cFontManager> fonts;
};

TEST_F(BakedFonts, TheDebugTextFindsItsFont)
{
    const iFontManager::sFontDesc& system = fonts->getFont("system");
    EXPECT_EQ(system.fontNames[FONT_STYLE_REGULAR], "fonts/system.rbf");
    EXPECT_EQ(system.textureNames[FONT_STYLE_REGULAR], "fonts/system.png");
}

TEST_F(BakedFonts, EveryStyleOfEveryDescribedFontLoadsAndFitsItsLine)
{
    std::list<RBS::String> names;
    cIni("config/fonts.ini").getSections(names);
    ASSERT_FALSE(names.empty());
    for (const RBS::String& name : names) {
        const iFontManager::sFontDesc& font = fonts->getFont(name);
        for (int style = 0; style < kFontStyleCount; ++style) {
            SCOPED_TRACE(name.toUtf8() + " style " + std::to_string(style));
            const cFontMetrics metrics(font.fontNames[style]);
            test::DecodeTarget target;
            ASSERT_NO_THROW(decode(font.textureNames[style], target));
            const cTexelBuffer& texels = target.texels;
            const unsigned width = texels.getWidth();
            const unsigned height = texels.getHeight();
            const int lineHeight = int(font.heights[style]);
            ASSERT_GT(lineHeight, 0);

            for (int code = 32; code < 127; ++code)
                EXPECT_TRUE(metrics.hasGlyph(code)) << code;
            std::vector<sTexelRect> rects;
            int lineTop = lineHeight;
            int lineBottom = 0;
            for (int code = 0; code <= 0xFFFF; ++code) {
                if (!metrics.hasGlyph(code))
                    continue;
                SCOPED_TRACE(code);
                const sGlyph& glyph = metrics.getGlyph(code);
                EXPECT_GT(glyph.advance, 0.0f);
                const sTexelRect rect = texelRect(glyph, width, height);
                EXPECT_LE(0, rect.left);
                EXPECT_LE(rect.left, rect.right);
                EXPECT_LE(rect.right, int(width));
                EXPECT_LE(0, rect.top);
                EXPECT_LE(rect.top, rect.bottom);
                EXPECT_LE(rect.bottom, int(height));
                if (rect.left < rect.right)
                    rects.push_back(rect);
                if (code < 127 && std::isalnum(code)) {
                    // Letters and digits are drawn inside the line.
                    const int top = int(glyph.offsetY * float(height) + 0.5f);
                    const int bottom = top + rect.bottom - rect.top;
                    EXPECT_LE(0, top);
                    EXPECT_LE(bottom, lineHeight);
                    lineTop = std::min(lineTop, top);
                    lineBottom = std::max(lineBottom, bottom);
                }
            }
            EXPECT_EQ(texelRect(metrics.getGlyph(' '), width, height).left,
                      texelRect(metrics.getGlyph(' '), width, height).right);
            // The glyphs were baked for the height the description gives.
            EXPECT_GE(lineBottom - lineTop, lineHeight * 3 / 4);

            // Glyphs never share texels, and nothing is drawn outside them.
            for (size_t a = 0; a < rects.size(); ++a)
                for (size_t b = a + 1; b < rects.size(); ++b)
                    EXPECT_TRUE(rects[a].right <= rects[b].left || rects[b].right <= rects[a].left ||
                                rects[a].bottom <= rects[b].top || rects[b].bottom <= rects[a].top)
                        << a << " and " << b;
            std::vector<bool> inGlyph(size_t(width) * height);
            for (const sTexelRect& rect : rects)
                for (int y = rect.top; y < rect.bottom; ++y)
                    std::fill_n(inGlyph.begin() + ptrdiff_t(y) * width + rect.left, rect.right - rect.left, true);
            int strayTexels = 0;
            int opaqueTexels = 0;
            for (unsigned y = 0; y < height; ++y)
                for (unsigned x = 0; x < width; ++x) {
                    const uint32_t alpha = test::texelAt(texels, x, y) >> 24;
                    strayTexels += alpha != 0 && !inGlyph[size_t(y) * width + x];
                    opaqueTexels += alpha == 255;
                }
            EXPECT_EQ(strayTexels, 0);
            EXPECT_GT(opaqueTexels, 0);
        }
    }
}

TEST_F(BakedFonts, ProportionalFontsCarryKerning)
{
    const cFontMetrics metrics(fonts->getFont("main").fontNames[FONT_STYLE_REGULAR]);
    EXPECT_LT(metrics.getKerningX('A', 'V'), 0.0f);
    EXPECT_TRUE(metrics.hasGlyph(0xE4)); // a with diaeresis
    EXPECT_TRUE(metrics.hasGlyph(0x20AC)); // euro sign
}

} // namespace
