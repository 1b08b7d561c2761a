/*
 * Builds two short win jingles in memory as complete WAV files, each paired with its file name, by
 * joining equal-length tones.
 */
#include "tools/sound_maker/LevelSounds.h"

#include "tools/sound_maker/SoundSynth.h"

namespace synth {

namespace {

// These three feed both the samples and the fmt chunk, so the header matches the data.
constexpr uint32_t kSampleRate = 22050;
constexpr uint32_t kChannels = 2;
constexpr uint32_t kBits = 16;

// The notes one after the other, each of the same length, in one WAV file.
std::string makeJingle(const std::vector<float>& frequencies, float noteSeconds, float amplitude)
{
    std::string pcm;
    for (float frequency : frequencies)
    {
        // The cast drops the fraction: 0.25 s at 22050 Hz is 5512.5, so 5512 per note.
        sTone note = tone(kChannels, kSampleRate, kBits, uint32_t(noteSeconds * float(kSampleRate)));
        note.frequency = frequency;
        note.amplitude = amplitude;
        pcm += makePcm(note);
    }
    // Wrapped once after the loop, so all notes share one header and data chunk.
    return makeRiff({makeChunk("fmt ", makeFormatPayload(kChannels, kSampleRate, kBits)), makeChunk("data", pcm)});
}

} // namespace

std::vector<std::pair<std::string, std::string>> makeLevelSounds()
{
    return {
        {"sounds/level_win.wav", makeJingle({392.0f, 523.0f, 659.0f}, 0.25f, 0.5f)},
        {"sounds/level_win_medal.wav", makeJingle({523.0f, 659.0f, 784.0f, 1047.0f}, 0.25f, 0.6f)},
    };
}

} // namespace synth
