#pragma once

#include <cstddef>
#include <cstdint>

// The MD5 message digest of RFC 1321. Used for the pack archives' key mask and the user-data
// checksum; nothing here allocates.
struct sMd5Context
{
    uint32_t state[4];   // A, B, C, D
    uint32_t count[2];   // bits processed so far, low half first
    uint8_t buffer[64];  // the bytes of an unfinished block
};

constexpr size_t kMd5DigestSize = 16;

// The initial state, count 0.
void md5Init(sMd5Context& context);
// Adds count bytes to the message; whole 64-byte blocks are compressed at once, the rest waits
// in the buffer.
void md5Update(sMd5Context& context, const void* bytes, size_t count);
// Pads the message (0x80, zeros to 56 mod 64, the bit count little-endian), writes the four state
// words little-endian into digest, then overwrites the whole context with zeros.
void md5Final(uint8_t digest[kMd5DigestSize], sMd5Context& context);
// The compression function over one 64-byte block.
void md5Transform(const uint8_t block[64], sMd5Context& context);

// The digest of one message in one call.
void md5Digest(const void* bytes, size_t count, uint8_t digest[kMd5DigestSize]);
