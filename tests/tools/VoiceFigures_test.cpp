// The voice lines against a speech synthesizer saying the same words: espeak-ng's lines set the level
// of the power above 4 kHz, the changes between voiced and unvoiced sounds a second and the
// aperiodicity of the voiced sounds, and the shipped lines reach it. The measures themselves on
// sounds of known make; laughs broken into their syllables.
#include "tests/common/TestPaths.h"
#include "tests/tools/VoicePitch.h"
#include "tools/sound_check/SoundFiles.h"
#include "tools/sound_check/VoiceMeasures.h"
#include "tools/sound_maker/VoiceSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using soundcheck::sSamples;
using soundcheck::sVoiceFigures;

// The vowels' power from 2 to 5 kHz, and how periodic it is: espeak-ng's figure less what the
// measure moves by between voices of alike make.
constexpr double kFormantShareMin = 0.02;
constexpr double kFormantPeriodicityTolerance = 0.05;

// Each spoken line and what espeak-ng says for it (the snores are breath, not speech).
struct sSpoken
{
    const char* line;
    const char* words;
};
constexpr sSpoken kSpoken[] = {
    {"thief_threaten_1", "hee hee hee"},
    {"thief_threaten_2", "psst, hm?"},
    {"thief_threaten_3", "oo hoo"},
    {"thief_stole_1", "hee hee hee hee"},
    {"thief_stole_2", "ha hah!"},
    {"thief_die_1", "aiee!"},
    {"thief_die_2", "oof, oh"},
    {"destroyer_threaten_1", "raah!"},
    {"destroyer_threaten_2", "hoo rah!"},
    {"destroyer_threaten_3", "go mak!"},
    {"destroyer_hit_1", "uh"},
    {"destroyer_hit_2", "hah"},
    {"destroyer_hit_3", "oo"},
    {"destroyer_die_1", "oh aah uh"},
    {"trader_haggle_1", "ba ra mi ta"},
    {"trader_haggle_2", "no no no, ka la da"},
    {"trader_haggle_3", "mm, pe sha ti"},
    {"trader_haggle_4", "eh heh? tu ru mo"},
    {"trader_woman_haggle_1", "la li ma na"},
    {"trader_woman_haggle_2", "ha ha, ne ne, so la ti"},
    {"trader_woman_haggle_3", "ah, pe ri ta"},
    {"trader_woman_haggle_4", "hm hm, ku ri ma sa la"},
    {"warrior_shout_1", "hyah!"},
    {"warrior_shout_2", "aye!"},
    {"warrior_shout_3", "hey yah!"},
    {"wizard_conjure", "oh mm, ah za ree"},
    {"wizard_vanish", "hm hm"},
    {"cyclops_grunt_1", "mm huh"},
    {"cyclops_grunt_2", "uh huh"},
    {"cyclops_grunt_3", "ho rrm"},
};

const std::vector<synth::sVoiceLine>& shippedLines()
{
    static const std::vector<synth::sVoiceLine> lines =
        synth::readVoiceLinesFile(std::string(test::kSourceRoot) + "/tools/sound_maker/voices/lines.voices");
    return lines;
}

sSamples ourLine(const std::string& name)
{
    for (const synth::sVoiceLine& line : shippedLines())
        if (line.file == "sounds/" + name + ".wav")
            return {1, synth::kVoiceSampleRate, synth::makeVoiceSamples(line)};
    throw std::invalid_argument("no voice line " + name);
}

// espeak-ng's recording of the words (its default English voice, 22.05 kHz).
sSamples espeakLine(const std::string& words)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("voice_figures_" + std::to_string(::getpid()) + ".wav");
    const std::string command = "espeak-ng -w '" + file.string() + "' '" + words + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("'" + command + "' failed: espeak-ng is one of scripts/install-deps.sh's packages");
    sSamples sound = soundcheck::readSound(file);
    std::filesystem::remove(file);
    return sound;
}

std::string describe(const sVoiceFigures& figures)
{
    std::ostringstream text;
    text << "above 4 kHz " << figures.highShare * 100.0 << " %, " << figures.voicingChangesPerSecond
         << " voicing changes/s, aperiodicity " << figures.aperiodicity << " (" << figures.seconds << " s, "
         << figures.voicedSeconds << " s voiced), vowels " << figures.formantShare * 100.0
         << " % in 2-5 kHz, periodic there " << figures.formantPeriodicity;
    return text.str();
}

TEST(VoiceFigures, TheShippedLinesReachASpeechSynthesizersFiguresOnTheSameWords)
{
    std::vector<sVoiceFigures> ours;
    std::vector<sVoiceFigures> theirs;
    for (const sSpoken& spoken : kSpoken)
    {
        ours.push_back(soundcheck::voiceFigures(ourLine(spoken.line)));
        theirs.push_back(soundcheck::voiceFigures(espeakLine(spoken.words)));
        std::printf("%-22s ours: %s\n%-22s espeak-ng: %s\n", spoken.line, describe(ours.back()).c_str(), "",
                    describe(theirs.back()).c_str());
    }
    const sVoiceFigures our = soundcheck::combinedVoiceFigures(ours);
    const sVoiceFigures their = soundcheck::combinedVoiceFigures(theirs);
    SCOPED_TRACE("ours: " + describe(our) + "; espeak-ng: " + describe(their));
    std::printf("all lines ours: %s\nall lines espeak-ng: %s\n", describe(our).c_str(), describe(their).c_str());
    EXPECT_GE(our.highShare, their.highShare);
    EXPECT_GE(our.voicingChangesPerSecond, their.voicingChangesPerSecond);
    EXPECT_GE(our.aperiodicity, their.aperiodicity);
    // The vowels carry formants up to 5 kHz that ring with the voice, not breath hiss over a muffled buzz.
    EXPECT_GE(our.formantShare, kFormantShareMin);
    EXPECT_GE(our.formantPeriodicity, their.formantPeriodicity - kFormantPeriodicityTolerance);
}

std::vector<synth::sVoiceLine> readText(const std::string& text)
{
    std::istringstream in(text);
    return synth::readVoiceLines(in, "test.voices");
}

std::vector<float> spoken(const std::string& syllables)
{
    return synth::makeVoiceSamples(readText("voice v pitch=120\nline a v " + syllables + "\n").front());
}

// The root mean square of the samples from `from` to `to` seconds, dB.
double levelDb(const std::vector<float>& samples, double from, double to)
{
    const auto first = size_t(from * synth::kVoiceSampleRate);
    const auto last = std::min(samples.size(), size_t(to * synth::kVoiceSampleRate));
    double sum = 0.0;
    for (size_t index = first; index < last; ++index)
        sum += double(samples[index]) * samples[index];
    return 10.0 * std::log10(std::max(sum / double(last - first), 1e-20));
}

// The pitch of the 60 ms from `from` seconds, Hz: the shortest lag from 2 to 20 ms whose
// autocorrelation (under the formants: two low passes at 400 Hz) comes within 20% of the highest.
double pitchAt(const std::vector<float>& line, double from)
{
    const std::vector<float> samples = voice_pitch::underFormants(line, 400.0);
    const auto first = size_t(from * synth::kVoiceSampleRate);
    const auto length = size_t(0.06 * synth::kVoiceSampleRate);
    std::vector<double> products(voice_pitch::kLongestLag + 2);
    for (size_t lag = voice_pitch::kShortestLag; lag <= voice_pitch::kLongestLag + 1; ++lag)
        for (size_t index = first; index < first + length; ++index)
            products[lag] += double(samples[index]) * samples[index + lag];
    return voice_pitch::pitchOfLikeness(products);
}

TEST(VoiceFigures, LaughsAndPantsBreakTheirVoicingAtEverySyllable)
{
    // Each line and its syllables that each begin on an "h".
    const std::pair<const char*, int> laughs[] = {
        {"thief_threaten_1", 3}, {"thief_stole_1", 4}, {"thief_stole_2", 2}};
    for (const auto& [line, syllables] : laughs)
    {
        SCOPED_TRACE(line);
        EXPECT_GE(soundcheck::voiceFigures(ourLine(line)).voicingChanges, 2 * syllables - 1);
    }
}

TEST(VoiceFigures, AnHIsHeardBesideItsVowel)
{
    // "ha": 70 ms of breath, then the vowel; the breath within 20 dB of the vowel's loudest part.
    const std::vector<float> samples = spoken("ha:0.4");
    const double breath = levelDb(samples, 0.015, 0.06);
    const double vowel = levelDb(samples, 0.12, 0.2);
    EXPECT_GT(breath, vowel - 20.0) << "h " << breath << " dB, a " << vowel << " dB";
    EXPECT_LT(breath, vowel) << "h " << breath << " dB, a " << vowel << " dB";
}

TEST(VoiceFigures, ALineSinksInLoudnessAndPitchFromItsFirstSyllableToItsLast)
{
    // Three alike syllables: the last softer and lower than the first.
    const std::vector<float> samples = spoken("ba:0.3 ba:0.3 ba:0.3");
    const double firstLevel = levelDb(samples, 0.08, 0.15);
    const double lastLevel = levelDb(samples, 0.68, 0.75);
    EXPECT_LT(lastLevel, firstLevel - 1.5);
    const double firstPitch = pitchAt(samples, 0.1);
    const double lastPitch = pitchAt(samples, 0.72);
    EXPECT_LT(lastPitch, 0.95 * firstPitch) << firstPitch << " Hz to " << lastPitch << " Hz";
    EXPECT_GT(lastPitch, 0.8 * firstPitch) << firstPitch << " Hz to " << lastPitch << " Hz";
}

TEST(VoiceFigures, TheMeasuresTellAToneFromNoiseAndCountItsBreaks)
{
    // A 150 Hz tone of harmonics up to 3 kHz: three bursts of 0.1 s, 0.1 s apart, then noise, then
    // 0.3 s of steady tone.
    constexpr uint32_t rate = 44100;
    std::vector<float> samples(rate + rate / 10 * 3);
    uint32_t state = 1;
    for (size_t index = 0; index < samples.size(); ++index)
    {
        const double time = double(index) / rate;
        if (time < 0.5 || time >= 1.0)
        {
            if (time >= 1.0 || std::fmod(time, 0.2) < 0.1)
                for (int harmonic = 1; harmonic <= 20; ++harmonic)
                    samples[index] += float(0.05 * std::sin(2.0 * std::numbers::pi * 150.0 * harmonic * time) / harmonic);
        }
        else
        {
            state = state * 1664525u + 1013904223u;
            samples[index] = float(state >> 8) / float(1u << 24) * 0.2f - 0.1f;
        }
    }
    const sVoiceFigures figures = soundcheck::voiceFigures({1, rate, samples});
    // On, off, on, off, on, off (the noise), on.
    EXPECT_EQ(figures.voicingChanges, 6);
    EXPECT_NEAR(figures.voicedSeconds, 0.6, 0.06);
    // The bursts' edges are less alike than their steady middle.
    EXPECT_LT(figures.aperiodicity, 0.1);
    EXPECT_GT(figures.highShare, 0.3);
    const sVoiceFigures steady = soundcheck::voiceFigures({1, rate, {samples.begin() + rate, samples.end()}});
    EXPECT_EQ(steady.voicingChanges, 0);
    EXPECT_LT(steady.aperiodicity, 0.01);
    EXPECT_LT(steady.highShare, 0.01);
}

// A buzz at 150 Hz whose harmonics reach into 2-5 kHz rings there with its period; the same buzz
// with its harmonics ended at 900 Hz and hiss over it carries power there too, none periodic.
TEST(VoiceFigures, FormantsRingWithThePitchWhereBreathHissDoesNot)
{
    constexpr uint32_t rate = 44100;
    const auto buzz = [](int lastHarmonic, double hiss) {
        std::vector<float> samples(rate / 2);
        uint32_t state = 7;
        for (size_t index = 0; index < samples.size(); ++index)
        {
            const double time = double(index) / rate;
            for (int harmonic = 1; harmonic <= lastHarmonic; ++harmonic)
                samples[index] += float(0.05 * std::sin(2.0 * std::numbers::pi * 150.0 * harmonic * time) /
                                        (harmonic < 10 ? 1.0 : 3.0));
            state = state * 1664525u + 1013904223u;
            samples[index] += float(hiss * (double(state >> 8) / double(1u << 24) - 0.5));
        }
        return soundcheck::voiceFigures({1, rate, samples});
    };
    const sVoiceFigures ringing = buzz(33, 0.0);
    const sVoiceFigures hissing = buzz(6, 0.3);
    EXPECT_GT(ringing.formantShare, 0.05);
    EXPECT_GT(hissing.formantShare, 0.01);
    EXPECT_GT(ringing.formantPeriodicity, 0.9);
    EXPECT_LT(hissing.formantPeriodicity, 0.3);
}

} // namespace
