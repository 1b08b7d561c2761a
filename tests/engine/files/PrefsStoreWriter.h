#pragma once

#include "engine/base/Md5.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace test {

// Writes user-data store files field by field, independently of the store's own writer, so that
// tests can make golden and damaged files. Numbers are little-endian, a string is a u32 byte count
// and its bytes.
class PrefsStoreWriter
{
public:
    PrefsStoreWriter& u32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            m_body += char(value >> shift);
        return *this;
    }
    PrefsStoreWriter& f32(float value)
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return u32(bits);
    }
    PrefsStoreWriter& string(const std::string& bytes)
    {
        u32(uint32_t(bytes.size()));
        m_body += bytes;
        return *this;
    }
    // A record's head: its magic, name, id, the three volumes and the count of chunks that follow.
    PrefsStoreWriter& record(const std::string& name, uint32_t id, float music, float sound, float ambient,
                             uint32_t chunks)
    {
        return u32(0x75646873).string(name).u32(id).f32(music).f32(sound).f32(ambient).u32(chunks);
    }
    PrefsStoreWriter& stringChunk(const std::string& key, const std::string& text)
    {
        return string(key).u32(1).string(text);
    }
    PrefsStoreWriter& binaryChunk(const std::string& key, const std::string& bytes)
    {
        return string(key).u32(0).string(bytes);
    }
    // The player count and the current player, between the global record and the players.
    PrefsStoreWriter& players(uint32_t count, int32_t current) { return u32(count).u32(uint32_t(current)); }

    const std::string& body() const { return m_body; }
    // "UGDC", the MD5 digest of the body, the body.
    std::string current() const
    {
        uint8_t digest[kMd5DigestSize];
        md5Digest(m_body.data(), m_body.size(), digest);
        return "UGDC" + std::string(reinterpret_cast<const char*>(digest), kMd5DigestSize) + m_body;
    }
    // "DULP" and the body.
    std::string legacy() const { return "DULP" + m_body; }

private:
    std::string m_body;
};

} // namespace test
