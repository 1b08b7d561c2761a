// The shipped sounds over the game's music at the default volumes (config.ini's sound and music
// volumes, each sound's own volume in sounds.ini and the music ducked by its muffle volume): a voice
// line lifts the music's loud passages at least 3 LU between 1 and 4 kHz, an event or jingle at least
// 6 LU over the whole band. The bed is
// the 90th percentile of the game tracks' momentary loudness; a sound counts at its loudness while it
// sounds, where it stands nearest the listener.
#include "tests/common/TestPaths.h"
#include "tests/tools/DataIni.h"
#include "tools/sound_check/MixMeasures.h"
#include "tools/sound_check/SoundFiles.h"
#include "tools/sound_maker/VoiceLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using data_ini::readIni;
using data_ini::valueOf;

constexpr double kBandLowHz = 1000.0;
constexpr double kBandHighHz = 4000.0;
constexpr double kLoudPassage = 0.9;
constexpr double kVoiceLiftMin = 3.0;
constexpr double kEventLiftMin = 6.0;

soundcheck::sSamples read(const std::string& file)
{
    return soundcheck::readSound(std::string(test::kDataFolder) + "/" + file);
}

// A volume of config.ini's [Sound] as a gain.
double userGain(const char* key) { return std::stod(valueOf(readIni("config/config.ini"), "Sound", key)) / 100.0; }

// Each sound file's own volume and the music's while it plays (sounds.ini's volume and muffle_volume)
// as gains.
struct sGains
{
    double sound = 1.0;
    double music = 1.0;
};
std::map<std::string, sGains> fileGains()
{
    std::map<std::string, sGains> gains;
    for (const auto& [section, keys] : readIni("config/audio/sounds.ini"))
    {
        const auto volume = keys.find("volume");
        const auto muffle = keys.find("muffle_volume");
        const sGains gain{volume == keys.end() ? 1.0 : std::stod(volume->second) / 100.0,
                          muffle == keys.end() ? 1.0 : std::stod(muffle->second) / 100.0};
        for (const auto& [key, value] : keys)
            if (key.rfind("path", 0) == 0)
                gains[value] = gain;
    }
    return gains;
}

// The game music's loud passages at the music volume, LUFS, in the band and over all of it: each track
// is read once for both, in the suite's one process.
struct sMusicBeds
{
    double inBand = 0.0;
    double whole = 0.0;
};
const sMusicBeds& musicBeds()
{
    static const sMusicBeds beds = [] {
        std::vector<double> band;
        std::vector<double> all;
        const auto music = readIni("config/audio/music.ini");
        for (int track = 1; !valueOf(music, "GAME", "track_" + std::to_string(track)).empty(); ++track)
        {
            const soundcheck::sSamples sound = read(valueOf(music, "GAME", "track_" + std::to_string(track)));
            for (double value : soundcheck::wholeMomentaryLoudness(sound))
                all.push_back(value);
            for (double value :
                 soundcheck::wholeMomentaryLoudness(soundcheck::bandPassed(sound, kBandLowHz, kBandHighHz)))
                band.push_back(value);
        }
        EXPECT_FALSE(all.empty());
        const double volume = soundcheck::gainDb(userGain("music_volume"));
        return sMusicBeds{soundcheck::percentile(band, kLoudPassage) + volume,
                          soundcheck::percentile(all, kLoudPassage) + volume};
    }();
    return beds;
}
double musicBed(bool inBand) { return inBand ? musicBeds().inBand : musicBeds().whole; }

// How much the sound lifts the bed (LUFS at the music volume): the sound's loudness while it sounds
// at its volumes over the bed ducked by its muffle volume.
double lift(const std::string& file, const std::map<std::string, sGains>& gains, double bed, bool inBand)
{
    soundcheck::sSamples sound = read(file);
    if (inBand)
        sound = soundcheck::bandPassed(sound, kBandLowHz, kBandHighHz);
    const auto found = gains.find(file);
    EXPECT_NE(found, gains.end()) << file << " is no take of sounds.ini";
    const sGains gain = found == gains.end() ? sGains{} : found->second;
    const double played =
        soundcheck::loudness(sound) + soundcheck::gainDb(userGain("sound_volume")) + soundcheck::gainDb(gain.sound);
    const double ducked = bed + soundcheck::gainDb(gain.music);
    std::printf("%s: %.1f LUFS over the music's %.1f LUFS: lifts it %.1f LU\n", file.c_str(), played, ducked,
                soundcheck::liftOver(played, ducked));
    return soundcheck::liftOver(played, ducked);
}

TEST(MixLifts, VoicesRiseOverTheMusicInTheSpeechBand)
{
    const double bed = musicBed(true);
    const auto gains = fileGains();
    const auto lines =
        synth::readVoiceLinesFile(std::string(test::kSourceRoot) + "/tools/sound_maker/voices/lines.voices");
    ASSERT_FALSE(lines.empty());
    for (const synth::sVoiceLine& line : lines)
    {
        // A snore is the sleeping giant's breath under the scene, not a line to be followed.
        if (line.file.find("snore") != std::string::npos)
            continue;
        EXPECT_GE(lift(line.file, gains, bed, true), kVoiceLiftMin) << line.file;
    }
}

TEST(MixLifts, EventsAndJinglesRiseOverTheMusic)
{
    const double bed = musicBed(false);
    const auto gains = fileGains();
    const char* const files[] = {"sounds/cheer.wav", "sounds/quake.wav", "sounds/enemy_appear.wav",
                                 "sounds/goal_complete.wav", "sounds/medal_drop.wav", "sounds/skill.wav",
                                 "sounds/level_win.wav", "sounds/level_win_medal.wav"};
    std::vector<std::string> checked(std::begin(files), std::end(files));
    for (const auto& [file, gain] : gains)
        if (file.rfind("sounds/fanfare_", 0) == 0 || file.rfind("sounds/trophy_appear_", 0) == 0)
            checked.push_back(file);
    for (const std::string& file : checked)
        EXPECT_GE(lift(file, gains, bed, false), kEventLiftMin) << file;
}

TEST(MixLifts, TheLiftAddsPowersAndTheBandKeepsOnlyItsBand)
{
    EXPECT_NEAR(soundcheck::liftOver(-20.0, -20.0), 3.01, 0.01);
    EXPECT_NEAR(soundcheck::liftOver(-40.0, -20.0), 0.04, 0.01);
    EXPECT_NEAR(soundcheck::liftOver(-10.0, -20.0), 10.41, 0.01);
    // A 2 kHz tone passes the speech band, a 200 Hz and an 8 kHz one do not.
    const auto tone = [](double frequency) {
        soundcheck::sSamples sound{1, 44100, std::vector<float>(44100)};
        for (size_t index = 0; index < sound.samples.size(); ++index)
            sound.samples[index] = float(0.5 * std::sin(2.0 * M_PI * frequency * double(index) / 44100.0));
        return sound;
    };
    for (const auto& [frequency, lossMin, lossMax] :
         {std::tuple{2000.0, 0.0, 1.5}, std::tuple{200.0, 30.0, 200.0}, std::tuple{8000.0, 15.0, 200.0}})
    {
        SCOPED_TRACE(frequency);
        const soundcheck::sSamples sound = tone(frequency);
        const double loss =
            soundcheck::percentile(soundcheck::wholeMomentaryLoudness(sound), 0.5) -
            soundcheck::percentile(
                soundcheck::wholeMomentaryLoudness(soundcheck::bandPassed(sound, kBandLowHz, kBandHighHz)), 0.5);
        EXPECT_GE(loss, lossMin);
        EXPECT_LE(loss, lossMax);
    }
}

} // namespace
