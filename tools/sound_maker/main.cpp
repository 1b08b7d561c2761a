// Writes the sounds of the data folder into the folder given.

#include "tools/sound_maker/SoundSynth.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: sound_maker <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    synth::sTone click;
    click.sampleRate = 22050;
    click.frames = 22050 / 4;
    click.frequency = 880.0f;
    synth::sTone ambient;
    ambient.channels = 2;
    ambient.sampleRate = 44100;
    ambient.frames = 44100 * 5;
    ambient.frequency = 220.0f;
    ambient.amplitude = 0.3f;
    const bool written = writeFile(folder + "/click.wav", synth::makeWav(click)) &&
                         writeFile(folder + "/tone.ogg", synth::makeOgg(ambient));
    if (!written)
        std::fprintf(stderr, "sound_maker: cannot write into %s\n", folder.c_str());
    return written ? 0 : 1;
}
