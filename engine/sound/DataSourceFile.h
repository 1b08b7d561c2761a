#pragma once

#include "engine/base/Mutex.h"
#include "engine/base/String.h"
#include "engine/base/iFile.h"
#include "engine/sound/iDataSource.h"

#include <memory>

// A sound file read on demand from the open file. Several streams on both threads may share it:
// each seek-and-read pair runs under its own mutex.
class DataSourceFile : public iDataSource
{
public:
    // Opens the file through the file manager (its exception passes on for a missing file).
    explicit DataSourceFile(const RBS::String& fileName);

    uint32_t readAt(void* buffer, uint32_t count, uint32_t offset) override;
    uint32_t getSize() override { return m_size; }
    bool isInMemory() override { return false; }

private:
    cMutex m_mutex;
    std::unique_ptr<iFile> m_file;
    uint32_t m_size = 0;
};
