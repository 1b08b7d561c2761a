#pragma once

#include "tools/sound_maker/music/Score.h"

#include <string>
#include <vector>

// Plays a score through a SoundFont synthesizer into stereo samples, and brings them to the music's
// loudness.
namespace music {

// Stereo, the channels interleaved, -1 to 1: the notes and then the last ones' decay down to silence.
// Throws std::runtime_error when the SoundFont cannot be loaded.
std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate);

struct sLoudness
{
    // EBU R128 integrated loudness, LUFS.
    double integrated = 0.0;
    // The larger channel's true peak, dBTP.
    double truePeak = 0.0;
};

sLoudness measureLoudness(const std::vector<float>& stereo, int sampleRate);

// Scales the samples to the integrated loudness; where a peak would then pass the ceiling, a limiter
// turns it down smoothly. Returns the loudness reached.
sLoudness normalizeLoudness(std::vector<float>& stereo, int sampleRate, double targetLufs, double ceilingDbtp);

// Ramps the first and the last `seconds` linearly from and to silence.
void rampEnds(std::vector<float>& stereo, int sampleRate, double seconds);

} // namespace music
