#pragma once

// The user store (data.plsv) as the program tests read it back: "UGDC", the digest, then the global
// record, the player count, the current index and the player records. A record: "shdu", its name,
// its id and three volumes, then its chunks (key, type, content). Numbers are 4 bytes, little-endian;
// texts a length, then their bytes.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace program_test {

struct sStoreRecord
{
    std::string name;
    std::map<std::string, std::string> values;

    // The content stored under the key; empty without it.
    std::string value(const std::string& key) const
    {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
};

struct sStore
{
    sStoreRecord global;
    std::vector<sStoreRecord> players;
    int current = -1;

    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        for (const sStoreRecord& player : players)
            names.push_back(player.name);
        return names;
    }
};

class cStoreReader
{
public:
    explicit cStoreReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    // False when the bytes are not a whole store.
    bool read(sStore& store)
    {
        if (m_bytes.compare(0, 4, "UGDC") != 0)
            return false;
        m_at = 4 + 16;
        if (!readRecord(store.global))
            return false;
        const uint32_t count = u32();
        store.current = int(u32());
        for (uint32_t i = 0; i < count && m_ok; ++i)
        {
            sStoreRecord player;
            if (readRecord(player))
                store.players.push_back(std::move(player));
        }
        return m_ok;
    }

private:
    uint32_t u32()
    {
        if (m_at + 4 > m_bytes.size())
        {
            m_ok = false;
            return 0;
        }
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | uint8_t(m_bytes[m_at + size_t(i)]);
        m_at += 4;
        return value;
    }
    std::string text()
    {
        const uint32_t length = u32();
        if (!m_ok || m_at + length > m_bytes.size())
        {
            m_ok = false;
            return std::string();
        }
        m_at += length;
        return m_bytes.substr(m_at - length, length);
    }
    bool readRecord(sStoreRecord& record)
    {
        if (m_bytes.compare(m_at, 4, "shdu") != 0)
            return m_ok = false;
        m_at += 4;
        record.name = text();
        for (int i = 0; i < 4; ++i)
            u32();
        const uint32_t chunks = u32();
        for (uint32_t i = 0; i < chunks && m_ok; ++i)
        {
            std::string key = text();
            u32();
            record.values[std::move(key)] = text();
        }
        return m_ok;
    }

    std::string m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace program_test
