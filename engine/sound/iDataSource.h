#pragma once

#include <cstdint>

// Random access to the bytes of one sound file.
class iDataSource
{
public:
    virtual ~iDataSource() = default;
    // Copies up to count bytes from the offset; returns how many it copied (0 past the end).
    virtual uint32_t readAt(void* buffer, uint32_t count, uint32_t offset) = 0;
    virtual uint32_t getSize() = 0;
    virtual bool isInMemory() = 0;
};
