// Renders one score into an Ogg Vorbis music track: music_maker <SoundFont> <score> <track.ogg>.
// The track sits at the music's loudness and ramps from and to silence at its ends.

#include "tools/sound_maker/Loudness.h"
#include "tools/sound_maker/SoundSynth.h"
#include "tools/sound_maker/music/MusicRenderer.h"
#include "tools/sound_maker/music/Score.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Turns the score text into notes first, so a mistake in the score is reported before any
// rendering starts. One stereo sample buffer then passes through levelling, the end cut and the
// edge ramps, and is encoded last. Failures below main travel as exceptions and end as one line on
// stderr with exit code 1; a wrong argument count gives 2.
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kChannels = 2;
constexpr double kLoudnessLufs = -20.0;
constexpr double kCeilingDbtp = -1.5;
constexpr double kRampMilliseconds = 10.0;

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // An empty file sets only the failbit of `text`, so it comes back as an empty string, not as
    // an error.
    text << in.rdbuf();
    return text.str();
}

// Through a file beside it, so that a failed run leaves no half-written track.
void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    const std::filesystem::path partial = path.string() + ".part";
    bool written = false;
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Flushing here brings out a late write error, such as a full disk, while the old track is
        // still in place.
        written = bool(out.flush());
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(partial, path, error);
    if (!written || error)
    {
        // The overload taking `error` does not throw, so the exception below is the one reported.
        std::filesystem::remove(partial, error);
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: music_maker <SoundFont> <score> <track.ogg>\n");
        return 2;
    }
    music::sScore score;
    try
    {
        score = music::parseScore(readFile(argv[2]));
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "music_maker: %s: %s\n", argv[2], error.what());
        return 1;
    }
    try
    {
        std::vector<float> samples = music::renderScore(score, argv[1], int(kSampleRate));
        const synth::sLoudness loudness =
            synth::levelLoudness(samples, kChannels, kSampleRate, kLoudnessLufs, kCeilingDbtp);
        music::endAfterRelease(samples, int(kSampleRate));
        // Last, so the ramps lie on the samples that are written: 10 ms is 441 frames.
        synth::rampEdges(samples, kChannels, kSampleRate, kRampMilliseconds);
        writeFile(argv[3], synth::makeOgg(kChannels, kSampleRate, samples));
        // The size counts both channels: 5,292,000 floats are 2,646,000 frames, or 60.0 s.
        std::printf("%s: \"%s\", %.1f s, %.1f LUFS, %.1f dBTP\n", argv[3], score.title.c_str(),
                    double(samples.size() / kChannels) / kSampleRate, loudness.lufs, loudness.truePeak);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "music_maker: %s: %s\n", argv[2], error.what());
        return 1;
    }
    return 0;
}
