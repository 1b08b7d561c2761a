#pragma once

#include <cstdint>

// The unsigned 32-bit number stored little-endian in the four bytes.
inline uint32_t readLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The unsigned 16-bit number stored little-endian in the two bytes.
inline uint16_t readLittleEndian16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] | bytes[1] << 8);
}
