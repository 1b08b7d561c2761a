#pragma once

#include "engine/sound/iDataSource.h"

#include <cstdint>

// A read position over a data source: what a decoder reads through. An owning cursor deletes its
// data source; otherwise the source is shared and the sound manager releases it.
struct sDataCursor
{
    sDataCursor(iDataSource* source, bool owns) : dataSource(source), ownsSource(owns) {}
    ~sDataCursor();
    sDataCursor(const sDataCursor&) = delete;
    sDataCursor& operator=(const sDataCursor&) = delete;

    // Reads up to count bytes at the position and moves past them; returns the bytes read.
    uint32_t read(void* buffer, uint32_t count);
    // origin 0 from the beginning, 1 from the position, 2 back from the end; the position stays
    // within 0 and the size. Returns the new position.
    uint32_t seek(int64_t offset, int origin);
    uint32_t tell() const { return position; }

    iDataSource* dataSource;
    uint32_t position = 0;
    bool ownsSource;
};
