// Bakes a bitmap font from a TrueType font: font_baker <font.ttf> <line height> <output>
// writes <output>.rbf (glyph metrics and kerning) and <output>.png (the glyphs, white on clear).
// Each file is replaced in one step, so a reader never sees half of one.
#include "tools/font_baker/FontRasterizer.h"
#include "tools/font_baker/GlyphAtlas.h"
#include "tools/font_baker/PngWriter.h"
#include "tools/font_baker/RbfWriter.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Printable ASCII, Latin-1, Latin Extended-A and -B, Greek and Cyrillic, and the typographic marks
// the game's languages use: dashes, quotes, the ellipsis, the narrow no-break space of French, the
// numero sign of Russian and the euro sign. A code the font lacks is left out.
std::vector<uint16_t> characterSet()
{
    std::vector<uint16_t> codes;
    const auto addRange = [&codes](unsigned first, unsigned last) {
        for (unsigned code = first; code <= last; ++code)
            codes.push_back(uint16_t(code));
    };
    addRange(0x20, 0x7E);
    addRange(0xA0, 0x24F);
    addRange(0x370, 0x3FF);
    // Cyrillic without its combining marks (U+0483 to U+0489), which draw over another letter.
    addRange(0x400, 0x482);
    addRange(0x48A, 0x4FF);
    for (const unsigned code : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu, 0x2022u,
                                0x2026u, 0x2039u, 0x203Au, 0x202Fu, 0x20ACu, 0x2116u})
        codes.push_back(uint16_t(code));
    return codes;
}

int parseLineHeight(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 512)
        throw std::runtime_error("the line height must be a number of pixels from 1 to 512: " + text);
    return value;
}

// Writes a file beside the target and renames it over the target.
void replaceFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path temporary = path;
    temporary += "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

void bake(const std::string& fontPath, int lineHeight, const std::string& output)
{
    FontRasterizer rasterizer(fontPath, lineHeight);
    std::vector<sRenderedGlyph> glyphs;
    std::vector<uint16_t> codes;
    for (const uint16_t code : characterSet()) {
        if (auto glyph = rasterizer.render(code)) {
            glyphs.push_back(std::move(*glyph));
            codes.push_back(code);
        }
    }
    const GlyphAtlas atlas(glyphs);
    std::vector<sBakedKerning> kernings;
    for (const sRenderedKerning& pair : rasterizer.kerning(codes))
        kernings.push_back(atlas.bake(pair));

    if (const std::filesystem::path folder = std::filesystem::path(output).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    replaceFile(std::filesystem::path(output + ".rbf"), writeRbf(atlas.getGlyphs(), kernings));
    replaceFile(std::filesystem::path(output + ".png"), writePng(atlas.getPixels(), atlas.getWidth(), atlas.getHeight()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <font.ttf> <line height> <output without extension>\n", argv[0]);
        return 2;
    }
    try {
        bake(argv[1], parseLineHeight(argv[2]), argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "font_baker: %s\n", error.what());
        return 1;
    }
    return 0;
}
