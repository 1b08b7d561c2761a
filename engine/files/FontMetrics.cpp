/*
 * Decodes a binary font file into a glyph map and a kerning map and answers lookups from them.
 * Loading and reloading both read the whole file into a buffer and hand it to parse, which walks
 * it once from front to back with a small reader. The maps are replaced only at the end of a
 * successful parse. Lookups that find nothing give a shared default glyph or zero kerning instead
 * of failing.
 */
#include "engine/files/FontMetrics.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"
#include "engine/files/ByteBuffer.h"
#include "engine/files/ReadWholeFile.h"

#include <bit>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'T', 'F', 'B', 'R'};
// These sizes must match what parse reads per record. With two glyphs, the part before the kerning
// records takes 6 + 2 * 22 + 8 + 2 * 10 = 78 bytes.
constexpr uint32_t kHeaderSize = 6;
constexpr uint32_t kGlyphRecordSize = 22;
constexpr uint32_t kSkippedBlockSize = 8;
constexpr uint32_t kOffsetRecordSize = 10;
constexpr uint32_t kKerningRecordSize = 12;

// Has static lifetime because getGlyph returns it by reference; callers that must tell a missing
// glyph from a listed one ask hasGlyph.
const sGlyph kNoGlyph;

// Reads little-endian fields front to back; the caller checks that they are there.
class cRecordReader
{
public:
    cRecordReader(const uint8_t* bytes, uint32_t size) : m_next(bytes), m_end(bytes + size) {}

    bool has(uint32_t count) const { return count <= uint32_t(m_end - m_next); }
    void skip(uint32_t count) { m_next += count; }
    int readU16()
    {
        // The low byte comes first: 0x41 0x01 gives 0x41 | 0x100 = 321.
        const int value = m_next[0] | m_next[1] << 8;
        m_next += 2;
        return value;
    }
    float readFloat()
    {
        const float value = std::bit_cast<float>(readLittleEndian32(m_next));
        m_next += 4;
        return value;
    }

private:
    const uint8_t* m_next;
    const uint8_t* m_end;
};

} // namespace

cFontMetrics::cFontMetrics(const RBS::String& name, bool load) : m_name(name)
{
    if (load)
        readFile();
}

void cFontMetrics::readFile()
{
    cByteBuffer bytes;
    const uint32_t size = readWholeFile(m_name, bytes);
    // The maps hold decoded copies, so the buffer may go once parse returns.
    parse(bytes.getData(), size);
}

void cFontMetrics::reload() { readFile(); }

void cFontMetrics::parse(const uint8_t* bytes, uint32_t size)
{
    const auto error = [this](const char* key) {
        return Debug::Exception(getLocalizedText(key).replace("#name#", m_name));
    };
    cRecordReader reader(bytes, size);
    if (!reader.has(kHeaderSize))
        throw error("error_font_bad_header");
    if (std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0)
        throw error("error_font_bad_format");
    reader.skip(sizeof(kMagic));
    const int count = reader.readU16();

    // Read into new tables, so that a failure keeps the old ones.
    Glyphs glyphs;
    for (int i = 0; i < count; ++i) {
        if (!reader.has(kGlyphRecordSize))
            throw error("error_font_bad_symbol");
        const int code = reader.readU16();
        sGlyph glyph;
        glyph.left = reader.readFloat();
        glyph.top = reader.readFloat();
        glyph.right = reader.readFloat();
        glyph.bottom = reader.readFloat();
        glyph.advance = reader.readFloat();
        // When a code is listed twice, the later record wins, unlike the kerning pairs below.
        glyphs.insert_or_assign(code, glyph);
    }

    Kernings kernings;
    // Fewer than 8 bytes left count as the end of the file, without offsets or kerning. Once the
    // block is there, all the offset records must follow.
    if (reader.has(kSkippedBlockSize)) {
        reader.skip(kSkippedBlockSize);
        for (int i = 0; i < count; ++i) {
            if (!reader.has(kOffsetRecordSize))
                throw error("error_font_bad_format");
            // Offsets are matched by code, not by position. A code without a glyph record gets an
            // entry here, and hasGlyph then reports it.
            sGlyph& glyph = glyphs[reader.readU16()];
            glyph.offsetX = reader.readFloat();
            glyph.offsetY = reader.readFloat();
        }
        // A remainder shorter than a record is ignored: 30 bytes give two pairs and leave 6
        // unread.
        while (reader.has(kKerningRecordSize)) {
            const int first = reader.readU16();
            const int second = reader.readU16();
            sKerning kerning;
            kerning.x = reader.readFloat();
            kerning.y = reader.readFloat();
            // The first record of a pair stays.
            kernings.emplace(std::pair(first, second), kerning);
        }
    }
    // The old tables die with the locals, so glyph references obtained before a reload must be
    // fetched again.
    m_glyphs.swap(glyphs);
    m_kernings.swap(kernings);
}

const sGlyph& cFontMetrics::getGlyph(int code) const
{
    const auto found = m_glyphs.find(code);
    return found == m_glyphs.end() ? kNoGlyph : found->second;
}

float cFontMetrics::getKerningX(int first, int second) const
{
    const sKerning* kerning = findKerning(first, second);
    return kerning ? kerning->x : 0.0f;
}

float cFontMetrics::getKerningY(int first, int second) const
{
    const sKerning* kerning = findKerning(first, second);
    return kerning ? kerning->y : 0.0f;
}

const cFontMetrics::sKerning* cFontMetrics::findKerning(int first, int second) const
{
    const auto found = m_kernings.find(std::pair(first, second));
    return found == m_kernings.end() ? nullptr : &found->second;
}
