#pragma once

#include "engine/base/String.h"
#include "engine/files/ByteBuffer.h"
#include "engine/sound/iDataSource.h"

#include <cstdint>

// A sound file held whole in memory; read-only after construction, so any thread may read it.
class DataSourceMemory : public iDataSource
{
public:
    // Reads the file whole through the file manager (its exception passes on for a missing file).
    explicit DataSourceMemory(const RBS::String& fileName);
    // A copy of bytes already in memory.
    DataSourceMemory(const void* bytes, uint32_t size);

    uint32_t readAt(void* buffer, uint32_t count, uint32_t offset) override;
    uint32_t getSize() override { return m_size; }
    bool isInMemory() override { return true; }

private:
    cByteBuffer m_bytes;
    uint32_t m_size = 0;
};
