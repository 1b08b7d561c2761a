#pragma once

#include "engine/base/String.h"

#include <cstdint>

enum eFileMode
{
    FILE_MODE_READ = 0,
    FILE_MODE_WRITE = 1,
    FILE_MODE_APPEND = 2,
};

// An open file, real or packed, owned by whoever opened it; deleting it closes it.
// Positions and sizes are 32-bit byte counts.
class iFile
{
public:
    virtual ~iFile() = default;
    virtual uint32_t getSize() = 0;
    // origin 0 from the beginning, 1 from the current position, 2 from the end; returns the new position.
    virtual uint32_t seek(int32_t offset, int origin) = 0;
    virtual uint32_t tell() = 0;
    virtual bool isEof() = 0;
    // A u32 little-endian byte count, then that many UTF-8 bytes; returns the bytes consumed.
    virtual uint32_t readString(RBS::String& out) = 0;
    virtual uint32_t read(void* buffer, uint32_t count) = 0;
    virtual uint32_t writeString(const RBS::String& text) = 0;
    virtual uint32_t write(const void* buffer, uint32_t count) = 0;
    virtual bool flush() = 0;
    // Ends the file at the current position.
    virtual bool truncate() = 0;
    // XOR of the file's little-endian 32-bit words, the last one zero-padded; keeps the position.
    virtual uint32_t getChecksum() = 0;
};
