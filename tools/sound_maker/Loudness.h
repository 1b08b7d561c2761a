#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The mastering every made sound goes through: its loudness after ITU-R BS.1770 (libebur128), its
// level set under a true-peak ceiling, and its ends ramped from and to silence.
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

// Scales the samples to `lufs`; where a peak would then pass `ceiling` dBTP, a look-ahead limiter
// turns it down smoothly, and what it cannot take a lower level does. Returns the loudness reached.
sLoudness levelLoudness(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double lufs,
                        double ceiling);

// Ramps the first and last `milliseconds` from and to silence (a half cosine), at most half the sound
// each.
void rampEdges(std::vector<float>& samples, uint32_t channels, uint32_t sampleRate, double milliseconds);

} // namespace synth
