#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The ambient loops of config/audio/ambient.ini, one a region of the campaigns, each a scene of
// synthesized layers that loops without a seam, its single calls scattered unevenly over it: the meadow's breeze and songbirds, the forest's
// rustling leaves, owl and woodpecker, the borderland's gusts, crickets and hawk, the river's current
// and bubbles, the winter's howling wind and ice, the harbour's waves and gulls; the extra campaign's
// fens' reeds, frogs and bittern and its highlands' high wind, eagle and scree.
namespace synth {

constexpr uint32_t kAmbientChannels = 2;
constexpr uint32_t kAmbientSampleRate = 22050;
constexpr uint32_t kAmbientFrames = 48 * kAmbientSampleRate;
// Every loop's integrated loudness, LUFS, and its highest true peak, dBTP.
constexpr double kAmbientLoudness = -20.0;
constexpr double kAmbientCeiling = -2.0;

// The loops' files under the data folder: ambient/meadow.ogg, forest, borderland, river, winter,
// harbour, fen and highland.
const std::vector<std::string>& ambientLoopNames();
// A loop's samples (one of ambientLoopNames), the channels interleaved, -1 to 1, kAmbientFrames
// long; its last frame runs on into its first. An unknown name throws std::invalid_argument.
std::vector<float> makeAmbientSamples(const std::string& name);
// Every loop as (file name under the data folder, Ogg Vorbis bytes).
std::vector<std::pair<std::string, std::string>> makeAmbientLoops();

} // namespace synth
