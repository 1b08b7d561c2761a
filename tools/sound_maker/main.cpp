// Writes the sounds of the data folder into the folder given: the effects and voice lines of
// config/audio/sounds.ini under sounds/, the music tracks of config/audio/music.ini under music/
// and the ambient loops of config/audio/ambient.ini under ambient/.

#include "tools/sound_maker/AmbientSounds.h"
#include "tools/sound_maker/LevelSounds.h"
#include "tools/sound_maker/SoundSynth.h"
#include "tools/sound_maker/VoiceSounds.h"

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

// Effects are short WAV files (cached in memory when played); tracks are Ogg Vorbis streams, as are
// the ambient loops (AmbientSounds.h).
const sSoundFile kSounds[] = {
    {"sounds/click.wav", 1, 22050, 0.08f, 1320.0f, 0.5f},
    {"sounds/cheat.wav", 1, 22050, 0.6f, 660.0f, 0.5f},
    {"sounds/fanfare.wav", 2, 22050, 1.5f, 523.0f, 0.6f},
    {"sounds/trophy_appear.wav", 1, 22050, 0.8f, 1047.0f, 0.5f},
    {"sounds/chop_1.wav", 1, 22050, 0.2f, 180.0f, 0.7f},
    {"sounds/chop_2.wav", 1, 22050, 0.2f, 210.0f, 0.7f},
    {"sounds/task_accepted.wav", 1, 22050, 0.15f, 880.0f, 0.5f},
    {"sounds/fight_accepted.wav", 1, 22050, 0.2f, 440.0f, 0.6f},
    {"sounds/task_declined.wav", 1, 22050, 0.25f, 220.0f, 0.5f},
    {"sounds/goal_complete.wav", 1, 22050, 0.5f, 784.0f, 0.6f},
    {"sounds/medal_warning.wav", 1, 22050, 0.1f, 1175.0f, 0.5f},
    {"sounds/medal_drop.wav", 1, 22050, 0.4f, 147.0f, 0.6f},
    {"sounds/saw.wav", 1, 22050, 0.45f, 320.0f, 0.5f},
    {"sounds/ship_bell.wav", 1, 22050, 0.7f, 988.0f, 0.5f},
    {"sounds/enemy_appear.wav", 1, 22050, 0.6f, 196.0f, 0.6f},
    {"sounds/artifact_taken.wav", 1, 22050, 0.35f, 1047.0f, 0.5f},
    {"sounds/charger_charged.wav", 1, 22050, 0.5f, 659.0f, 0.5f},
    {"sounds/charger_collected.wav", 1, 22050, 0.4f, 1319.0f, 0.5f},
    {"sounds/coins.wav", 1, 22050, 0.2f, 2093.0f, 0.4f},
    {"sounds/cyclops_stomp.wav", 1, 22050, 0.25f, 55.0f, 0.8f},
    {"sounds/quake.wav", 1, 22050, 1.5f, 41.0f, 0.8f},
    {"music/menu_1.ogg", 2, 22050, 12.0f, 262.0f, 0.4f},
    {"music/cutscene_1.ogg", 2, 22050, 10.0f, 196.0f, 0.4f},
    {"music/game_1.ogg", 2, 22050, 12.0f, 330.0f, 0.4f},
    {"music/game_2.ogg", 2, 22050, 12.0f, 294.0f, 0.4f},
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
    return std::string(sound.name).ends_with(".ogg") ? synth::makeOgg(tone) : synth::makeWav(tone);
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
    auto made = synth::makeLevelSounds();
    for (auto& line : synth::makeVoiceSounds())
        made.push_back(std::move(line));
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
