#pragma once

#include "engine/sound/DataCursor.h"
#include "engine/sound/DataSourceMemory.h"
#include "engine/sound/iSoundDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace fuzz {

// A cursor over a copy of the bytes, owning its memory source.
inline sDataCursor* cursorOver(const uint8_t* data, size_t size)
{
    return new sDataCursor(new DataSourceMemory(data, uint32_t(size)), true);
}

// Decodes to the end in pieces of an uneven size and returns the bytes decoded. An empty format
// yields nothing, and a decoder never says it wrote more than the piece it was given (ASan sees a
// write past it).
inline uint64_t decodeToTheEnd(iSoundDecoder& decoder)
{
    const sSoundFormat format = decoder.open();
    std::vector<uint8_t> piece(4093);
    uint64_t total = 0;
    while (const uint32_t got = decoder.read(piece.data(), uint32_t(piece.size())))
    {
        if (got > piece.size() || format.isEmpty())
            std::abort();
        total += got;
    }
    return total;
}

} // namespace fuzz
