#pragma once

#include "engine/base/Exception.h"
#include "engine/base/Mutex.h"
#include "engine/base/String.h"
#include "engine/base/iFile.h"
#include "engine/files/PackKey.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One record of a pack's entry table.
struct sPackEntry
{
    uint32_t reserved = 0;
    uint32_t offset = 0; // of the entry's first byte in the pack file
    uint32_t size = 0;
};

// A pack archive opened for reading. All numbers are little-endian u32:
//   header:      magic 0x00004152, entry count n, a reserved word;
//   directory:   n names, each a byte length L (at most kMaxNameLength) and L masked bytes of
//                UTF-16LE units (an odd last byte is a unit with a zero high byte);
//   entry table: n records of reserved, offset and size, record i belonging to name i;
//   entry data:  anywhere; the first kMaskedHeadSize bytes of each entry are masked.
// Byte j of a name and byte j of an entry's head are stored XORed with mask[j % 16] (PackKey.h).
// Names are relative to the pack's folder, with "/" or "\" between folders; each is entered as
// the pack's folder + "/" + the name, normalized. A name may not be empty, hold ":" or NUL, start
// with a separator or have a ".." folder: a pack must not stand in for a root's file or reach
// outside its folder. Every entry must lie inside the pack file.
//
// Packed files share the one pack file; each read is one seek and read under the archive's mutex,
// so several threads may read the archive's files at once.
class cPackArchive
{
public:
    static constexpr uint32_t kMagic = 0x00004152;
    static constexpr uint32_t kMaxNameLength = 8192;
    static constexpr uint32_t kMaskedHeadSize = 20;

    // Reads the directory and the entry table of the pack; packName is the pack file's index key.
    // Throws Debug::Exception with a localized text, "#pack#" replaced by the pack name:
    // "error_pack_no_key" when no pack key is set, "error_pack_bad_format" for a wrong magic, an
    // overlong or refused name, "error_pack_read_error" when the file ends before the directory or
    // the table does, or an entry reaches past its end.
    cPackArchive(std::unique_ptr<iFile> packFile, const RBS::String& packName);
    cPackArchive(const cPackArchive&) = delete;
    cPackArchive& operator=(const cPackArchive&) = delete;

    const RBS::String& getName() const { return m_name; }
    // The entry names in directory order, a name given twice listed twice.
    const std::vector<RBS::String>& getNames() const { return m_names; }
    // The entry of the name (normalized first); of a name given twice, the later record.
    // Throws "error_pack_no_file" ("#pack#", "#file#" the normalized name) when there is none.
    const sPackEntry& findEntry(const RBS::String& name) const;
    // Reads count bytes at the offset from the pack file's beginning; "error_pack_read_error" when
    // fewer arrive. Safe to call from several threads.
    void readAt(void* buffer, uint64_t offset, uint32_t count);
    // XORs count bytes with the mask, the first byte being byte `position` of its name or entry.
    void applyMask(void* bytes, uint32_t position, uint32_t count) const;

private:
    // Reads count bytes at the pack file's position; "error_pack_read_error" when fewer arrive.
    void readExact(void* buffer, uint32_t count);
    // The pack file's bytes after its position.
    uint32_t getBytesLeft();
    // iFile seeks by signed 32-bit steps, so an offset past 2 GiB takes more than one.
    bool seekTo(uint32_t offset);
    void readNames(uint32_t count);
    void readTable(uint32_t count);
    Debug::Exception error(const char* key) const;

    std::unique_ptr<iFile> m_file;
    RBS::String m_name;
    uint8_t m_mask[kPackMaskSize];
    std::vector<RBS::String> m_names;
    std::map<RBS::String, sPackEntry> m_entries;
    cMutex m_mutex;
};
