#pragma once

#include "tools/sound_maker/VoiceLines.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The characters' voice lines of config/audio/sounds.ini (written in voices/lines.voices, read by
// VoiceLines.h): gibberish and wordless calls of a formant synthesizer, a pitch and manner a
// character, several takes of a line a character says often.
namespace synth {

constexpr uint32_t kVoiceSampleRate = 44100;
// The loudness of every line, LUFS (integrated, or while sounding for the short ones), and the
// highest true peak, dBTP.
constexpr double kVoiceLoudness = -16.0;
constexpr double kVoiceCeiling = -1.5;

// A line's mono samples, -1 to 1, leveled, from and to silence.
std::vector<float> makeVoiceSamples(const sVoiceLine& line);
// Every line as (file name under the data folder, WAV bytes).
std::vector<std::pair<std::string, std::string>> makeVoiceSounds(const std::vector<sVoiceLine>& lines);

} // namespace synth
