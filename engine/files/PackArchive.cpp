/*
 * Opens a pack by checking its header, unmasking its names and reading its entry table, which
 * leaves a map in memory from normalized name to offset and size. The constructor reads strictly
 * forward, so the order of header, names and table follows the file layout. After that, lookups
 * touch only memory and file reads go through readAt. Bytes from readAt are still masked: the
 * caller passes them to applyMask with their position inside the entry.
 */
#include "engine/files/PackArchive.h"

#include "engine/base/Format.h"
#include "engine/base/LittleEndian.h"
#include "engine/base/Path.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr uint32_t kHeaderSize = 12;
constexpr uint32_t kRecordSize = 12;
// The fewest bytes an entry takes: its name's length and its table record.
constexpr uint32_t kMinEntrySize = 4 + kRecordSize;

bool isSeparator(uint32_t unit) { return unit == '/' || unit == '\\'; }

// True for a name that stays inside the pack's folder and cannot pass for a root's file.
bool isAcceptedName(const RBS::String& name)
{
    const uint32_t length = name.length();
    if (length == 0 || isSeparator(name[0]))
        return false;
    uint32_t segmentStart = 0;
    // The loop runs one step past the last character so that the final segment is tested too:
    // "a/.." is refused at i = 4, with the segment starting at 2. A longer segment such as "..."
    // passes.
    for (uint32_t i = 0; i <= length; ++i)
    {
        if (i < length && (name[i] == ':' || name[i] == 0))
            return false;
        if (i == length || isSeparator(name[i]))
        {
            if (i - segmentStart == 2 && name[segmentStart] == '.' && name[segmentStart + 1] == '.')
                return false;
            segmentStart = i + 1;
        }
    }
    return true;
}

} // namespace

cPackArchive::cPackArchive(std::unique_ptr<iFile> packFile, const RBS::String& packName)
    : m_file(std::move(packFile)), m_name(packName)
{
    if (!hasPackKey())
        throw error("error_pack_no_key");
    std::memcpy(m_mask, getPackMask(), kPackMaskSize);
    uint8_t header[kHeaderSize];
    readExact(header, kHeaderSize);
    if (readLittleEndian32(header) != kMagic)
        throw error("error_pack_bad_format");
    // An entry needs at least 16 bytes, so a 60-byte file, with 48 left after the header, can
    // declare at most 3 entries.
    const uint32_t count = readLittleEndian32(header + 4);
    // A count the rest of the file cannot hold is a cut pack, found before anything is reserved.
    if (count > getBytesLeft() / kMinEntrySize)
        throw error("error_pack_read_error");
    readNames(count);
    readTable(count);
}

// Reads the directory from the current position and leaves the file at the start of the table. The
// names keep directory order because readTable pairs them with records by index.
void cPackArchive::readNames(uint32_t count)
{
    const RBS::String folder = getPathFolder(m_name);
    const RBS::String prefix = folder.isEmpty() ? folder : folder + "/";
    m_names.reserve(count);
    uint8_t bytes[kMaxNameLength];
    std::u16string units;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t lengthBytes[4];
        readExact(lengthBytes, 4);
        const uint32_t length = readLittleEndian32(lengthBytes);
        // This bound also protects the fixed buffer that the next read fills.
        if (length > kMaxNameLength)
            throw error("error_pack_bad_format");
        readExact(bytes, length);
        // The mask starts again at byte 0 for each name.
        applyMask(bytes, 0, length);
        units.clear();
        // Two bytes make one unit, low byte first: 41 00 42 becomes "A" and then "B", whose
        // missing high byte counts as zero.
        for (uint32_t j = 0; j < length; j += 2)
            units += char16_t(bytes[j] | (j + 1 < length ? bytes[j + 1] << 8 : 0));
        const RBS::String name(units);
        if (!isAcceptedName(name))
            throw error("error_pack_bad_format");
        m_names.push_back(normalizePath(prefix + name));
    }
}

// Needs m_names filled first. The constructor's check of count keeps the table buffer within what
// the file could hold.
void cPackArchive::readTable(uint32_t count)
{
    const uint64_t packSize = m_file->getSize();
    std::vector<uint8_t> table(size_t(count) * kRecordSize);
    readExact(table.data(), uint32_t(table.size()));
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* record = table.data() + size_t(i) * kRecordSize;
        const sPackEntry entry{readLittleEndian32(record), readLittleEndian32(record + 4),
                               readLittleEndian32(record + 8)};
        // Readers size their buffers by the entry: no entry may be larger than the pack. One that
        // lies past the end fails when it is read.
        if (entry.size > packSize)
            throw error("error_pack_read_error");
        m_entries.insert_or_assign(m_names[i], entry);
    }
}

const sPackEntry& cPackArchive::findEntry(const RBS::String& name) const
{
    const RBS::String key = normalizePath(name);
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        throw Debug::Exception(getLocalizedText("error_pack_no_file").replace("#pack#", m_name).replace("#file#", key));
    return found->second;
}

void cPackArchive::readAt(void* buffer, uint64_t offset, uint32_t count)
{
    // The seek and the read share the file's single position, so one lock must cover both;
    // otherwise another thread's seek could come between them.
    const cScopedLock lock(m_mutex);
    // The offset arrives as a 64-bit sum of entry offset and position, so a value too large for
    // the file's 32-bit positions is refused here instead of wrapping.
    if (offset > std::numeric_limits<uint32_t>::max() || !seekTo(uint32_t(offset)))
        throw error("error_pack_read_error");
    readExact(buffer, count);
}

// XOR is its own inverse, so the same call masks and unmasks. It takes no lock because it only
// reads m_mask, which is filled in the constructor.
void cPackArchive::applyMask(void* bytes, uint32_t position, uint32_t count) const
{
    uint8_t* data = static_cast<uint8_t*>(bytes);
    // The AND acts as a remainder because the mask size is a power of two: position 18 uses mask
    // byte 2.
    for (uint32_t i = 0; i < count; ++i)
        data[i] ^= m_mask[(position + i) & (kPackMaskSize - 1)];
}

void cPackArchive::readExact(void* buffer, uint32_t count)
{
    // An empty pack's table has no buffer at all to hand over.
    if (count != 0 && m_file->read(buffer, count) != count)
        throw error("error_pack_read_error");
}

uint32_t cPackArchive::getBytesLeft()
{
    const uint32_t size = m_file->getSize();
    const uint32_t position = m_file->tell();
    return position < size ? size - position : 0;
}

bool cPackArchive::seekTo(uint32_t offset)
{
    constexpr uint32_t kLongestStep = uint32_t(std::numeric_limits<int32_t>::max());
    uint32_t position = 0;
    int origin = 0;
    // The first step counts from the beginning and the later ones from the position reached.
    // Offset 3000000000 takes a step of 2147483647 and then one of 852516353. The body runs once
    // even for offset 0, which still has to rewind the file.
    do
    {
        const uint32_t step = std::min(offset - position, kLongestStep);
        if (m_file->seek(int32_t(step), origin) != position + step)
            return false;
        position += step;
        origin = 1;
    } while (position < offset);
    return true;
}

Debug::Exception cPackArchive::error(const char* key) const
{
    return Debug::Exception(getLocalizedText(key).replace("#pack#", m_name));
}
