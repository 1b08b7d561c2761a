// The characters' voice lines the sound maker makes: voices, not tones (many partials), each
// character at its own pitch, the takes of a line each its own, and every line sounds.ini names
// made.
#include "tests/tools/DataIni.h"
#include "tools/sound_maker/VoiceSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using data_ini::isMade;
using data_ini::readIni;
using data_ini::upperCase;
using data_ini::valueOf;

constexpr size_t kWindow = 1024;

// The magnitudes of the window's spectrum from `start` (Hann window), 0 to half the rate.
std::vector<double> spectrum(const std::vector<float>& samples, size_t start)
{
    std::vector<double> magnitudes(kWindow / 2);
    for (size_t bin = 1; bin < magnitudes.size(); ++bin)
    {
        std::complex<double> sum;
        for (size_t index = 0; index < kWindow && start + index < samples.size(); ++index)
        {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(index) / kWindow);
            sum += hann * samples[start + index] *
                   std::polar(1.0, -2.0 * std::numbers::pi * double(bin * index) / kWindow);
        }
        magnitudes[bin] = std::abs(sum);
    }
    return magnitudes;
}

// The start of the loudest window of the line.
size_t loudestWindow(const std::vector<float>& samples)
{
    size_t best = 0;
    double bestEnergy = -1.0;
    for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 4)
    {
        double energy = 0.0;
        for (size_t index = start; index < start + kWindow; ++index)
            energy += double(samples[index]) * samples[index];
        if (energy > bestEnergy)
            bestEnergy = energy;
        if (energy == bestEnergy)
            best = start;
    }
    return best;
}

// The partials of the loudest window within 20 dB of its strongest: the peaks of its spectrum.
int partialCount(const std::vector<float>& samples)
{
    const std::vector<double> magnitudes = spectrum(samples, loudestWindow(samples));
    const double strongest = *std::max_element(magnitudes.begin(), magnitudes.end());
    int count = 0;
    for (size_t bin = 1; bin + 1 < magnitudes.size(); ++bin)
        if (magnitudes[bin] >= 0.1 * strongest && magnitudes[bin] > magnitudes[bin - 1] &&
            magnitudes[bin] >= magnitudes[bin + 1])
            ++count;
    return count;
}

// The pitch of the loudest window, Hz: the shortest lag from 2 ms to 20 ms at which the window is
// nearly as like itself as at its likest (a lag of two periods is as like as one).
double pitchOf(const std::vector<float>& line)
{
    // Below the formants: two low passes at 250 Hz.
    std::vector<float> samples = line;
    const auto rate = float(1.0 - std::exp(-2.0 * std::numbers::pi * 250.0 / synth::kVoiceSampleRate));
    for (int pass = 0; pass < 2; ++pass)
    {
        float low = 0.0f;
        for (float& value : samples)
            value = low += rate * (value - low);
    }
    const size_t start = loudestWindow(samples);
    const size_t shortest = synth::kVoiceSampleRate / 500;
    const size_t longest = synth::kVoiceSampleRate / 50;
    std::vector<double> likeness(longest + 2);
    for (size_t lag = shortest; lag <= longest + 1; ++lag)
    {
        double product = 0.0;
        double energy = 0.0;
        for (size_t index = start; index + lag < start + 2 * kWindow && index + lag < samples.size(); ++index)
        {
            product += double(samples[index]) * samples[index + lag];
            energy += double(samples[index]) * samples[index];
        }
        likeness[lag] = product / std::max(energy, 1e-12);
    }
    const double likest = *std::max_element(likeness.begin(), likeness.end());
    for (size_t lag = shortest + 1; lag <= longest; ++lag)
        if (likeness[lag] >= 0.8 * likest && likeness[lag] >= likeness[lag - 1] && likeness[lag] >= likeness[lag + 1])
            return double(synth::kVoiceSampleRate) / double(lag);
    return 0.0;
}

TEST(VoiceLines, EveryLineIsAVoiceOfManyPartialsNotATone)
{
    for (const std::string& name : synth::voiceSoundNames())
    {
        SCOPED_TRACE(name);
        EXPECT_GE(partialCount(synth::makeVoiceSamples(name)), 3);
    }
}

TEST(VoiceLines, EachCharacterSpeaksAtItsOwnPitch)
{
    // Each higher voice's line and a lower voice's: the thief above the trader above the destroyer
    // above the cyclops; the trading woman above the trader; the warrior above the destroyer.
    const std::pair<const char*, const char*> higherThanLower[] = {
        {"sounds/thief_stole_1.wav", "sounds/trader_haggle_1.wav"},
        {"sounds/trader_haggle_1.wav", "sounds/destroyer_threaten_2.wav"},
        {"sounds/destroyer_threaten_2.wav", "sounds/cyclops_grunt_2.wav"},
        {"sounds/trader_woman_haggle_1.wav", "sounds/trader_haggle_1.wav"},
        {"sounds/warrior_shout_2.wav", "sounds/destroyer_threaten_2.wav"},
    };
    for (const auto& [higher, lower] : higherThanLower)
    {
        const double higherPitch = pitchOf(synth::makeVoiceSamples(higher));
        const double lowerPitch = pitchOf(synth::makeVoiceSamples(lower));
        EXPECT_GT(higherPitch, 1.2 * lowerPitch)
            << higher << " at " << higherPitch << " Hz, " << lower << " at " << lowerPitch << " Hz";
    }
}

TEST(VoiceLines, EveryLineAndTakeNamedIsMadeEachItsOwn)
{
    const auto sounds = readIni("config/audio/sounds.ini");
    const std::vector<std::string>& made = synth::voiceSoundNames();
    int lines = 0;
    for (const auto& [effect, keys] : sounds)
    {
        std::vector<std::string> files;
        std::vector<std::vector<float>> takes;
        for (int take = 1; keys.contains("path" + std::to_string(take)); ++take)
        {
            const std::string file = keys.at("path" + std::to_string(take));
            if (std::find(made.begin(), made.end(), file) == made.end())
                continue;
            EXPECT_TRUE(isMade(file)) << effect << ": " << file;
            EXPECT_EQ(std::count(files.begin(), files.end(), file), 0) << effect << ": " << file << " twice";
            const std::vector<float> samples = synth::makeVoiceSamples(file);
            EXPECT_EQ(std::count(takes.begin(), takes.end(), samples), 0) << effect << ": " << file << " a copy";
            files.push_back(file);
            takes.push_back(samples);
        }
        lines += takes.empty() ? 0 : 1;
    }
    EXPECT_EQ(lines, 13) << "the thief's, destroyer's, traders', warriors', wizard's and cyclops's lines";
}

// Both traders' voice queues (queued_sounds.ini) have a shipped trader who speaks on them, each
// queue in a voice of its own.
TEST(VoiceLines, EachTradersQueueHasATraderOfItsOwnVoice)
{
    const std::filesystem::path objects = std::filesystem::path(DATA_FOLDER) / "config/game/objects";
    std::map<std::string, std::set<std::string>> linesByQueue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(objects))
    {
        if (entry.path().extension() != ".ini")
            continue;
        const auto ini = readIni(entry.path().lexically_relative(DATA_FOLDER).generic_string());
        if (valueOf(ini, "OBJECT", "type") == "npc_trader")
            linesByQueue[valueOf(ini, "SOUND", "queue_channel")].insert(valueOf(ini, "ANIM_TRADE", "action_sound"));
    }
    const auto queues = readIni("config/audio/queued_sounds.ini");
    for (const char* queue : {"trader_male", "trader_female"})
    {
        SCOPED_TRACE(queue);
        EXPECT_TRUE(queues.contains(upperCase(queue)));
        ASSERT_TRUE(linesByQueue.contains(queue));
        EXPECT_EQ(linesByQueue.at(queue).size(), 1u);
    }
    EXPECT_NE(linesByQueue.at("trader_male"), linesByQueue.at("trader_female"));
}

} // namespace
