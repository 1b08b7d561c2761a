/*
 * Presents one pack entry as a file by translating its own position into an offset in the pack.
 * The position stays between 0 and the entry's size, and the size subtractions here rely on that
 * to avoid wrapping.
 */
#include "engine/files/PackedFile.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"

#include <algorithm>
#include <string>

namespace {

[[noreturn]] void throwUnsupported()
{
    throw Debug::Exception(getLocalizedText("error_unsupported_function"));
}

} // namespace

cPackedFile::cPackedFile(const RBS::String& name, cPackArchive& archive)
    : m_archive(&archive), m_entry(archive.findEntry(name))
{
}

uint32_t cPackedFile::seek(int32_t offset, int origin)
{
    int64_t base = 0;
    if (origin == 1)
        base = m_position;
    else if (origin == 2)
        base = m_entry.size;
    else if (origin != 0)
        return m_position;
    // The sum is made in 64 bits before it is clamped: in a 100-byte entry at position 10, moving
    // by -20 gives 0 and by 500 gives 100.
    m_position = uint32_t(std::clamp<int64_t>(base + offset, 0, m_entry.size));
    return m_position;
}

uint32_t cPackedFile::readString(RBS::String& out)
{
    out.clear();
    uint8_t header[4];
    const uint32_t got = read(header, 4);
    if (got < 4)
        return got;
    // A count of 50 with 8 bytes left reads 8 and returns 12.
    std::string bytes(std::min(readLittleEndian32(header), m_entry.size - m_position), '\0');
    read(bytes.data(), uint32_t(bytes.size()));
    out = RBS::String::fromUtf8(bytes);
    return 4 + uint32_t(bytes.size());
}

uint32_t cPackedFile::read(void* buffer, uint32_t count)
{
    const uint32_t wanted = std::min(count, m_entry.size - m_position);
    if (wanted == 0)
        return 0;
    // A failed read throws here, before the position moves.
    m_archive->readAt(buffer, uint64_t(m_entry.offset) + m_position, wanted);
    // Only the entry's head is masked: reading 10 bytes from position 15 unmasks the first 5.
    if (m_position < cPackArchive::kMaskedHeadSize)
        m_archive->applyMask(buffer, m_position, std::min(wanted, cPackArchive::kMaskedHeadSize - m_position));
    m_position += wanted;
    return wanted;
}

uint32_t cPackedFile::writeString(const RBS::String&)
{
    throwUnsupported();
}

uint32_t cPackedFile::write(const void*, uint32_t)
{
    throwUnsupported();
}

bool cPackedFile::flush()
{
    throwUnsupported();
}

bool cPackedFile::truncate()
{
    throwUnsupported();
}

uint32_t cPackedFile::getChecksum()
{
    throwUnsupported();
}
