/*
 * Checks the MD5 code against known digests, through the one-call form and through the sequence of
 * md5Init, any number of md5Update calls and md5Final. The cases aim at the places where the
 * 64-byte blocks matter: the padding, pieces that end on or beside a block border, and the bit
 * count. The last tests look into the context itself, at its start values, at the state after one
 * compression and at its contents after md5Final.
 */
#include "engine/base/Md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string hex(const uint8_t digest[kMd5DigestSize])
{
    std::string text;
    // Two hex digits and the terminating zero that snprintf writes.
    char pair[3];
    for (size_t i = 0; i < kMd5DigestSize; ++i)
    {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        text += pair;
    }
    return text;
}

std::string md5Hex(const std::string& message)
{
    uint8_t digest[kMd5DigestSize];
    // The length is passed along, so the message may contain zero bytes.
    md5Digest(message.data(), message.size(), digest);
    return hex(digest);
}

// Holds plain C strings, so a message here ends at its first zero byte.
struct Vector
{
    const char* message;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

} // namespace

TEST(Md5, Rfc1321TestSuite)
{
    for (const Vector& v : kRfc1321)
        EXPECT_EQ(md5Hex(v.message), v.digest) << '"' << v.message << '"';
}

TEST(Md5, PaddingBoundaries)
{
    // Lengths around the 56-byte padding limit and the block size.
    const struct
    {
        size_t length;
        const char* digest;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
        {128, "e510683b3f5ffe4093d021808bc6ff70"}, {1000000, "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5Hex(std::string(c.length, 'a')), c.digest) << c.length << " times a";
}

TEST(Md5, PiecesOfAnySizeGiveTheSameDigest)
{
    // Three runs of the 256 byte values make 768 bytes, exactly twelve blocks.
    std::vector<uint8_t> message;
    for (int copy = 0; copy < 3; ++copy)
        for (int b = 0; b < 256; ++b)
            message.push_back(uint8_t(b));
    const char* expected = "e6899eaaf06fd702f3ed3f988eb19362";

    uint8_t whole[kMd5DigestSize];
    md5Digest(message.data(), message.size(), whole);
    EXPECT_EQ(hex(whole), expected);

    // The pieces cover empty updates, a block filled exactly by 1 + 63, many small pieces, and 300
    // bytes that span several blocks at once. A row must add up to at most 768, or the remaining
    // size below would wrap around.
    const std::vector<std::vector<size_t>> splits = {
        {1, 63, 200}, {0, 64, 0, 64}, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, {300, 1, 1, 1}, {63, 1, 63, 1, 128}};
    for (const auto& pieces : splits)
    {
        sMd5Context context;
        md5Init(context);
        size_t at = 0;
        for (size_t piece : pieces)
        {
            md5Update(context, message.data() + at, piece);
            at += piece;
        }
        md5Update(context, message.data() + at, message.size() - at); // the rest at once
        uint8_t digest[kMd5DigestSize];
        md5Final(digest, context);
        EXPECT_EQ(hex(digest), expected) << "first piece " << pieces[0];
    }

    sMd5Context context;
    md5Init(context);
    // One byte at a time, so that a block is only ever completed from buffered input.
    for (uint8_t byte : message)
        md5Update(context, &byte, 1);
    uint8_t digest[kMd5DigestSize];
    md5Final(digest, context);
    EXPECT_EQ(hex(digest), expected);
}

TEST(Md5, FinalLeavesOnlyZeros)
{
    sMd5Context context;
    md5Init(context);
    md5Update(context, "abc", 3);
    uint8_t digest[kMd5DigestSize];
    md5Final(digest, context);
    EXPECT_EQ(hex(digest), "900150983cd24fb0d6963f7d28e17f72");
    // Looks at the raw bytes of the whole context, so leftovers of the message or state in any
    // field would show. A used context needs md5Init before it can hash again.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&context);
    for (size_t i = 0; i < sizeof context; ++i)
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(Md5, InitialStateAndCount)
{
    sMd5Context context;
    md5Init(context);
    EXPECT_EQ(context.state[0], 0x67452301u);
    EXPECT_EQ(context.state[1], 0xEFCDAB89u);
    EXPECT_EQ(context.state[2], 0x98BADCFEu);
    EXPECT_EQ(context.state[3], 0x10325476u);
    EXPECT_EQ(context.count[0], 0u);
    EXPECT_EQ(context.count[1], 0u);
    md5Update(context, std::string(100, 'x').data(), 100);
    // 100 bytes are 800 bits. This is the low word of the count; the other one stays zero until
    // the low word overflows.
    EXPECT_EQ(context.count[0], 800u); // bits
    EXPECT_EQ(context.count[1], 0u);
}

TEST(Md5, TransformIsTheCompressionOfOneBlock)
{
    // The padded block of the empty message, compressed by hand, gives its digest.
    uint8_t block[64] = {0x80};
    // An empty message pads to one 0x80 byte and zeros, as its length field is zero too.
    sMd5Context context;
    md5Init(context);
    md5Transform(block, context);
    EXPECT_EQ(context.state[0], 0xd98c1dd4u); // d41d8cd9 read little-endian
    EXPECT_EQ(context.state[1], 0x04b2008fu);
    EXPECT_EQ(context.state[2], 0x980980e9u);
    EXPECT_EQ(context.state[3], 0x7e42f8ecu);
}
