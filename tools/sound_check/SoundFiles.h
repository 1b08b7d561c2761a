#pragma once

#include "tools/sound_check/SoundMeasures.h"

#include <filesystem>

namespace soundcheck {

// A WAV (".wav") or Ogg Vorbis (".ogg") file decoded by the game's own decoders. Throws
// std::runtime_error naming the file when it cannot be read, has another ending, or the decoder
// finds no usable format or no samples.
sSamples readSound(const std::filesystem::path& file);

} // namespace soundcheck
