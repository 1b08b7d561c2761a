// Writes the sounds of the data folder into the folder given: the effects and voice lines (read from
// the lines file given, voices/lines.voices) of config/audio/sounds.ini under sounds/ and the ambient loops of config/audio/ambient.ini under
// ambient/ (music_maker renders the music tracks).

#include "tools/sound_maker/AmbientSounds.h"
#include "tools/sound_maker/EffectSounds.h"
#include "tools/sound_maker/VoiceSounds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: sound_maker <data folder> <voice lines file>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::vector<synth::sVoiceLine> lines;
    try
    {
        lines = synth::readVoiceLinesFile(argv[2]);
    }
    catch (const synth::cVoiceLinesError& error)
    {
        std::fprintf(stderr, "sound_maker: %s\n", error.what());
        return 1;
    }
    auto made = synth::makeEffectSounds();
    for (auto& line : synth::makeVoiceSounds(lines))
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
