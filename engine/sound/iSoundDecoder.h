#pragma once

#include "engine/sound/SoundFormat.h"

#include <cstdint>

// Turns a sound file into PCM: 8-bit unsigned or 16-bit signed little-endian samples, channels
// interleaved. A decoder owns the cursor it reads through.
class iSoundDecoder
{
public:
    virtual ~iSoundDecoder() = default;
    // The format of the whole sound; all zeros when the file cannot be described.
    virtual sSoundFormat open() = 0;
    // Up to count bytes of PCM; 0 at the end.
    virtual uint32_t read(void* buffer, uint32_t count) = 0;
};
