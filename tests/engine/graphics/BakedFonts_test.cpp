// The fonts the build bakes into the data folder, as config/fonts.ini describes them.
#include "engine/base/CharClass.h"
#include "engine/files/FileManager.h"
#include "engine/files/FontManager.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Ini.h"
#include "engine/graphics/PngHelper.h"
#include "tests/common/StringTableRows.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/engine/graphics/DecodeSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A glyph's rectangle in texels.
struct sTexelRect
{
    // Right and bottom are exclusive: the width is right - left, and a glyph that draws nothing
    // has left equal to right.
    int left, top, right, bottom;
};

// A glyph stores its edges as fractions of the texture, so they are multiplied by its size to get
// texels back. A left edge of 0.25 on a texture 256 wide becomes texel 64.
sTexelRect texelRect(const sGlyph& glyph, unsigned width, unsigned height)
{
    // The cast drops the fraction, so half is added first. Without it, an edge that float
    // arithmetic left at 63.9999 would become 63 and seem to overlap its neighbour.
    const auto round = [](float value) { return int(value + 0.5f); };
    return {round(glyph.left * float(width)), round(glyph.top * float(height)), round(glyph.right * float(width)),
            round(glyph.bottom * float(height))};
}

// The data folder of the program, with HOME in a temporary folder.
class BakedFonts : public testing::Test
{
protected:
    // The environment is set before the managers are made, so that a path they derive from it lies
    // in the temporary folder.
    void SetUp() override
    {
        env.set("HOME", temp / "home");
        // Without a value the XDG defaults apply, and those lie under HOME. A value from the
        // developer's own session would lead out of the temporary folder.
        env.set("XDG_DATA_HOME", std::nullopt);
        env.set("XDG_STATE_HOME", std::nullopt);
        files = std::make_unique<cFileManager>("assets", "arf", test::kGameFolder);
        fonts = std::make_unique<cFontManager>();
    }

    // The font texture, decoded into A8R8G8B8 texels.
    void decode(const RBS::String& name, test::DecodeTarget& target)
    {
        // The same format is named here and in the load below, which lets the tests read alpha
        // from the top byte of a texel.
        PngHelper helper(TEXTURE_LOAD_FORMAT_A8R8G8B8, false, target.creation(), target.rows());
        const std::unique_ptr<iFile> file(files->open(name, FILE_MODE_READ));
        sTextureSize image;
        sTextureSize texture;
        helper.load(file.get(), TEXTURE_LOAD_FORMAT_A8R8G8B8, image, texture);
    }

    // Members are destroyed in reverse order: the managers go first, then the environment is put
    // back, and the folder goes last.
    test::TempFolder temp;
    test::EnvironmentOverride env;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cFontManager> fonts;
};

TEST_F(BakedFonts, TheDebugTextFindsItsFont)
{
    // This checks just the names of the regular style. Whether the files load is left to the next
    // test, which walks through the sections of the ini file.
    const iFontManager::sFontDesc& system = fonts->getFont("system");
    EXPECT_EQ(system.fontNames[FONT_STYLE_REGULAR], "fonts/system.rbf");
    EXPECT_EQ(system.textureNames[FONT_STYLE_REGULAR], "fonts/system.png");
}

TEST_F(BakedFonts, EveryStyleOfEveryDescribedFontLoadsAndFitsItsLine)
{
    // The sections of the ini file are the font names, so a font added there is tested without a
    // change here. An empty list would let the loops pass without checking anything, hence the
    // assertion.
    std::list<RBS::String> names;
    cIni("config/fonts.ini").getSections(names);
    ASSERT_FALSE(names.empty());
    for (const RBS::String& name : names) {
        const iFontManager::sFontDesc& font = fonts->getFont(name);
        for (int style = 0; style < kFontStyleCount; ++style) {
            SCOPED_TRACE(name.toUtf8() + " style " + std::to_string(style));
            // Metrics and texture are two separate files that must match: the rectangles read from
            // one are checked against the texels of the other.
            const cFontMetrics metrics(font.fontNames[style]);
            test::DecodeTarget target;
            // An assertion, because the checks below would have no texels to work on after a
            // failed decode.
            ASSERT_NO_THROW(decode(font.textureNames[style], target));
            const cTexelBuffer& texels = target.texels;
            const unsigned width = texels.getWidth();
            const unsigned height = texels.getHeight();
            const int lineHeight = int(font.heights[style]);
            ASSERT_GT(lineHeight, 0);

            // The printable ASCII characters, from the space to the tilde; 127 is a control
            // character.
            for (int code = 32; code < 127; ++code)
                EXPECT_TRUE(metrics.hasGlyph(code)) << code;
            std::vector<sTexelRect> rects;
            // The two start the wrong way round, so the first letter sets both. If no letter or
            // digit were found, the difference would be minus the line height and the check for
            // three quarters below would fail. For a line height of 18 that check asks for 13, as
            // the division drops the fraction.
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
                // Glyphs without width, such as the space, cover no texels and would add nothing
                // to the overlap check.
                if (rect.left < rect.right)
                    rects.push_back(rect);
                // The limit is tested first because std::isalnum is undefined for values beyond an
                // unsigned char. It also leaves out accented capitals, which are not held to the
                // line.
                if (code < 127 && std::isalnum(code)) {
                    // Letters and digits are drawn inside the line.
                    const int top = int(glyph.offsetY * float(height) + 0.5f);
                    // The offset is a fraction of the texture height, like the rectangle. An
                    // offset of 0.03125 on a texture 128 high puts the top at 4, and a glyph 10
                    // texels high then ends at 14.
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
            // One flag for each texel, row by row, at y * width + x. The loops mark the glyph
            // rectangles first, then the scan below looks for visible texels without a mark.
            std::vector<bool> inGlyph(size_t(width) * height);
            for (const sTexelRect& rect : rects)
                for (int y = rect.top; y < rect.bottom; ++y)
                    std::fill_n(inGlyph.begin() + ptrdiff_t(y) * width + rect.left, rect.right - rect.left, true);
            int strayTexels = 0;
            int opaqueTexels = 0;
            for (unsigned y = 0; y < height; ++y)
                for (unsigned x = 0; x < width; ++x) {
                    const uint32_t alpha = test::texelAt(texels, x, y) >> 24;
                    // The condition counts as 0 or 1. Any alpha above zero is a stray here,
                    // however faint, since a neighbouring glyph's edge could show it.
                    strayTexels += alpha != 0 && !inGlyph[size_t(y) * width + x];
                    opaqueTexels += alpha == 255;
                }
            EXPECT_EQ(strayTexels, 0);
            // A fully transparent texture would pass the stray check, so at least one solid texel
            // is required.
            EXPECT_GT(opaqueTexels, 0);
        }
    }
}

// The metrics of every style of every font of config/fonts.ini, by "<font> <style>".
std::map<std::string, std::unique_ptr<cFontMetrics>> everyStyle(const iFontManager& fonts)
{
    // The map is sorted by its key, so the faults built from it come in the same order on each
    // run.
    std::list<RBS::String> names;
    cIni("config/fonts.ini").getSections(names);
    std::map<std::string, std::unique_ptr<cFontMetrics>> styles;
    for (const RBS::String& name : names)
        for (int style = 0; style < kFontStyleCount; ++style)
            styles[name.toUtf8() + " " + std::to_string(style)] =
                std::make_unique<cFontMetrics>(fonts.getFont(name).fontNames[style]);
    return styles;
}

// Each style's codes among `codes` it has no glyph for, as "<font> <style>: U+XXXX ...".
std::vector<std::string> missingGlyphs(const iFontManager& fonts, const std::set<int>& codes)
{
    // Faults are gathered instead of stopping at the first, so one run names all the gaps. An
    // empty result means that nothing is missing.
    std::vector<std::string> faults;
    for (const auto& [style, metrics] : everyStyle(fonts))
    {
        std::string missing;
        for (const int code : codes)
            if (!metrics->hasGlyph(code))
            {
                // Room enough: the prefix takes 3 characters, an unsigned value at most 8 hex
                // digits, and the end mark 1.
                char name[16];
                std::snprintf(name, sizeof name, " U+%04X", unsigned(code));
                missing += name;
            }
        if (!missing.empty())
            faults.push_back(style + ":" + missing);
    }
    return faults;
}

// Every character of every cell of both string tables, every language's column: any text may be
// drawn in any font.
TEST_F(BakedFonts, EveryCharacterOfTheStringTablesIsInEveryFont)
{
    // A set, so a character that occurs in many cells is looked up once for each style.
    std::set<int> codes;
    for (const char* table : {"xml/strings.xml", "ce/xml/ce_strings.xml"})
    {
        const std::unique_ptr<iFile> file(files->open(table, FILE_MODE_READ));
        // The string is given its full size before the read, which writes straight into it. A
        // short read would leave zero bytes at the end, so the count is asserted.
        std::string bytes(file->getSize(), '\0');
        ASSERT_EQ(file->read(bytes.data(), uint32_t(bytes.size())), bytes.size()) << table;
        const std::vector<std::vector<std::string>> rows = test::stringTableCells(bytes);
        // A table parsed into a handful of rows would make the test pass with hardly any
        // characters checked.
        ASSERT_GT(rows.size(), 10u) << table;
        for (const std::vector<std::string>& row : rows)
            for (const std::string& cell : row)
            {
                // The cells are UTF-8 and are converted first: the metrics are asked for character
                // codes, not bytes.
                const RBS::String text = RBS::String::fromUtf8(cell);
                // Codes below 0x20 are control characters such as line breaks and tabs, which need
                // no glyph.
                for (uint32_t i = 0; i < text.length(); ++i)
                    if (text[i] >= 0x20)
                        codes.insert(int(text[i]));
            }
    }
    EXPECT_GT(codes.size(), 60u) << "the letters, digits and marks of the texts";
    for (const std::string& fault : missingGlyphs(*fonts, codes))
        ADD_FAILURE() << fault;
}

// A player's name may be typed in any letters of Latin, Greek and Cyrillic, and a text set with any
// of the marks the languages' typography uses: every font draws them all.
TEST_F(BakedFonts, EveryLetterOfTheEuropeanScriptsAndTheirMarksIsInEveryFont)
{
    // Some marks listed below, such as 0xAB, also lie in the ranges; the set keeps one of each.
    std::set<int> codes;
    // Both ends are included. The ranges also span codes of other kinds, so the loop keeps
    // letters, digits and punctuation.
    const std::pair<int, int> scripts[] = {{0x20, 0x7E}, {0xA0, 0x17F}, {0x391, 0x3CE}, {0x400, 0x45F}};
    for (const auto& [first, last] : scripts)
        for (int code = first; code <= last; ++code)
            if (isLetter(uint32_t(code)) || isDigit(uint32_t(code)) || isPunctuation(uint32_t(code)))
                codes.insert(code);
    // Dashes, quotes, the ellipsis, angle quotes, the no-break spaces, numero and euro.
    for (const int mark : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2026, 0x2039, 0x203A, 0xAB,
                           0xBB, 0xA0, 0x202F, 0x2116, 0x20AC})
        codes.insert(mark);
    for (const std::string& fault : missingGlyphs(*fonts, codes))
        ADD_FAILURE() << fault;
}

TEST_F(BakedFonts, ProportionalFontsCarryKerning)
{
    const cFontMetrics metrics(fonts->getFont("main").fontNames[FONT_STYLE_REGULAR]);
    // Negative kerning draws the pair closer together: the slopes of A and V would otherwise leave
    // a visible gap.
    EXPECT_LT(metrics.getKerningX('A', 'V'), 0.0f);
    EXPECT_TRUE(metrics.hasGlyph(0xE4)); // a with diaeresis
    EXPECT_TRUE(metrics.hasGlyph(0x20AC)); // euro sign
}

} // namespace
