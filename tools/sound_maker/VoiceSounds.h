#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The characters' voice lines of config/audio/sounds.ini: gibberish and wordless calls of a
// formant synthesizer, a pitch and manner a character (the thief's sly snicker and yelp, the
// destroyer's growls, the traders' haggling, the warriors' shouts, the wizard's chant, the
// cyclops's grunts and snores), several takes of a line a character says often.
namespace synth {

constexpr uint32_t kVoiceSampleRate = 22050;
// The loudness of every line, LUFS (integrated, or while sounding for the short ones), and the
// highest true peak, dBTP.
constexpr double kVoiceLoudness = -16.0;
constexpr double kVoiceCeiling = -1.5;

// The lines' files under the data folder: sounds/thief_threaten_1.wav and so on.
const std::vector<std::string>& voiceSoundNames();
// A line's mono samples (one of voiceSoundNames), -1 to 1, leveled, from and to silence. An unknown
// name throws std::invalid_argument.
std::vector<float> makeVoiceSamples(const std::string& name);
// Every line as (file name under the data folder, WAV bytes).
std::vector<std::pair<std::string, std::string>> makeVoiceSounds();

} // namespace synth
