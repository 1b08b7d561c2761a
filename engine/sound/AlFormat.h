#pragma once

#include "engine/sound/SoundFormat.h"

#include <AL/al.h>

// AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_STEREO8 or AL_FORMAT_STEREO16: one channel is mono,
// any other count stereo; two bytes per sample are 16-bit.
inline ALenum getAlFormat(const sSoundFormat& format)
{
    const bool wide = format.bytesPerSample == 2;
    if (format.channels == 1)
        return wide ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
    return wide ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
}
