/*
 * Turns a time in seconds into a frame of a picture. load and setPicture only record settings and
 * mark the frames stale; the first query for a texture, rectangle or frame count builds them
 * through frameSlot, from a frame folder or a cut-up sheet. A time first becomes a position in the
 * sequence, the sequence gives a 1-based frame number, and that number picks the built texture and
 * rectangle. Time past the end holds the last entry, as the loop switch plays no part in these
 * lookups.
 */
#include "engine/ui/Animation.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/base/iTexture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace UI {

namespace {

[[noreturn]] void throwSequenceError(const RBS::String& sequence)
{
    throw Debug::Exception(getLocalizedText("error_control_bad_anim_sequence").replace("#sequence#", sequence));
}

// Reads the frame-sequence text; every failure throws the sequence error naming the whole text.
class cSequenceParser
{
public:
    cSequenceParser(const RBS::String& text, std::vector<unsigned>& out) : m_text(text), m_out(out) {}

    // Each comma-separated item is a number, an optional "-last" and an optional ":repeats".
    // "1-4:2, 7, 9-8" gives 1 2 3 4 1 2 3 4 7 9 8. Blank text adds nothing and a comma at the end
    // is accepted, but an empty item before a comma fails in readNumber.
    void parse()
    {
        while (skipBlanks())
        {
            const unsigned first = readNumber();
            unsigned last = first;
            unsigned repeats = 1;
            if (skipBlanks() && peek() == '-')
            {
                ++m_position;
                last = readNumber();
            }
            if (skipBlanks() && peek() == ':')
            {
                ++m_position;
                repeats = readNumber();
            }
            if (skipBlanks() && peek() != ',')
                fail();
            // Steps over the comma. At the end of the text it goes one past the length, which
            // skipBlanks still treats as the end.
            ++m_position;
            appendRun(first, last, repeats);
        }
    }

private:
    // Skips code units of 32 and below; false at the end of the text.
    bool skipBlanks()
    {
        while (m_position < m_text.length() && m_text[m_position] <= 32)
            ++m_position;
        return m_position < m_text.length();
    }
    RBS::String::Unit peek() const { return m_text[m_position]; }

    unsigned readNumber()
    {
        if (!skipBlanks() || !isDigit(peek()))
            fail();
        uint64_t value = 0;
        while (m_position < m_text.length() && isDigit(peek()))
        {
            value = value * 10 + (peek() - '0');
            // Tested after each digit, so the value going into the next multiplication is below
            // 2^32 and the 64-bit result cannot overflow.
            if (value > UINT32_MAX)
                fail();
            ++m_position;
        }
        return static_cast<unsigned>(value);
    }

    static bool isDigit(RBS::String::Unit unit) { return unit >= '0' && unit <= '9'; }

    // first..last (either way round), repeats times.
    void appendRun(unsigned first, unsigned last, unsigned repeats)
    {
        // Needs 64 bits, since 0-4294967295 is a run of 2^32 entries. The size is checked before
        // anything is appended, so a huge range fails without taking memory; zero repeats add
        // nothing and skip the check.
        const uint64_t runLength = (first <= last ? uint64_t(last) - first : uint64_t(first) - last) + 1;
        if (repeats != 0 && runLength * repeats > Animation::kMaxSequenceSize - m_out.size())
            fail();
        for (unsigned pass = 0; pass < repeats; ++pass)
            for (uint64_t step = 0; step < runLength; ++step)
                m_out.push_back(static_cast<unsigned>(first <= last ? first + step : first - step));
    }

    [[noreturn]] void fail() const { throwSequenceError(m_text); }

    const RBS::String& m_text;
    std::vector<unsigned>& m_out;
    uint32_t m_position = 0;
};

} // namespace

RBS::String folderFrameName(const RBS::String& folder, unsigned number)
{
    return RBS::format("%s/%02d.png", folder, number);
}

void Animation::parseSequence(const RBS::String& text, std::vector<unsigned>& out)
{
    cSequenceParser(text, out).parse();
}

void Animation::load(const iIni& ini, const RBS::String& section)
{
    fromString(m_pictureName, ini.getValue(section, "picture"));
    fromString(m_looped, ini.getValue(section, "anim_looped"));
    fromString(m_length, ini.getValue(section, "anim_length"));
    fromString(m_frameSize, ini.getValue(section, "anim_frame_size"));
    float frameDelay = 0.0f;
    fromString(frameDelay, ini.getValue(section, "anim_frame_delay"));
    const RBS::String& sequence = ini.getValue(section, "anim_sequence");
    if (sequence.isEmpty())
    {
        unsigned frameCount = 1;
        fromString(frameCount, ini.getValue(section, "anim_frame_count"));
        if (frameCount > kMaxSequenceSize)
            throwSequenceError(ini.getValue(section, "anim_frame_count"));
        if (frameCount > 1)
        {
            m_sequence.resize(frameCount);
            for (unsigned number = 1; number <= frameCount; ++number)
                m_sequence[number - 1] = number;
        }
    }
    else
    {
        // Parsed aside and swapped in, so a text that throws leaves the earlier sequence whole.
        std::vector<unsigned> parsed;
        parseSequence(sequence, parsed);
        m_sequence.swap(parsed);
    }
    // A positive delay wins over anim_length: 0.1 with 8 entries makes 0.8 seconds.
    if (frameDelay > 0.0f)
        m_length = frameDelay * static_cast<float>(m_sequence.size());
    m_framesBuilt = false;
}

void Animation::setPicture(const RBS::String& name)
{
    if (name == m_pictureName)
        return;
    m_pictureName = name;
    m_framesBuilt = false;
}

// Callers rule out a zero length first. With length 2 and 8 entries, time 0.6 gives 2.4, truncated
// to 2: sequence slot 2, or index 3. The result is capped at the entry count before the cast, as a
// huge double would not fit the integer; callers then clamp to the last entry.
long long Animation::sequencePosition(float time) const
{
    const double position = std::trunc(double(time) / double(m_length) * double(m_sequence.size()));
    // A negative time counts as the start; NaN too.
    if (!(position >= 0.0))
        return 0;
    return position >= double(m_sequence.size()) ? static_cast<long long>(m_sequence.size()) : static_cast<long long>(position);
}

unsigned Animation::getFrameNumber(float time) const
{
    if (m_length == 0.0f || m_sequence.empty())
        return 1;
    if (time == 0.0f || m_sequence.size() == 1)
        return m_sequence[0];
    const auto last = static_cast<long long>(m_sequence.size()) - 1;
    return m_sequence[static_cast<std::size_t>(std::min(sequencePosition(time), last))];
}

unsigned Animation::getFrameIndex(float time) const
{
    if (time == 0.0f || m_length == 0.0f || m_sequence.size() < 2)
        return 1;
    return static_cast<unsigned>(std::min(static_cast<long long>(m_sequence.size()), sequencePosition(time) + 1));
}

// Inverse of getFrameIndex for the start of a step: index 3 of 8 over 2 seconds is 2 * 2 / 8 =
// 0.5.
float Animation::getTimeOfIndex(unsigned index) const
{
    if (m_sequence.empty())
        return 0.0f;
    return (static_cast<float>(index) - 1.0f) * m_length / static_cast<float>(m_sequence.size());
}

// Builds before it looks up the number, because a sheet without a frame size replaces the
// sequence. The built flag is set even if no picture was found, so a failed lookup is not repeated
// at each query. The texture count stands for no frame.
std::size_t Animation::frameSlot(float time)
{
    if (!m_framesBuilt)
    {
        buildFrames();
        m_framesBuilt = true;
    }
    const unsigned number = getFrameNumber(time);
    if (m_pictureName.isEmpty() || number == 0 || number > m_frameTextures.size())
        return m_frameTextures.size();
    return number - 1;
}

iTexture* Animation::getFrameTexture(float time)
{
    const std::size_t slot = frameSlot(time);
    return slot < m_frameTextures.size() ? m_frameTextures[slot] : nullptr;
}

Rect Animation::getFrameRect(float time)
{
    const std::size_t slot = frameSlot(time);
    return slot < m_frameRects.size() ? m_frameRects[slot] : Rect();
}

std::size_t Animation::getBuiltFrameCount()
{
    frameSlot(0.0f);
    return m_frameTextures.size();
}

void Animation::buildFrames()
{
    iResourceManager* resources = iResourceManager::getInstance();
    if (!resources || m_pictureName.isEmpty())
        return;
    if (resources->hasTexture(folderFrameName(m_pictureName, 1)))
        buildFolderFrames();
    else if (resources->hasTexture(m_pictureName))
        buildSheetFrames(*resources->getTexture(m_pictureName));
}

void Animation::buildFolderFrames()
{
    iResourceManager& resources = *iResourceManager::getInstance();
    m_frameTextures.clear();
    m_frameRects.clear();
    // Stops at the first missing number, so 01, 02 and 04 give two frames.
    for (unsigned number = 1;; ++number)
    {
        const RBS::String name = folderFrameName(m_pictureName, number);
        if (!resources.hasTexture(name))
            break;
        m_frameTextures.push_back(resources.getTexture(name));
        m_frameRects.emplace_back(Vector2(0.0f, 0.0f), m_frameSize);
    }
}

void Animation::buildSheetFrames(iTexture& sheet)
{
    const Vector2 sheetSize(static_cast<float>(sheet.getRegion().logicalWidth),
                            static_cast<float>(sheet.getRegion().logicalHeight));
    if (m_frameSize == Vector2(0.0f, 0.0f))
        m_sequence.assign(1, 1);
    // An axis without a size takes the sheet's.
    if (m_frameSize.x == 0.0f)
        m_frameSize.x = sheetSize.x;
    if (m_frameSize.y == 0.0f)
        m_frameSize.y = sheetSize.y;
    m_frameTextures.clear();
    m_frameRects.clear();
    const double columns = std::trunc(double(sheetSize.x) / double(m_frameSize.x));
    const double rows = std::trunc(double(sheetSize.y) / double(m_frameSize.y));
    // Written as a negated test so that NaN from 0 / 0 also ends with no frames, as does a frame
    // larger than the sheet.
    if (!(columns >= 1.0 && rows >= 1.0 && columns * rows <= double(kMaxFrameCount)))
        return;
    const auto columnCount = static_cast<std::size_t>(columns);
    const auto frameCount = columnCount * static_cast<std::size_t>(rows);
    m_frameTextures.assign(frameCount, &sheet);
    m_frameRects.reserve(frameCount);
    // A 256 x 128 sheet with 64 x 64 frames has 4 columns and 2 rows; frame 5 here (number 6) is
    // column 1, row 1, with its corner at (64, 64).
    for (std::size_t frame = 0; frame < frameCount; ++frame)
    {
        const Vector2 corner(static_cast<float>(frame % columnCount) * m_frameSize.x,
                             static_cast<float>(frame / columnCount) * m_frameSize.y);
        m_frameRects.emplace_back(corner, corner + m_frameSize);
    }
}

} // namespace UI
