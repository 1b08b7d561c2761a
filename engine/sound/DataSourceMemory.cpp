/*
 * Fills one buffer at construction, from a file or from given bytes, and answers each read by
 * copying out of it.
 */
#include "engine/sound/DataSourceMemory.h"

#include "engine/files/ReadWholeFile.h"

#include <algorithm>
#include <cstring>

DataSourceMemory::DataSourceMemory(const RBS::String& fileName) : m_size(readWholeFile(fileName, m_bytes)) {}

DataSourceMemory::DataSourceMemory(const void* bytes, uint32_t size) : m_bytes(size), m_size(size)
{
    if (size)
        std::memcpy(m_bytes.getData(), bytes, size);
}

uint32_t DataSourceMemory::readAt(void* buffer, uint32_t count, uint32_t offset)
{
    if (offset >= m_size)
        return 0;
    // At size 100, offset 90 and count 20 give 10 bytes; the check above keeps the subtraction
    // from wrapping.
    const uint32_t copied = std::min(count, m_size - offset);
    std::memcpy(buffer, m_bytes.getData() + offset, copied);
    return copied;
}
