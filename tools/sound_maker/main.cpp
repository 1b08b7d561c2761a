// Writes the sounds of the data folder into the folder given: the effects of
// config/audio/sounds.ini under sounds/ and the ambient loops of config/audio/ambient.ini under
// ambient/ (music_maker renders the music tracks).

#include "tools/sound_maker/AmbientSounds.h"
#include "tools/sound_maker/EffectSounds.h"
#include "tools/sound_maker/SoundSynth.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

struct sSoundFile
{
    const char* name;
    uint32_t channels;
    uint32_t sampleRate;
    float seconds;
    float frequency;
    float amplitude;
};

// Effects are short WAV files (cached in memory when played); the ambient loops are Ogg Vorbis
// streams (AmbientSounds.h).
const sSoundFile kSounds[] = {
    {"sounds/thief_threaten.wav", 1, 22050, 0.3f, 740.0f, 0.4f},
    {"sounds/thief_stole.wav", 1, 22050, 0.25f, 1568.0f, 0.5f},
    {"sounds/thief_die.wav", 1, 22050, 0.4f, 392.0f, 0.5f},
    {"sounds/destroyer_threaten.wav", 1, 22050, 0.5f, 131.0f, 0.6f},
    {"sounds/destroyer_die.wav", 1, 22050, 0.6f, 110.0f, 0.6f},
    {"sounds/trader_haggle.wav", 1, 22050, 0.35f, 587.0f, 0.4f},
    {"sounds/wizard_conjure.wav", 1, 22050, 0.9f, 1397.0f, 0.5f},
    {"sounds/wizard_vanish.wav", 1, 22050, 0.6f, 1760.0f, 0.4f},
    {"sounds/cyclops_grunt.wav", 1, 22050, 0.4f, 87.0f, 0.7f},
    {"sounds/cyclops_snore.wav", 1, 22050, 0.8f, 65.0f, 0.5f},
};

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

std::string make(const sSoundFile& sound)
{
    synth::sTone tone;
    tone.channels = sound.channels;
    tone.sampleRate = sound.sampleRate;
    tone.frames = uint32_t(sound.seconds * float(sound.sampleRate));
    tone.frequency = sound.frequency;
    tone.amplitude = sound.amplitude;
    return synth::makeWav(tone);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sound_maker <data folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const sSoundFile& sound : kSounds)
    {
        if (!write(folder / sound.name, make(sound)))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s into %s\n", sound.name, argv[1]);
            return 1;
        }
    }
    auto made = synth::makeEffectSounds();
    for (auto& loop : synth::makeAmbientLoops())
        made.push_back(std::move(loop));
    for (const auto& [name, bytes] : made)
    {
        if (!write(folder / name, bytes))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s into %s\n", name.c_str(), argv[1]);
            return 1;
        }
    }
    return 0;
}
