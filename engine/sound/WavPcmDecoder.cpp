/*
 * Reads the header of a WAVE file and then hands out its raw samples. A successful open leaves the
 * cursor on the first sample and records where the samples end; read continues from the cursor and
 * stops at that end, so open must come first.
 */
#include "engine/sound/WavPcmDecoder.h"

#include "engine/base/LittleEndian.h"
#include "engine/base/iLogManager.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kMinFormatChunk = 16;

struct sChunkHeader
{
    char id[4];
    uint32_t size;
};

bool readChunkHeader(sDataCursor& cursor, sChunkHeader& header)
{
    uint8_t bytes[8];
    if (cursor.read(bytes, 8) != 8)
        return false;
    std::memcpy(header.id, bytes, 4);
    header.size = readLittleEndian32(bytes + 4);
    return true;
}

bool hasId(const char* id, const char* expected) { return std::memcmp(id, expected, 4) == 0; }

} // namespace

WavPcmDecoder::WavPcmDecoder(sDataCursor* cursor) : m_cursor(cursor) {}

sSoundFormat WavPcmDecoder::open()
{
    m_format = sSoundFormat{};
    if (!readHeader())
    {
        m_format = sSoundFormat{};
        // With the end at 0, every later read returns 0.
        m_dataEnd = 0;
        writeLogLine("sound", eLogLevel::Error, "Incorrect wav file");
    }
    return m_format;
}

bool WavPcmDecoder::readHeader()
{
    uint8_t riff[12];
    if (m_cursor->read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    bool formatRead = false;
    sChunkHeader chunk{};
    // A short read of a chunk header ends the walk, and a file without a data chunk is refused
    // below.
    while (readChunkHeader(*m_cursor, chunk))
    {
        const uint32_t start = m_cursor->tell();
        if (hasId(chunk.id, "data"))
        {
            // The frame size and rate used below come from the format chunk.
            if (!formatRead)
                return false;
            // Samples claimed past the end of the file are not there; a partial frame is dropped.
            const uint32_t held = std::min(chunk.size, m_cursor->dataSource->getSize() - start);
            // With 4-byte frames, samples starting at 44 and 1001 bytes held, 1000 are kept and
            // the end is 1044.
            m_dataEnd = start + wholeFrameBytes(held, m_format.getFrameBytes());
            m_format.pcmBytes = chunk.size;
            // Worked out in double because the bytes per second could overflow 32 bits; 176400
            // bytes at 44100 Hz and 4 bytes a frame last 1 second.
            m_format.duration = float(double(chunk.size) / (double(m_format.getFrameBytes()) * m_format.sampleRate));
            return true;
        }
        if (hasId(chunk.id, "fmt "))
        {
            uint8_t fields[kMinFormatChunk];
            if (chunk.size < kMinFormatChunk || m_cursor->read(fields, kMinFormatChunk) != kMinFormatChunk)
                return false;
            const uint32_t bits = readLittleEndian16(fields + 14);
            m_format.channels = readLittleEndian16(fields + 2);
            m_format.sampleRate = readLittleEndian32(fields + 4);
            m_format.bytesPerSample = bits / 8;
            // The bit count itself is tested, as 12 bits would also divide down to 1 byte per
            // sample.
            if (readLittleEndian16(fields) != kFormatPcm || m_format.channels == 0 || m_format.sampleRate == 0 ||
                (bits != 8 && bits != 16))
                return false;
            formatRead = true;
        }
        // The next chunk starts after this one's bytes and the pad byte of an odd size.
        const uint64_t next = uint64_t(start) + chunk.size + (chunk.size & 1);
        if (next > m_cursor->dataSource->getSize())
            return false;
        // An absolute seek, so format bytes beyond the 16 read are passed over too.
        m_cursor->seek(int64_t(next), 0);
    }
    return false;
}

uint32_t WavPcmDecoder::read(void* buffer, uint32_t count)
{
    const uint32_t position = m_cursor->tell();
    if (position >= m_dataEnd)
        return 0;
    // The check above keeps this subtraction from wrapping.
    return m_cursor->read(buffer, std::min(count, m_dataEnd - position));
}
