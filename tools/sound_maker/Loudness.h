#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Loudness after ITU-R BS.1770 (libebur128): what the sound maker levels its sounds by.
namespace synth {

struct sLoudness
{
    // LUFS: integrated, or for a sound shorter than a gating block (0.4 s) its loudness while it
    // sounds (its K-weighted mean power over its length).
    double lufs = 0.0;
    // dBTP, the loudest channel's.
    double truePeak = 0.0;
};

// The samples' loudness, the channels interleaved, -1 to 1.
sLoudness measureLoudness(const std::vector<float>& samples, uint32_t channels, uint32_t sampleRate);

// The loudness of an Ogg Vorbis file's decoded samples: a lossy encoding of noise comes out a little
// louder than it went in. A file that does not decode throws std::runtime_error.
sLoudness measureOggLoudness(const std::string& bytes);

// Scales the samples to `lufs`, or lower where that would put their true peak above `ceiling` dBTP.
void levelLoudness(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double lufs, double ceiling);

} // namespace synth
