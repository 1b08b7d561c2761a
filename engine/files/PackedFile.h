#pragma once

#include "engine/base/iFile.h"
#include "engine/files/PackArchive.h"

// A read-only iFile over one entry of a pack archive, with a position of its own. It must not
// outlive its archive; several packed files of one archive may be read by different threads.
class cPackedFile : public iFile
{
public:
    // Throws "error_pack_no_file" when the archive has no entry of the name.
    cPackedFile(const RBS::String& name, cPackArchive& archive);

    uint32_t getSize() override { return m_entry.size; }
    // Origin 0 from the beginning, 1 from the position, 2 from the end; the result is kept
    // between 0 and the size. Another origin leaves the position.
    uint32_t seek(int32_t offset, int origin) override;
    uint32_t tell() override { return m_position; }
    bool isEof() override { return m_position == m_entry.size; }
    // A u32 byte count, then the UTF-8 bytes, clipped at the entry's end; returns the bytes
    // consumed (fewer than 4 when the count itself is cut).
    uint32_t readString(RBS::String& out) override;
    // Reads up to count bytes from the position, unmasked; "error_pack_read_error" when the pack
    // file gives fewer bytes than the entry holds.
    uint32_t read(void* buffer, uint32_t count) override;
    // The writing operations and getChecksum throw "error_unsupported_function".
    uint32_t writeString(const RBS::String& text) override;
    uint32_t write(const void* buffer, uint32_t count) override;
    bool flush() override;
    bool truncate() override;
    uint32_t getChecksum() override;

private:
    cPackArchive* m_archive;
    sPackEntry m_entry;
    uint32_t m_position = 0;
};
