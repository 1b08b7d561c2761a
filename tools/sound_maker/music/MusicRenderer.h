#pragma once

#include "tools/sound_maker/music/Score.h"

#include <string>
#include <vector>

// Plays a score through a SoundFont synthesizer into stereo samples (Loudness.h masters them).
namespace music {

// Stereo, the channels interleaved, -1 to 1: the notes and then the last ones' decay down to silence.
// Throws std::runtime_error when the SoundFont cannot be loaded.
std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate);

// Cuts a rendered track 0.2 s after the last 100 ms within 42 dB of its body's level (the median of
// the windows within 30 dB of the loudest), so that it ends soon after its release has faded.
void endAfterRelease(std::vector<float>& samples, int sampleRate);
constexpr double kReleaseWindowSeconds = 0.1;
constexpr double kSoundingDb = 30.0;
constexpr double kReleasedDb = 42.0;
constexpr double kAfterReleaseSeconds = 0.2;

} // namespace music
