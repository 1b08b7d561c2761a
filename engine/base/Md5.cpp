/*
 * Computes MD5 digests, in one call or piece by piece. The context carries the four state words,
 * the message length in bits and a buffer for an unfinished 64-byte block. md5Init must come
 * first, then md5Update as often as needed, then md5Final, which pads the message through
 * md5Update itself and writes out the state. How the input is split between updates does not
 * change the digest.
 */
#include "engine/base/Md5.h"

#include <cstring>

namespace {

inline uint32_t load32(const uint8_t* p)
{
    // Built byte by byte, so neither the host's byte order nor the alignment of p matters.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void store32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// s must lie between 1 and 31, as a shift by 32 is undefined; the steps use 4 to 23.
inline uint32_t rotl(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }

// The four auxiliary functions of RFC 1321, each written so that as little as possible waits for
// x, the word computed by the step before: F as z ^ (x & (y ^ z)); G's two halves are disjoint
// bits, so they may be added, and y & ~z does not wait for x.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (y & ~z) + (x & z); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// The old a goes into the sum before a is overwritten. f is pasted in by name, so each round picks
// its own function.
#define MD5_STEP(f, a, b, c, d, x, s, t) a = b + rotl(a + (x) + (t) + f(b, c, d), s)

void transform(uint32_t state[4], const uint8_t* block)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = load32(block + 4 * i);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // The variable names rotate from line to line instead of the values being moved. Each step
    // reads the word the previous one wrote, so the order is fixed. This round takes the block's
    // words in sequence.
    MD5_STEP(F, a, b, c, d, x[0], 7, 0xd76aa478);
    MD5_STEP(F, d, a, b, c, x[1], 12, 0xe8c7b756);
    MD5_STEP(F, c, d, a, b, x[2], 17, 0x242070db);
    MD5_STEP(F, b, c, d, a, x[3], 22, 0xc1bdceee);
    MD5_STEP(F, a, b, c, d, x[4], 7, 0xf57c0faf);
    MD5_STEP(F, d, a, b, c, x[5], 12, 0x4787c62a);
    MD5_STEP(F, c, d, a, b, x[6], 17, 0xa8304613);
    MD5_STEP(F, b, c, d, a, x[7], 22, 0xfd469501);
    MD5_STEP(F, a, b, c, d, x[8], 7, 0x698098d8);
    MD5_STEP(F, d, a, b, c, x[9], 12, 0x8b44f7af);
    MD5_STEP(F, c, d, a, b, x[10], 17, 0xffff5bb1);
    MD5_STEP(F, b, c, d, a, x[11], 22, 0x895cd7be);
    MD5_STEP(F, a, b, c, d, x[12], 7, 0x6b901122);
    MD5_STEP(F, d, a, b, c, x[13], 12, 0xfd987193);
    MD5_STEP(F, c, d, a, b, x[14], 17, 0xa679438e);
    MD5_STEP(F, b, c, d, a, x[15], 22, 0x49b40821);

    // The word index now starts at 1 and advances by 5 modulo 16: 1, 6, 11, 0.
    MD5_STEP(G, a, b, c, d, x[1], 5, 0xf61e2562);
    MD5_STEP(G, d, a, b, c, x[6], 9, 0xc040b340);
    MD5_STEP(G, c, d, a, b, x[11], 14, 0x265e5a51);
    MD5_STEP(G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
    MD5_STEP(G, a, b, c, d, x[5], 5, 0xd62f105d);
    MD5_STEP(G, d, a, b, c, x[10], 9, 0x02441453);
    MD5_STEP(G, c, d, a, b, x[15], 14, 0xd8a1e681);
    MD5_STEP(G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
    MD5_STEP(G, a, b, c, d, x[9], 5, 0x21e1cde6);
    MD5_STEP(G, d, a, b, c, x[14], 9, 0xc33707d6);
    MD5_STEP(G, c, d, a, b, x[3], 14, 0xf4d50d87);
    MD5_STEP(G, b, c, d, a, x[8], 20, 0x455a14ed);
    MD5_STEP(G, a, b, c, d, x[13], 5, 0xa9e3e905);
    MD5_STEP(G, d, a, b, c, x[2], 9, 0xfcefa3f8);
    MD5_STEP(G, c, d, a, b, x[7], 14, 0x676f02d9);
    MD5_STEP(G, b, c, d, a, x[12], 20, 0x8d2a4c8a);

    // Starts at 5 and advances by 3 modulo 16: 5, 8, 11, 14, 1.
    MD5_STEP(H, a, b, c, d, x[5], 4, 0xfffa3942);
    MD5_STEP(H, d, a, b, c, x[8], 11, 0x8771f681);
    MD5_STEP(H, c, d, a, b, x[11], 16, 0x6d9d6122);
    MD5_STEP(H, b, c, d, a, x[14], 23, 0xfde5380c);
    MD5_STEP(H, a, b, c, d, x[1], 4, 0xa4beea44);
    MD5_STEP(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
    MD5_STEP(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
    MD5_STEP(H, b, c, d, a, x[10], 23, 0xbebfbc70);
    MD5_STEP(H, a, b, c, d, x[13], 4, 0x289b7ec6);
    MD5_STEP(H, d, a, b, c, x[0], 11, 0xeaa127fa);
    MD5_STEP(H, c, d, a, b, x[3], 16, 0xd4ef3085);
    MD5_STEP(H, b, c, d, a, x[6], 23, 0x04881d05);
    MD5_STEP(H, a, b, c, d, x[9], 4, 0xd9d4d039);
    MD5_STEP(H, d, a, b, c, x[12], 11, 0xe6db99e5);
    MD5_STEP(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
    MD5_STEP(H, b, c, d, a, x[2], 23, 0xc4ac5665);

    // Starts at 0 and advances by 7 modulo 16: 0, 7, 14, 5.
    MD5_STEP(I, a, b, c, d, x[0], 6, 0xf4292244);
    MD5_STEP(I, d, a, b, c, x[7], 10, 0x432aff97);
    MD5_STEP(I, c, d, a, b, x[14], 15, 0xab9423a7);
    MD5_STEP(I, b, c, d, a, x[5], 21, 0xfc93a039);
    MD5_STEP(I, a, b, c, d, x[12], 6, 0x655b59c3);
    MD5_STEP(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
    MD5_STEP(I, c, d, a, b, x[10], 15, 0xffeff47d);
    MD5_STEP(I, b, c, d, a, x[1], 21, 0x85845dd1);
    MD5_STEP(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
    MD5_STEP(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
    MD5_STEP(I, c, d, a, b, x[6], 15, 0xa3014314);
    MD5_STEP(I, b, c, d, a, x[13], 21, 0x4e0811a1);
    MD5_STEP(I, a, b, c, d, x[4], 6, 0xf7537e82);
    MD5_STEP(I, d, a, b, c, x[11], 10, 0xbd3af235);
    MD5_STEP(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
    MD5_STEP(I, b, c, d, a, x[9], 21, 0xeb86d391);

    // Added to the state from before the block, modulo 2^32, so each block's result depends on all
    // blocks before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef MD5_STEP

} // namespace

void md5Init(sMd5Context& context)
{
    context.state[0] = 0x67452301u;
    context.state[1] = 0xefcdab89u;
    context.state[2] = 0x98badcfeu;
    context.state[3] = 0x10325476u;
    // The length in bits, low word first.
    context.count[0] = 0;
    context.count[1] = 0;
}

void md5Transform(const uint8_t block[64], sMd5Context& context)
{
    // Changes the state words only. The block is not counted in the length and the buffer is left
    // alone.
    transform(context.state, block);
}

void md5Update(sMd5Context& context, const void* bytes, size_t count)
{
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    // The bytes waiting in the buffer, taken from the old length and so read before the count
    // moves on. After 100 bytes the count is 800 bits, and 100 & 63 is 36.
    size_t used = (context.count[0] >> 3) & 63;

    // The two words are joined so that the carry from low to high happens by itself; the length
    // wraps at 2^64 bits.
    const uint64_t bits = (uint64_t(context.count[1]) << 32 | context.count[0]) + (uint64_t(count) << 3);
    context.count[0] = uint32_t(bits);
    context.count[1] = uint32_t(bits >> 32);

    if (used != 0)
    {
        const size_t room = 64 - used;
        // Input that exactly fills the room goes on to the transform, so the buffer never stays
        // full between calls. With 36 bytes waiting, 28 more complete the block.
        if (count < room)
        {
            std::memcpy(context.buffer + used, input, count);
            return;
        }
        std::memcpy(context.buffer + used, input, room);
        transform(context.state, context.buffer);
        input += room;
        count -= room;
    }
    // Whole blocks are hashed straight from the input without passing through the buffer.
    for (; count >= 64; input += 64, count -= 64)
        transform(context.state, input);
    // The buffer is empty at this point, so the remainder of up to 63 bytes goes to its start.
    if (count != 0)
        std::memcpy(context.buffer, input, count);
}

void md5Final(uint8_t digest[kMd5DigestSize], sMd5Context& context)
{
    uint8_t length[8];
    // The length is saved first, because the padding below goes through md5Update and raises the
    // count.
    store32(length, context.count[0]);
    store32(length + 4, context.count[1]);

    static const uint8_t padding[64] = {0x80};
    const size_t used = (context.count[0] >> 3) & 63;
    // Fills up to 8 bytes short of a block end, with at least one byte of padding. With 3 bytes
    // used, 53 are added; with 60 used the length no longer fits, so 60 are added and another
    // block is taken. The most is 64, for 56 used, which is the whole array.
    md5Update(context, padding, used < 56 ? 56 - used : 120 - used);
    // These 8 bytes complete the block, so the last transform has run before the state is read.
    md5Update(context, length, 8);

    for (int i = 0; i < 4; ++i)
        store32(digest + 4 * i, context.state[i]);
    // The zeroed context is not a valid start state; md5Init must run before it is used again.
    std::memset(&context, 0, sizeof context);
}

void md5Digest(const void* bytes, size_t count, uint8_t digest[kMd5DigestSize])
{
    sMd5Context context;
    md5Init(context);
    md5Update(context, bytes, count);
    md5Final(digest, context);
}
