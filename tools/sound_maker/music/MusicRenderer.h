#pragma once

#include "tools/sound_maker/music/Score.h"

#include <string>
#include <vector>

// Plays a score through a SoundFont synthesizer into stereo samples (Loudness.h masters them).
namespace music {

// Stereo, the channels interleaved, -1 to 1: the notes and then the last ones' decay down to silence.
// Throws std::runtime_error when the SoundFont cannot be loaded.
std::vector<float> renderScore(const sScore& score, const std::string& soundFont, int sampleRate);

} // namespace music
