/*
 * Keeps a byte position over a data source, so that a decoder can read and seek as in a file while
 * the source itself needs no position.
 */
#include "engine/sound/DataCursor.h"

#include <algorithm>

sDataCursor::~sDataCursor()
{
    if (ownsSource)
        delete dataSource;
}

uint32_t sDataCursor::read(void* buffer, uint32_t count)
{
    const uint32_t size = dataSource->getSize();
    if (count == 0 || position >= size)
        return 0;
    const uint32_t got = dataSource->readAt(buffer, std::min(count, size - position), position);
    position += got;
    return got;
}

uint32_t sDataCursor::seek(int64_t offset, int origin)
{
    const int64_t size = dataSource->getSize();
    int64_t target = offset;
    if (origin == 1)
        target = int64_t(position) + offset;
    else if (origin == 2)
        target = size - offset;
    // Clamped in 64 bits before narrowing: from position 10, origin 1 with offset -30 gives -20,
    // which becomes 0 instead of wrapping.
    position = uint32_t(std::clamp<int64_t>(target, 0, size));
    return position;
}
