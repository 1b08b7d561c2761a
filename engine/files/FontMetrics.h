#pragma once

#include "engine/base/iFontMetrics.h"
#include "engine/base/iResource.h"

#include <cstdint>
#include <map>
#include <utility>

// The glyph table and kerning pairs of one bitmap-font style, read from an ".rbf" file.
//
// The file, little-endian throughout (floats IEEE 754 single precision):
//   "TFBR", a u16 glyph count n;
//   n glyph records (22 bytes): code u16, left, top, right, bottom, advance f32;
//   an 8-byte block that is skipped;
//   n offset records (10 bytes): code u16, offset x, offset y f32;
//   kerning records (12 bytes) up to the end: first code u16, second code u16, x, y f32.
// The file may end after the glyph records or after the offset records. Errors throw
// Debug::Exception with a string-table text, "#name#" replaced by the file name: fewer than 6
// bytes "error_font_bad_header"; another magic or an offset table cut short
// "error_font_bad_format"; a glyph table cut short "error_font_bad_symbol".
class cFontMetrics final : public iResource, public iFontMetrics
{
public:
    // Keeps the name; with load set, reads the file through the file manager at once.
    explicit cFontMetrics(const RBS::String& name, bool load = true);

    // Replaces the glyphs and kerning pairs with the ones the bytes hold; on an exception they are
    // left as they were.
    void parse(const uint8_t* bytes, uint32_t size);

    // iFontMetrics
    const RBS::String& getName() const override { return m_name; }
    const sGlyph& getGlyph(int code) const override;
    bool hasGlyph(int code) const override { return m_glyphs.contains(code); }
    float getKerningX(int first, int second) const override;
    float getKerningY(int first, int second) const override;

    // iResource
    eResourceType getType() const override { return RESOURCE_TYPE_FONT_METRICS; }
    // Reads the file again; a failure leaves the metrics as they were.
    void reload() override;
    void releaseDevice() override {}
    void restoreDevice() override {}

private:
    struct sKerning
    {
        float x = 0;
        float y = 0;
    };
    using Glyphs = std::map<int, sGlyph>;
    using Kernings = std::map<std::pair<int, int>, sKerning>;

    void readFile();
    // The pair's record, or null when the font lists none.
    const sKerning* findKerning(int first, int second) const;

    RBS::String m_name;
    Glyphs m_glyphs;
    Kernings m_kernings;
};
