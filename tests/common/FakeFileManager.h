/*
 * Keeps files in memory so that code using the file interfaces can be tested without a disk. A
 * name is normalized into a key, the key finds a shared block of bytes, and open hands out a
 * handle with its own position over that block. Handles on one file therefore see each other's
 * writes at once, and a handle keeps its block alive after the file is removed, replaced or
 * renamed. Beside the bytes goes the size at the last flush, which lets a test tell flushed data
 * from data merely written.
 */
#pragma once

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Path.h"
#include "engine/base/iFileManager.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace test {

// The bytes of one in-memory file and how much of them the last flush covered.
struct FakeFileData
{
    std::string bytes;
    // A length, not a snapshot: overwriting bytes below it leaves it unchanged. It never exceeds
    // the size of bytes.
    size_t flushedSize = 0;
};

// An iFile over in-memory bytes shared with the fake file manager.
class FakeFile : public iFile
{
public:
    FakeFile(std::shared_ptr<FakeFileData> data, eFileMode mode) : m_data(std::move(data))
    {
        // The block is shared, so this empties the file for handles opened earlier too; their
        // positions stay where they were.
        if (mode == FILE_MODE_WRITE) {
            m_data->bytes.clear();
            m_data->flushedSize = 0;
        }
        // Only the starting position differs: after a seek, an appending handle writes wherever it
        // stands. The other modes start at 0.
        if (mode == FILE_MODE_APPEND)
            m_position = getSize();
    }

    uint32_t getSize() override { return uint32_t(m_data->bytes.size()); }
    uint32_t seek(int32_t offset, int origin) override
    {
        // Origin 0 counts from the start, 1 from the current position, any other from the end:
        // offset -4 from the end of 10 bytes gives 6. The 64-bit sum lets a negative target show,
        // which is refused with the position unchanged; a target past the end is accepted.
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(m_position) : int64_t(getSize());
        if (base + offset < 0)
            return 0xFFFFFFFFu;
        m_position = uint32_t(base + offset);
        return m_position;
    }
    uint32_t tell() override { return m_position; }
    bool isEof() override { return m_position == getSize(); }
    uint32_t readString(RBS::String& out) override
    {
        out.clear();
        uint8_t header[4];
        if (read(header, 4) < 4)
            return 0;
        // The length comes least significant byte first: 5, 1, 0, 0 is 261.
        const uint32_t count = header[0] | header[1] << 8 | header[2] << 16 | uint32_t(header[3]) << 24;
        // A length larger than the rest of the file is cut to what is left, so a damaged header
        // cannot ask for a huge buffer.
        std::string bytes(std::min<uint32_t>(count, getSize() - m_position), '\0');
        const uint32_t got = read(bytes.data(), uint32_t(bytes.size()));
        out = RBS::String::fromUtf8(bytes);
        return got + 4;
    }
    uint32_t read(void* buffer, uint32_t count) override
    {
        // The position can lie past the end after a seek or another handle's truncation; the test
        // keeps the unsigned subtraction from wrapping.
        const uint32_t available = m_position < getSize() ? getSize() - m_position : 0;
        const uint32_t got = std::min(count, available);
        if (got == 0)
            return 0;
        std::memcpy(buffer, m_data->bytes.data() + m_position, got);
        m_position += got;
        return got;
    }
    uint32_t writeString(const RBS::String& text) override
    {
        const std::string bytes = text.toUtf8();
        const uint32_t count = uint32_t(bytes.size());
        // The same byte order as readString decodes. The length counts UTF-8 bytes, not
        // characters.
        const uint8_t header[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
        return write(header, 4) + write(bytes.data(), count);
    }
    uint32_t write(const void* buffer, uint32_t count) override
    {
        // Leaves before the resize below, so writing nothing past the end does not lengthen the
        // file.
        if (count == 0)
            return 0;
        std::string& bytes = m_data->bytes;
        // Grows only when the write passes the end, and fills any gap with zeros: 2 bytes at
        // position 5 of a 3-byte file make it 7 long, with bytes 3 and 4 zero.
        if (bytes.size() < m_position + size_t(count))
            bytes.resize(m_position + size_t(count));
        std::memcpy(bytes.data() + m_position, buffer, count);
        m_position += count;
        return count;
    }
    bool flush() override
    {
        m_data->flushedSize = m_data->bytes.size();
        return true;
    }
    bool truncate() override
    {
        // Cuts at the current position; from a position past the end it lengthens the file with
        // zeros instead.
        m_data->bytes.resize(m_position);
        m_data->flushedSize = std::min(m_data->flushedSize, m_data->bytes.size());
        return true;
    }
    uint32_t getChecksum() override
    {
        uint32_t sum = 0;
        const std::string& bytes = m_data->bytes;
        // XORs the bytes as little-endian 32-bit words, the last one padded with zeros: 1, 2, 3,
        // 4, 5 gives 0x04030201 ^ 0x05 = 0x04030204. The position is not touched.
        for (size_t i = 0; i < bytes.size(); ++i)
            sum ^= uint32_t(uint8_t(bytes[i])) << (8 * (i % 4));
        return sum;
    }

private:
    std::shared_ptr<FakeFileData> m_data;
    uint32_t m_position = 0;
};

// An in-memory file manager: names are case-blind (normalized), every file lives in a map, and
// every file is readable as soon as it is there. Registers itself as the iFileManager singleton.
class FakeFileManager : public iFileManager
{
public:
    // Adds or replaces a file.
    void setFile(const RBS::String& name, std::string bytes)
    {
        // A fresh block, so handles open on a replaced file keep the old bytes. Its content counts
        // as flushed.
        auto data = std::make_shared<FakeFileData>();
        data->bytes = std::move(bytes);
        data->flushedSize = data->bytes.size();
        m_files[normalizePath(name)] = std::move(data);
        m_storedNames[normalizePath(name)] = name;
    }
    // The file, or null when there is none.
    const FakeFileData* getFile(const RBS::String& name) const
    {
        const auto found = m_files.find(normalizePath(name));
        return found == m_files.end() ? nullptr : found->second.get();
    }
    // The file's bytes; empty when there is none.
    std::string getBytes(const RBS::String& name) const
    {
        const FakeFileData* data = getFile(name);
        return data ? data->bytes : std::string();
    }
    // The folder getUserFolder names (with a final "/"): a real one for code that syncs it.
    void setUserFolder(const RBS::String& folder) { m_userFolder = folder; }
    // Opening the name in any mode throws from now on, as a file that cannot be created does, and
    // renaming a file to it fails.
    void failOpening(const RBS::String& name) { m_failing.insert(normalizePath(name)); }

    void rescan() override {}
    const RBS::String& getDataFolder() const override { return m_dataFolder; }
    const RBS::String& getCommonFolder() const override { return m_commonFolder; }
    const RBS::String& getUserFolder() const override { return m_userFolder; }
    const RBS::String& getDocsFolder() const override { return m_docsFolder; }
    const RBS::String& getDesktopFolder() const override { return m_desktopFolder; }

    iFile* open(const RBS::String& name, eFileMode mode) override
    {
        const RBS::String key = normalizePath(name);
        // Checked before the lookup, so a file that exists fails as well.
        if (m_failing.count(key))
            throw Debug::Exception(
                getLocalizedText(mode == FILE_MODE_READ ? "error_file_cannot_open" : "error_file_cannot_create")
                    .replace("#name#", name));
        auto found = m_files.find(key);
        if (found == m_files.end()) {
            if (mode == FILE_MODE_READ)
                throw Debug::Exception(getLocalizedText("error_file_not_found").replace("#name#", name));
            // Any mode but reading creates the file here, empty and visible to exists before the
            // first write. Its stored name is set only now; reopening with other letter case keeps
            // it.
            found = m_files.emplace(key, std::make_shared<FakeFileData>()).first;
            m_storedNames[key] = name;
        }
        return new FakeFile(found->second, mode);
    }
    void remove(const RBS::String& name) override
    {
        m_files.erase(normalizePath(name));
        m_storedNames.erase(normalizePath(name));
    }
    void copy(const RBS::String& from, const RBS::String& to, bool) override
    {
        // A missing source is silently ignored, and the flag has no effect.
        if (const FakeFileData* data = getFile(from))
            setFile(to, data->bytes);
    }
    bool exists(const RBS::String& name) override { return getFile(name) != nullptr; }
    bool rename(const RBS::String& from, const RBS::String& to) override
    {
        const auto found = m_files.find(normalizePath(from));
        if (found == m_files.end() || m_failing.count(normalizePath(to)))
            return false;
        // Held before the erase, which invalidates the iterator. The block moves whole, replacing
        // any target, and its flushed size goes with it, so a rename before a flush stays
        // detectable.
        std::shared_ptr<FakeFileData> data = found->second;
        m_files.erase(found);
        m_storedNames.erase(normalizePath(from));
        m_files[normalizePath(to)] = std::move(data);
        m_storedNames[normalizePath(to)] = to;
        return true;
    }
    void listFiles(std::list<RBS::String>& out, const RBS::String& folder, bool recursive) override
    {
        RBS::String prefix = normalizePath(folder);
        // The closing slash keeps folder "a" from matching "ab/c". An empty folder matches every
        // file.
        if (!prefix.isEmpty() && !prefix.endsWith(":") && !prefix.endsWith("/"))
            prefix += "/";
        for (const auto& entry : m_files) {
            const RBS::String& key = entry.first;
            if (!key.startsWith(prefix))
                continue;
            const RBS::String rest = key.substr(prefix.length());
            // Without recursion, folder "a" gives "a/b" but not "a/c/d"; at the top level a key
            // with a colon is left out too.
            if (!recursive && (rest.find('/') != RBS::String::npos || (prefix.isEmpty() && rest.find(':') != RBS::String::npos)))
                continue;
            // Gives the normalized key, not the stored name, and adds to whatever the list already
            // holds.
            out.push_back(key);
        }
    }

    // The last part of the name as the file was added.
    RBS::String getStoredFileName(const RBS::String& name) const override
    {
        const auto found = m_storedNames.find(normalizePath(name));
        const RBS::String& stored = found == m_storedNames.end() ? name : found->second;
        // A name at the top level has no folder to cut.
        return stored.find('/') == RBS::String::npos ? stored : getPathFileName(stored);
    }

private:
    std::map<RBS::String, std::shared_ptr<FakeFileData>> m_files;
    std::map<RBS::String, RBS::String> m_storedNames; // by key: the name as the file was added
    std::set<RBS::String> m_failing;
    RBS::String m_dataFolder = "/data/";
    RBS::String m_commonFolder = "/common/";
    RBS::String m_userFolder = "/user/";
    RBS::String m_docsFolder = "/docs/";
    RBS::String m_desktopFolder = "/desktop/";
};

} // namespace test
