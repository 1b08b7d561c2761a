#pragma once

#include "engine/base/String.h"

#include <cstdint>
#include <vector>

// A growable byte buffer with a read position. Numbers are little-endian; a string is a u32 byte
// count followed by that many bytes of UTF-8. Reads never fail: they deliver what is left.
class ByteStream
{
public:
    ByteStream() = default;

    // Appends count bytes; returns count.
    uint32_t write(const void* source, uint32_t count);
    // Appends the UTF-8 byte count and the bytes; returns the count + 4.
    uint32_t writeString(const RBS::String& text);
    // Copies at most count bytes from the read position; returns how many it copied.
    uint32_t read(void* destination, uint32_t count);
    // Returns the bytes consumed: 0 when fewer than 4 are left, else 4 + the string bytes that
    // were there (a stored length past the end is clipped). A string of no bytes leaves out as it was.
    uint32_t readString(RBS::String& out);
    // Makes room for count bytes in total, keeping the content.
    void reserve(uint32_t count) { m_data.reserve(count); }

    const uint8_t* getData() const { return m_data.data(); }
    uint32_t getSize() const { return uint32_t(m_data.size()); }
    uint32_t getPosition() const { return m_position; }
    // Moves the read position; a position past the end becomes the end.
    void setPosition(uint32_t position) { m_position = position < getSize() ? position : getSize(); }
    uint32_t getBytesLeft() const { return getSize() - m_position; }

private:
    std::vector<uint8_t> m_data;
    uint32_t m_position = 0;
};
