// The characters' voice lines the sound maker makes: the lines file read (and its mistakes named by
// file and row), voices, not tones (many partials), each character at its own pitch, the takes of a
// line each its own, and every line sounds.ini names made.
#include "tests/common/TestPaths.h"
#include "tests/tools/DataIni.h"
#include "tests/tools/VoicePitch.h"
#include "tools/sound_maker/VoiceSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using data_ini::isMade;
using data_ini::readIni;
using data_ini::upperCase;
using data_ini::valueOf;

// About 46 ms: harmonics of the lowest voices apart.
constexpr size_t kWindow = synth::kVoiceSampleRate >= 44100 ? 2048 : 1024;

// The static is read on the first call and kept to the end of the run, so references into it stay
// good and the tests share one parse. If the read throws, nothing is stored and the next call
// tries again.
const std::vector<synth::sVoiceLine>& shippedLines()
{
    static const std::vector<synth::sVoiceLine> lines =
        synth::readVoiceLinesFile(std::string(test::kSourceRoot) + "/tools/sound_maker/voices/lines.voices");
    return lines;
}

// Looks a line up by the whole path it is written to, such as "sounds/thief_stole_1.wav", not by
// its bare name in the lines file. The reference points into the list shippedLines() keeps.
const synth::sVoiceLine& shippedLine(const std::string& file)
{
    const auto found = std::find_if(shippedLines().begin(), shippedLines().end(),
                                    [&](const synth::sVoiceLine& line) { return line.file == file; });
    // A misspelt name ends the test with a message that names it, instead of dereferencing the end
    // iterator.
    if (found == shippedLines().end())
        throw std::invalid_argument("no voice line " + file);
    return *found;
}

// Synthesizes the line anew on each call, so a test that needs the samples twice should hold on to
// them.
std::vector<float> samplesOf(const std::string& file) { return synth::makeVoiceSamples(shippedLine(file)); }

// The magnitudes of the window's spectrum from `start` (Hann window), 0 to half the rate.
std::vector<double> spectrum(const std::vector<float>& samples, size_t start)
{
    // Bin b stands for b * rate / kWindow Hz. Bin 0 is not computed and stays 0, so a constant
    // offset in the samples cannot be the strongest peak.
    std::vector<double> magnitudes(kWindow / 2);
    for (size_t bin = 1; bin < magnitudes.size(); ++bin)
    {
        std::complex<double> sum;
        // A window that reaches past the end of the line is summed as if silence followed.
        for (size_t index = 0; index < kWindow && start + index < samples.size(); ++index)
        {
            // The taper runs from 0 at the window's start to 1 at its middle. Without it the cut
            // edges of the window would spread each partial into side peaks strong enough for
            // partialCount to take as partials.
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
    // A line shorter than one window never enters the loop and gives 0, which spectrum() can still
    // take, as it stops at the last sample.
    size_t best = 0;
    // Below what a sum of squares can reach, so the first window is taken even when it is silent.
    double bestEnergy = -1.0;
    for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow / 4)
    {
        double energy = 0.0;
        for (size_t index = start; index < start + kWindow; ++index)
            energy += double(samples[index]) * samples[index];
        if (energy > bestEnergy)
            bestEnergy = energy;
        // Also true for a window that only equals the loudest so far, so the last of equals wins:
        // energies 3, 5, 5 give the third window.
        if (energy == bestEnergy)
            best = start;
    }
    return best;
}

// The partials of the loudest window within 20 dB of its strongest: the peaks of its spectrum.
int partialCount(const std::vector<float>& samples)
{
    const std::vector<double> magnitudes = spectrum(samples, loudestWindow(samples));
    // A ratio of 0.1 in magnitude is 20 dB, so with a strongest peak of 50 the peaks from 5 up
    // count.
    const double strongest = *std::max_element(magnitudes.begin(), magnitudes.end());
    int count = 0;
    // The first and last bins lack a neighbour and are left out. Strictly above the left but only
    // not below the right counts a flat top once: in 1, 5, 5, 2 the first 5 is a peak and the
    // second is not.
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
    const std::vector<float> samples = voice_pitch::underFormants(line, 250.0);
    // Sought in the filtered samples, so this is the window where the low part of the voice is
    // loudest, which may not be where the line itself is.
    const size_t start = loudestWindow(samples);
    // Indexed by the lag itself, up to and including kLongestLag + 1, hence the size. The places
    // below kShortestLag stay 0.
    std::vector<double> likeness(voice_pitch::kLongestLag + 2);
    for (size_t lag = voice_pitch::kShortestLag; lag <= voice_pitch::kLongestLag + 1; ++lag)
    {
        double product = 0.0;
        double energy = 0.0;
        // Both factors stay within two windows from the start, so longer lags sum fewer products:
        // with a window of 2048, a lag of 800 leaves 4096 - 800 = 3296.
        for (size_t index = start; index + lag < start + 2 * kWindow && index + lag < samples.size(); ++index)
        {
            product += double(samples[index]) * samples[index + lag];
            energy += double(samples[index]) * samples[index];
        }
        // Dividing by the energy of the same samples makes up for the shorter sums at long lags; a
        // sound that repeats exactly at this lag gives 1. The floor keeps silence from dividing by
        // zero.
        likeness[lag] = product / std::max(energy, 1e-12);
    }
    return voice_pitch::pitchOfLikeness(likeness);
}

std::vector<synth::sVoiceLine> readText(const std::string& text)
{
    // The name passed here is the one the messages start with, so the expected texts below depend
    // on it.
    std::istringstream in(text);
    return synth::readVoiceLines(in, "test.voices");
}

TEST(VoiceLines, TheRowsAreReadIntoVoicesSyllablesAndSoundsAround)
{
    // The first line row mixes short and full syllables to show which parts may be left out; the
    // comment and the blank row must yield nothing.
    const auto lines = readText("# a comment\n"
                                "voice low pitch=80 growl=0.5 closing=0.06\n"
                                "\n"
                                "line first low .a:0.2 -i:0.3:1.2:0.9 hU:0.1:1:1.1:0.5 k.:0.05 +blow:0.1:0.9\n"
                                "line second low ..:0.1 Sm:0.2 +sparkles:1.1:7 +rush:0.3:0.8\n");
    ASSERT_EQ(lines.size(), 2u);
    const synth::sVoiceLine& first = lines[0];
    EXPECT_EQ(first.file, "sounds/first.wav");
    EXPECT_FLOAT_EQ(first.voice.pitch, 80.0f);
    EXPECT_FLOAT_EQ(first.voice.growl, 0.5f);
    EXPECT_FLOAT_EQ(first.voice.closing, 0.06f);
    EXPECT_FLOAT_EQ(first.voice.formantScale, 1.0f) << "a setting not written keeps its default";
    // Five items follow the voice, but the one with a plus goes to the sounds around, which leaves
    // four syllables.
    ASSERT_EQ(first.syllables.size(), 4u);
    const synth::sSyllable& tied = first.syllables[1];
    // A dot in the onset's place is read as no onset, and in the vowel's place, as in "k.", as a
    // space.
    EXPECT_EQ(first.syllables[0].onset, '\0');
    EXPECT_EQ(tied.onset, '-');
    EXPECT_EQ(tied.vowel, 'i');
    // The numbers come as seconds, pitch from, pitch to, level: "-i:0.3:1.2:0.9" gives 0.3, 1.2
    // and 0.9, and its unwritten level is 1.
    EXPECT_FLOAT_EQ(tied.seconds, 0.3f);
    EXPECT_FLOAT_EQ(tied.pitchFrom, 1.2f);
    EXPECT_FLOAT_EQ(tied.pitchTo, 0.9f);
    EXPECT_FLOAT_EQ(tied.level, 1.0f);
    EXPECT_EQ(first.syllables[2].vowel, 'U');
    EXPECT_FLOAT_EQ(first.syllables[2].level, 0.5f);
    EXPECT_EQ(first.syllables[3].vowel, ' ');
    ASSERT_EQ(first.around.size(), 1u);
    EXPECT_EQ(first.around[0].kind, synth::sAroundSound::eKind::Blow);
    EXPECT_FLOAT_EQ(first.around[0].at, 0.1f);
    EXPECT_FLOAT_EQ(first.around[0].amount, 0.9f);
    ASSERT_EQ(lines[1].around.size(), 2u);
    EXPECT_EQ(lines[1].around[1].kind, synth::sAroundSound::eKind::Rush);
    // Lines of the same voice must still get different seeds.
    EXPECT_NE(first.seed, lines[1].seed);
}

TEST(VoiceLines, AMistakeInTheLinesIsNamedByFileAndRow)
{
    // Takes up row 1, so a mistake in the row added after it is reported at row 2. Blank rows
    // count too: the line written twice after a gap is at row 4.
    const std::string voice = "voice v pitch=100\n";
    const std::pair<std::string, std::string> mistakes[] = {
        {voice + "line a w .a:0.2\n", "test.voices:2: no voice 'w'"},
        {voice + "line a v\n", "test.voices:2: a line needs"},
        {voice + "line a v xa:0.2\n", "test.voices:2: 'xa:0.2' is no syllable"},
        {voice + "line a v .y:0.2\n", "test.voices:2: '.y:0.2' is no syllable"},
        {voice + "line a v .a\n", "test.voices:2: syllable '.a' needs :seconds"},
        {voice + "line a v .a:0.2:1\n", "test.voices:2: syllable '.a:0.2:1' needs :seconds"},
        {voice + "line a v .a:fast\n", "test.voices:2: 'fast' is no number (seconds)"},
        {voice + "line a v .a:0\n", "test.voices:2: seconds 0 is not above 0"},
        {voice + "line a v .a:0.2:1:1:2\n", "its level is not 0 to 1"},
        {voice + "line a v -a:0.2\n", "test.voices:2: line 'a' starts with a syllable tied to none"},
        {voice + "line a v +blow:0.1:1\n", "test.voices:2: line 'a' has no syllable"},
        {voice + "line a v .a:0.2 +thunder:0.1:1\n", "test.voices:2: '+thunder:0.1:1' is no sound around"},
        {voice + "line a v .a:0.2 +blow:0.1\n", "test.voices:2: '+blow:0.1' is no sound around"},
        {voice + "line a v .a:0.2\n\nline a v .e:0.2\n", "test.voices:4: line 'a' written twice"},
        {voice + voice, "test.voices:2: voice 'v' written twice"},
        {"voice v growl=0.5\n", "test.voices:1: voice 'v' needs a pitch above 0"},
        {"voice v pitch=100 hoarse=1\n", "test.voices:1: 'hoarse=1' is no voice setting"},
        {"voice v pitch=1OO\n", "test.voices:1: '1OO' is no number (pitch)"},
        {"voice v pitch=100 bandwidth=0\n", "test.voices:1: voice 'v': formants, bandwidth and closing"},
        {voice + "say a v .a:0.2\n", "test.voices:2: unknown row 'say'"},
        {voice, "test.voices:1: no line in the file"},
    };
    for (const auto& [text, message] : mistakes)
    {
        SCOPED_TRACE(text);
        try
        {
            readText(text);
            // Reached only when the reader accepts the text; a different kind of exception is not
            // caught here and fails the test too.
            ADD_FAILURE() << "read without a mistake";
        }
        catch (const synth::cVoiceLinesError& error)
        {
            // The expected text need only be part of the message, so the rest of the wording can
            // change freely.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(synth::readVoiceLinesFile("no/such/lines.voices"), synth::cVoiceLinesError);
}

TEST(VoiceLines, EveryLineIsAVoiceOfManyPartialsNotATone)
{
    for (const synth::sVoiceLine& line : shippedLines())
    {
        SCOPED_TRACE(line.file);
        // A steady pure tone would show a single peak here, as the Hann window's side lobes lie
        // more than 20 dB down.
        EXPECT_GE(partialCount(synth::makeVoiceSamples(line)), 3);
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
        const double higherPitch = pitchOf(samplesOf(higher));
        const double lowerPitch = pitchOf(samplesOf(lower));
        // A fifth higher is about three semitones: against a voice heard at 100 Hz, the other must
        // be above 120 Hz.
        EXPECT_GT(higherPitch, 1.2 * lowerPitch)
            << higher << " at " << higherPitch << " Hz, " << lower << " at " << lowerPitch << " Hz";
    }
    // A rough voice is heard at its own pitch, not an octave under it.
    for (const char* rough : {"sounds/destroyer_threaten_2.wav", "sounds/cyclops_grunt_2.wav"})
    {
        // The voice's setting is only a base that the syllables' pitch factors move, hence the
        // wide band. For a setting of 80 Hz it runs from 60 to 128, which shuts out the octaves at
        // 40 and 160.
        const double voicePitch = shippedLine(rough).voice.pitch;
        const double heard = pitchOf(samplesOf(rough));
        EXPECT_GT(heard, 0.75 * voicePitch) << rough << " at " << heard << " Hz";
        EXPECT_LT(heard, 1.6 * voicePitch) << rough << " at " << heard << " Hz";
    }
}

TEST(VoiceLines, EveryLineAndTakeNamedIsMadeEachItsOwn)
{
    const auto sounds = readIni("config/audio/sounds.ini");
    std::vector<std::string> made;
    for (const synth::sVoiceLine& line : shippedLines())
        made.push_back(line.file);
    int lines = 0;
    for (const auto& [effect, keys] : sounds)
    {
        std::vector<std::string> files;
        std::vector<std::vector<float>> takes;
        // Takes are numbered from path1 without gaps; the first missing number ends the effect.
        for (int take = 1; keys.contains("path" + std::to_string(take)); ++take)
        {
            const std::string file = keys.at("path" + std::to_string(take));
            // Files that do not come from the voice lines are passed over, so an effect without
            // voice takes adds nothing to the count.
            if (std::find(made.begin(), made.end(), file) == made.end())
                continue;
            EXPECT_TRUE(isMade(file)) << effect << ": " << file;
            EXPECT_EQ(std::count(files.begin(), files.end(), file), 0) << effect << ": " << file << " twice";
            const std::vector<float> samples = samplesOf(file);
            // Compares whole sample vectors, so two takes under different names that sound exactly
            // alike are caught.
            EXPECT_EQ(std::count(takes.begin(), takes.end(), samples), 0) << effect << ": " << file << " a copy";
            files.push_back(file);
            takes.push_back(samples);
        }
        lines += takes.empty() ? 0 : 1;
    }
    // Counts effects, not takes: one with three voice takes adds 1. Giving a further effect voice
    // lines in sounds.ini means raising this number.
    EXPECT_EQ(lines, 13) << "the thief's, destroyer's, traders', warriors', wizard's and cyclops's lines";
}

// Both traders' voice queues (queued_sounds.ini) have a shipped trader who speaks on them, each
// queue in a voice of its own.
TEST(VoiceLines, EachTradersQueueHasATraderOfItsOwnVoice)
{
    const std::filesystem::path objects = std::filesystem::path(test::kDataFolder) / "config/game/objects";
    // Sets, so traders who share a queue and a sound collapse into one entry.
    std::map<std::string, std::set<std::string>> linesByQueue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(objects))
    {
        if (entry.path().extension() != ".ini")
            continue;
        // readIni is given paths from the data folder, as in the other calls, so the folder's own
        // part is cut off first.
        const auto ini = readIni(entry.path().lexically_relative(test::kDataFolder).generic_string());
        if (valueOf(ini, "OBJECT", "type") == "npc_trader")
            linesByQueue[valueOf(ini, "SOUND", "queue_channel")].insert(valueOf(ini, "ANIM_TRADE", "action_sound"));
    }
    const auto queues = readIni("config/audio/queued_sounds.ini");
    for (const char* queue : {"trader_male", "trader_female"})
    {
        SCOPED_TRACE(queue);
        EXPECT_TRUE(queues.contains(upperCase(queue)));
        // Stops the test here if no trader uses the queue, as the lookups by at() below would
        // throw.
        ASSERT_TRUE(linesByQueue.contains(queue));
        // However many traders speak on a queue, they must share one trade sound.
        EXPECT_EQ(linesByQueue.at(queue).size(), 1u);
    }
    EXPECT_NE(linesByQueue.at("trader_male"), linesByQueue.at("trader_female"));
}

} // namespace
