/*
 * Decodes Ogg Vorbis data into 16-bit samples, with vorbisfile reaching the data through callbacks
 * on the cursor. The constructor opens the stream, open reports its format and read delivers the
 * samples. A failed opening is remembered in a flag, which makes open return an empty format and
 * read return 0.
 */
#include "engine/sound/OggVorbisDecoder.h"

#include "engine/base/Format.h"
#include "engine/base/iLogManager.h"

#include <algorithm>
#include <limits>

namespace {

size_t readCallback(void* buffer, size_t size, size_t count, void* cursor)
{
    // Multiplied in 64 bits and capped to what the cursor's 32-bit count can hold. vorbisfile asks
    // with an item size of 1, so bytes and items are the same number.
    const uint64_t bytes = std::min<uint64_t>(uint64_t(size) * count, std::numeric_limits<uint32_t>::max());
    return static_cast<sDataCursor*>(cursor)->read(buffer, uint32_t(bytes));
}

int seekCallback(void* cursor, ogg_int64_t offset, int whence)
{
    const int origin = whence == SEEK_CUR ? 1 : whence == SEEK_END ? 2 : 0;
    return int(static_cast<sDataCursor*>(cursor)->seek(offset, origin));
}

long tellCallback(void* cursor) { return long(static_cast<sDataCursor*>(cursor)->tell()); }

// No close callback: the cursor belongs to the decoder, whose m_cursor deletes it after ov_clear
// has run.
constexpr ov_callbacks kCallbacks = {readCallback, seekCallback, nullptr, tellCallback};

} // namespace

OggVorbisDecoder::OggVorbisDecoder(sDataCursor* cursor, const RBS::String& fileName)
    : m_cursor(cursor), m_fileName(fileName)
{
    m_opened = ov_open_callbacks(m_cursor.get(), &m_file, nullptr, 0, kCallbacks) == 0;
}

OggVorbisDecoder::~OggVorbisDecoder()
{
    if (m_opened)
        ov_clear(&m_file);
}

sSoundFormat OggVorbisDecoder::open()
{
    m_format = sSoundFormat{};
    const vorbis_info* info = m_opened ? ov_info(&m_file, -1) : nullptr;
    const ogg_int64_t samples = m_opened ? ov_pcm_total(&m_file, -1) : -1;
    if (!info || info->rate <= 0 || info->channels <= 0 || samples < 0)
    {
        writeLogLine("sound", eLogLevel::Error, RBS::format("Can't open the Ogg Vorbis sound \"%1%\".", m_fileName));
        return m_format;
    }
    m_format.channels = uint32_t(info->channels);
    m_format.sampleRate = uint32_t(info->rate);
    m_format.bytesPerSample = 2;
    // Samples are counted per channel: 10 s of stereo at 44100 Hz are 441000 samples and 1764000
    // bytes. The size is capped at the 32-bit maximum, the duration is not.
    const uint64_t pcmBytes = uint64_t(samples) * 2 * m_format.channels;
    m_format.pcmBytes = uint32_t(std::min<uint64_t>(pcmBytes, std::numeric_limits<uint32_t>::max()));
    m_format.duration = float(double(samples) / double(info->rate));
    return m_format;
}

uint32_t OggVorbisDecoder::read(void* buffer, uint32_t count)
{
    if (!m_opened)
        return 0;
    char* out = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count)
    {
        int section = 0;
        // One call gives at most about a packet, hence the loop. The arguments ask for
        // little-endian, 2-byte, signed samples, and the 1 << 30 limit keeps the length positive
        // as an int.
        const long got = ov_read(&m_file, out + total, int(std::min<uint32_t>(count - total, 1u << 30)), 0, 2, 1, &section);
        if (got <= 0)
            break;
        total += uint32_t(got);
    }
    return total;
}
