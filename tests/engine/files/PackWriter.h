#pragma once

#include "engine/base/Md5.h"
#include "engine/base/String.h"
#include "engine/files/PackKey.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace test {

// Writes pack archives for tests (the program only reads them): the header, the masked names,
// the entry table, then the entries' bytes in the order they were added, the first 20 of each
// masked. The mask is the MD5 digest of the writer's own key.
class PackWriter
{
public:
    explicit PackWriter(const std::string& key) { md5Digest(key.data(), key.size(), m_mask); }

    // An entry named by UTF-8 text, stored as UTF-16 units.
    PackWriter& add(const std::string& name, const std::string& data)
    {
        std::string bytes;
        for (const char16_t unit : RBS::String::fromUtf8(name).toWString()) {
            bytes += char(unit & 0xFF);
            bytes += char(unit >> 8);
        }
        return addRawName(bytes, data);
    }
    // An entry whose name is stored as exactly these (unmasked) bytes.
    PackWriter& addRawName(const std::string& nameBytes, const std::string& data)
    {
        m_entries.emplace_back(nameBytes, data);
        return *this;
    }

    std::string build() const
    {
        std::string pack;
        appendU32(pack, 0x00004152);
        appendU32(pack, uint32_t(m_entries.size()));
        appendU32(pack, 0);
        for (const auto& [name, data] : m_entries) {
            appendU32(pack, uint32_t(name.size()));
            pack += masked(name, name.size());
        }
        uint32_t offset = uint32_t(pack.size() + 12 * m_entries.size());
        for (const auto& [name, data] : m_entries) {
            appendU32(pack, 0xDEADBEEF); // reserved: the reader must not care
            appendU32(pack, offset);
            appendU32(pack, uint32_t(data.size()));
            offset += uint32_t(data.size());
        }
        for (const auto& [name, data] : m_entries)
            pack += masked(data, 20);
        return pack;
    }

    // Where the length of entry i's name starts in build()'s output.
    size_t nameOffset(size_t i) const
    {
        size_t offset = 12;
        for (size_t j = 0; j < i; ++j)
            offset += 4 + m_entries[j].first.size();
        return offset;
    }
    // Where entry i's table record (reserved, offset, size) starts in build()'s output.
    size_t recordOffset(size_t i) const { return nameOffset(m_entries.size()) + 12 * i; }

private:
    static void appendU32(std::string& out, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            out += char(value >> shift);
    }
    // The bytes with the first `head` of them XORed with the mask.
    std::string masked(std::string bytes, size_t head) const
    {
        for (size_t i = 0; i < bytes.size() && i < head; ++i)
            bytes[i] = char(uint8_t(bytes[i]) ^ m_mask[i % 16]);
        return bytes;
    }

    uint8_t m_mask[kMd5DigestSize];
    std::vector<std::pair<std::string, std::string>> m_entries; // name bytes, data
};

// Overwrites the little-endian u32 at the offset.
inline void patchU32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(value >> (8 * i));
}

// Sets the program's pack key for a scope; no key is set afterwards.
class ScopedPackKey
{
public:
    explicit ScopedPackKey(const std::string& key) { setPackKey(RBS::String::fromUtf8(key)); }
    ~ScopedPackKey() { setPackKey(RBS::String()); }
    ScopedPackKey(const ScopedPackKey&) = delete;
    ScopedPackKey& operator=(const ScopedPackKey&) = delete;
};

} // namespace test
