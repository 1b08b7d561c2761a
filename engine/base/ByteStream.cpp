/*
 * Appends bytes and length-prefixed strings to the end of one buffer and reads them back from a
 * separate position. Writing leaves that position alone, so reads must follow the order of the
 * writes.
 */
#include "engine/base/ByteStream.h"

#include <cstring>

uint32_t ByteStream::write(const void* source, uint32_t count)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    m_data.insert(m_data.end(), bytes, bytes + count);
    return count;
}

uint32_t ByteStream::writeString(const RBS::String& text)
{
    std::string utf8 = text.toUtf8();
    uint32_t length = uint32_t(utf8.size());
    // Shifting makes the byte order independent of the machine: length 300 is stored as 44, 1, 0,
    // 0.
    const uint8_t header[4] = {uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    write(header, 4);
    write(utf8.data(), length);
    return length + 4;
}

uint32_t ByteStream::read(void* destination, uint32_t count)
{
    uint32_t n = count < getBytesLeft() ? count : getBytesLeft();
    if (n > 0)
        std::memcpy(destination, m_data.data() + m_position, n);
    m_position += n;
    return n;
}

uint32_t ByteStream::readString(RBS::String& out)
{
    if (getBytesLeft() < 4)
        return 0;
    const uint8_t* header = m_data.data() + m_position;
    uint32_t length = uint32_t(header[0]) | uint32_t(header[1]) << 8 | uint32_t(header[2]) << 16 |
                      uint32_t(header[3]) << 24;
    m_position += 4;
    // With a stored length of 10 but 6 bytes left, 6 are taken and 10 is returned, header
    // included.
    uint32_t n = length < getBytesLeft() ? length : getBytesLeft();
    if (n > 0)
        out = RBS::String::fromUtf8(reinterpret_cast<const char*>(m_data.data() + m_position), n);
    m_position += n;
    return 4 + n;
}
