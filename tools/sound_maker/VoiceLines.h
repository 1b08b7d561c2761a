#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// The characters' voice lines written as text (voices/lines.voices; docs/sounds.md describes the
// rows): the voices, and each line as the syllables a voice says and the sounds around it.
namespace synth {

// A mistake in a lines file: "<file>:<line>: <what is wrong>".
class cVoiceLinesError : public std::runtime_error
{
public:
    cVoiceLinesError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), m_line(line)
    {}
    int line() const { return m_line; }

private:
    int m_line;
};

// A character's voice.
struct sVoice
{
    // Hz.
    float pitch = 0.0f;
    // The formants' frequencies times this: below 1 a bigger throat.
    float formantScale = 1.0f;
    // Breath in the voice, 0 to 1.
    float breath = 0.0f;
    // Random change of the pitch each period, a fraction of it.
    float jitter = 0.0f;
    float vibratoRate = 0.0f;
    // A fraction of the pitch.
    float vibratoDepth = 0.0f;
    // Each period's strength and length drawn at random, 0 to 1: a rough, growling voice.
    float growl = 0.0f;
    // The formants' bandwidths times this: above 1 a duller, nasal voice.
    float bandwidth = 1.0f;
    // How fast the glottis shuts, a fraction of the period: short a pressed, bright voice.
    float closing = 0.16f;
    // The highs lifted by the slope of the sound, 0 to 1: a voice that shouts or rasps.
    float brightness = 0.0f;
};

// A syllable: its onset, '\0' none, '-' tied to the syllable before (no new attack), or one of
// h s S (sh) f z k t p b d g m n r l; its vowel, a e i o u @ (neutral), m n l (hummed), ' ' only the
// onset, an upper-case vowel whispered; its length, seconds; its pitch at the start and end, times the
// voice's pitch; its level, 0 to 1.
struct sSyllable
{
    char onset = '\0';
    char vowel = ' ';
    float seconds = 0.0f;
    float pitchFrom = 1.0f;
    float pitchTo = 1.0f;
    float level = 1.0f;
};

// A sound made with a line, from `at` seconds: a blow on timber (amount its level), sparks of magic
// (amount how many) or air rushing away (amount its length, seconds).
struct sAroundSound
{
    enum class eKind
    {
        Blow,
        Sparkles,
        Rush
    };
    eKind kind = eKind::Blow;
    float at = 0.0f;
    float amount = 0.0f;
};

struct sVoiceLine
{
    // The file under the data folder: sounds/<name>.wav.
    std::string file;
    sVoice voice;
    std::vector<sSyllable> syllables;
    std::vector<sAroundSound> around;
    // Seeds the line's randomness: its place among the lines, so a line renders alike every time.
    uint32_t seed = 0;
};

// The lines of the text; `file` names it in the errors. Throws cVoiceLinesError.
std::vector<sVoiceLine> readVoiceLines(std::istream& text, const std::string& file);
// The lines of the file. Throws cVoiceLinesError (also when it cannot be read).
std::vector<sVoiceLine> readVoiceLinesFile(const std::filesystem::path& path);

} // namespace synth
