// A level played with its sound on OpenAL's wave writer (play_level --sound): every order a click
// gives is heard in the recording within 150 ms of the click, and the orders' answers and the work
// they set going lift the loudness over the music and the ambient; played again with a steady tone for
// its music, the music's level after each order is what it was before (no order ducks it). The script
// clicks the village of normal 5 every 1.5 s: orders taken, refused for want of workers and of goods.

#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/WaveCapture.h"
#include "tools/sound_check/Fourier.h"
#include "tools/sound_check/MixMeasures.h"
#include "tools/sound_maker/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Every n-th sample's neighbourhood averaged: the correlation runs at a quarter of the rate.
constexpr size_t kDecimation = 4;
// How far a take is compared: its start carries it.
constexpr double kCompared = 0.25;
constexpr double kEarliest = -0.06;
constexpr double kLatest = 0.15;
// The takes of the work sounds, by the start of their names.
const char* const kWorkSounds[] = {"chop_", "pick_stone_", "hammer_", "pick_up_", "berries_", "logs_", "saw_"};

std::vector<float> decimated(const std::vector<float>& samples, size_t channels)
{
    std::vector<float> out;
    out.reserve(samples.size() / channels / kDecimation + 1);
    const size_t step = channels * kDecimation;
    for (size_t at = 0; at + step <= samples.size(); at += step)
    {
        float sum = 0.0f;
        for (size_t i = 0; i < step; ++i)
            sum += samples[at + i];
        out.push_back(sum / float(step));
    }
    return out;
}

// One click on an object: its run time and where in the recording its button went down (within one
// of the device's updates: the recording's start is told by its length and the time it ended).
struct sClick
{
    long long runMs = 0;
    double outputSeconds = 0.0;
    std::string target;
};

// The clicks on objects, placed in a recording of that many seconds.
std::vector<sClick> objectClicks(const std::string& output, double recordedSeconds)
{
    const std::regex click(R"(^(\d+) click (.*#\d+) at .*$)");
    const std::regex pressed(R"(^(\d+) pressed at (\d+)$)");
    const std::regex closed(R"(^sound closed at (\d+)$)");
    std::vector<sClick> clicks;
    std::istringstream in(output);
    bool waiting = false;
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_match(line, match, click))
        {
            clicks.push_back({std::stoll(match[1]), -1.0, match[2]});
            waiting = true;
        }
        else if (std::regex_match(line, match, std::regex(R"(^(\d+) click .*$)")))
            waiting = false;
        else if (waiting && std::regex_match(line, match, pressed))
        {
            clicks.back().outputSeconds = double(std::stoll(match[2])) / 1000.0;
            waiting = false;
        }
        else if (std::regex_match(line, match, closed))
        {
            const double start = double(std::stoll(match[1])) / 1000.0 - recordedSeconds;
            for (sClick& c : clicks)
                c.outputSeconds -= start;
        }
    }
    std::erase_if(clicks, [](const sClick& c) { return c.outputSeconds < 0.0; });
    return clicks;
}

// The best normalised correlation of the take with the recording for a start between the two
// times, and that start.
std::pair<float, double> bestMatch(const std::vector<float>& recording, double rate, const std::vector<float>& take,
                                   double from, double to)
{
    const size_t length = std::min(take.size(), size_t(kCompared * rate));
    double takeEnergy = 0.0;
    for (size_t i = 0; i < length; ++i)
        takeEnergy += double(take[i]) * take[i];
    std::pair<float, double> best{0.0f, 0.0};
    const long first = std::max(0L, long(from * rate));
    const long last = std::min(long(recording.size()) - long(length), long(to * rate));
    for (long start = first; start <= last; ++start)
    {
        double dot = 0.0;
        double energy = 0.0;
        for (size_t i = 0; i < length; ++i)
        {
            const double x = recording[size_t(start) + i];
            dot += x * take[i];
            energy += x * x;
        }
        const float score = energy > 0.0 ? float(dot / std::sqrt(energy * takeEnergy)) : 0.0f;
        if (score > best.first)
            best = {score, double(start) / rate};
    }
    return best;
}

// Where the take starts in the recording (seconds): each start whose normalised correlation reaches
// 0.6, the best within 0.3 s.
std::vector<double> takeStarts(const std::vector<float>& recording, double rate, const std::vector<float>& take)
{
    const size_t length = std::min(take.size(), size_t(kCompared * rate));
    size_t n = 1;
    while (n < recording.size() + length)
        n <<= 1;
    std::vector<std::complex<double>> spectrum(n);
    std::vector<std::complex<double>> product(n);
    std::copy(recording.begin(), recording.end(), spectrum.begin());
    std::copy(take.begin(), take.begin() + long(length), product.begin());
    const soundcheck::FourierTransform transform(n);
    transform.forward(spectrum);
    transform.forward(product);
    for (size_t i = 0; i < n; ++i)
        product[i] = spectrum[i] * std::conj(product[i]);
    transform.inverse(product);
    double takeEnergy = 0.0;
    for (size_t i = 0; i < length; ++i)
        takeEnergy += double(take[i]) * take[i];
    std::vector<double> energy(recording.size() + 1, 0.0);
    for (size_t i = 0; i < recording.size(); ++i)
        energy[i + 1] = energy[i] + double(recording[i]) * recording[i];
    std::vector<std::pair<double, size_t>> peaks;
    for (size_t start = 0; start + length < recording.size(); ++start)
    {
        const double window = energy[start + length] - energy[start];
        if (window > 1e-9 && product[start].real() / std::sqrt(window * takeEnergy) >= 0.6)
            peaks.push_back({product[start].real() / std::sqrt(window * takeEnergy), start});
    }
    std::sort(peaks.rbegin(), peaks.rend());
    std::vector<double> starts;
    for (const auto& [score, start] : peaks)
    {
        const double at = double(start) / rate;
        if (std::none_of(starts.begin(), starts.end(), [at](double kept) { return std::abs(kept - at) < 0.3; }))
            starts.push_back(at);
    }
    return starts;
}

// The take that matches best, how well and where it starts (seconds).
struct sMatch
{
    size_t take = 0;
    float score = 0.0f;
    double start = 0.0;
};

// How much the sound starting at that second lifts the momentary loudness: the loudest 400 ms within
// half a second of its start over the bed, the quietest fifth of the 4 s before it (music and
// ambient, the work between its blows). None near the recording's ends.
std::optional<std::pair<double, double>> liftAt(const std::vector<double>& loudness, double seconds)
{
    const size_t at = size_t(seconds * 10.0);
    if (at < 40 || at + 6 > loudness.size())
        return std::nullopt;
    std::vector<double> before(loudness.begin() + long(at) - 40, loudness.begin() + long(at));
    std::nth_element(before.begin(), before.begin() + 8, before.end());
    const double answer = *std::max_element(loudness.begin() + long(at) + 2, loudness.begin() + long(at) + 6);
    return std::make_pair(answer - before[8], before[8]);
}

// The level (dB) of one frequency in the recording's first channel from `from` to `to` seconds:
// a Hann-windowed Goertzel filter.
double toneLevel(const std::vector<float>& samples, double rate, double frequency, double from, double to)
{
    const auto first = size_t(std::max(0.0, from * rate));
    const auto last = std::min(samples.size(), size_t(to * rate));
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (size_t index = first; index < last; ++index)
    {
        const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * double(index - first) / double(last - first));
        const double current = samples[index] * window + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return 10.0 * std::log10(power / double(last - first) / double(last - first) + 1e-30);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class OrderSounds : public ::testing::Test
{
protected:
    // Plays the level with its sound into the wave writer's file; returns the exit status. The data
    // folder is the build's, its sound list without pitch spreads, so that every take is found in the
    // recording as it was made; with `steadyMusic` every music set plays a steady tone of that many Hz
    // instead of its tracks.
    int play(const std::string& arguments, double steadyMusic = 0.0)
    {
        const std::filesystem::path data = temp / "assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::kDataFolder))
        {
            const std::filesystem::path copy = data / std::filesystem::relative(entry.path(), test::kDataFolder);
            if (entry.is_directory())
                std::filesystem::create_directories(copy);
            else
                std::filesystem::create_symlink(entry.path(), copy);
        }
        const std::filesystem::path list = data / "config/audio/sounds.ini";
        std::istringstream sounds(test::readFile(list.string()));
        std::filesystem::remove(list);
        std::ofstream unspread(list);
        for (std::string line; std::getline(sounds, line);)
            if (line.rfind("pitch_spread", 0) != 0)
                unspread << line << "\n";
        unspread.close();
        if (steadyMusic > 0.0)
            playSteadyMusic(data, steadyMusic);
        const std::string conf = temp / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
                               "[wave]\nfile = "
                            << temp / "out.wav"
                            << "\n";
        const std::string command = "HOME='" + temp / "home" + "' ALSOFT_CONF='" + conf +
                                    "' ALSOFT_DRIVERS=wave ASAN_OPTIONS=detect_leaks=0 '" +
                                    std::string(test::kPlayLevelPath) + "' '" + data.string() + "' " + arguments +
                                    " --sound >'" + temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A minute of the tone, at the music's loudness, as every set's only track.
    static void playSteadyMusic(const std::filesystem::path& data, double frequency)
    {
        std::vector<float> samples(44100 * 60 * 2);
        for (size_t frame = 0; frame < samples.size() / 2; ++frame)
            samples[frame * 2] = samples[frame * 2 + 1] =
                float(0.3 * std::sin(2.0 * M_PI * frequency * double(frame) / 44100.0));
        std::filesystem::remove_all(data / "music");
        std::filesystem::create_directories(data / "music");
        std::ofstream(data / "music/steady.ogg", std::ios::binary) << synth::makeOgg(2, 44100, samples);
        const std::filesystem::path list = data / "config/audio/music.ini";
        std::filesystem::remove(list);
        std::ofstream(list) << "[MENU]\nsmooth = config/audio/fades.curve\ntrack_1 = music/steady.ogg\n"
                               "[CUTSCENE]\nsmooth = config/audio/fades.curve\ntrack_1 = music/steady.ogg\n"
                               "[GAME]\nsmooth = config/audio/fades.curve\ntrack_1 = music/steady.ogg\n";
    }

    test::TempFolder temp;
    std::string output;
};

TEST_F(OrderSounds, EveryOrderIsHeardWithinAHundredFiftyMillisecondsAndTheOrdersAndTheWorkRiseAboveTheBed)
{
    const int status = play("normal 5 '" + std::string(test::kSourceRoot) +
                            "/tests/fixtures/sound/orders_normal_05.script' --max-time 19");
    ASSERT_TRUE(status == 0 || status == 2) << output;
    const test::sCapture capture = test::readCapture(test::readFile(temp / "out.wav"));
    ASSERT_EQ(capture.rate, 44100u);
    ASSERT_EQ(capture.channels, 2u);
    const double recorded = double(capture.frames.size() / 2) / capture.rate;
    const std::vector<sClick> clicks = objectClicks(output, recorded);
    ASSERT_EQ(clicks.size(), 8u) << output;
    const double rate = double(capture.rate) / kDecimation;
    const std::vector<float> recording = decimated(capture.frames, capture.channels);
    std::vector<std::vector<float>> takes;
    for (const char* name : {"task_accepted", "task_declined", "warrior_shout_1", "warrior_shout_2", "warrior_shout_3"})
    {
        const test::sCapture take =
            test::readCapture(test::readFile(std::string(test::kDataFolder) + "/sounds/" + name + ".wav"));
        ASSERT_FALSE(take.frames.empty()) << name;
        takes.push_back(decimated(take.frames, take.channels));
    }
    const std::vector<double> loudness =
        soundcheck::momentaryLoudness(soundcheck::sSamples{capture.channels, capture.rate, capture.frames});
    std::vector<double> lifts;
    for (const sClick& click : clicks)
    {
        SCOPED_TRACE(std::to_string(click.runMs) + " ms: " + click.target);
        sMatch best;
        for (size_t take = 0; take < takes.size(); ++take)
        {
            const auto [score, start] =
                bestMatch(recording, rate, takes[take], click.outputSeconds + kEarliest, click.outputSeconds + kLatest);
            if (score > best.score)
                best = {take, score, start};
        }
        EXPECT_GE(best.score, 0.5f) << "no order's sound within 150 ms of the click";
        const auto lift = liftAt(loudness, click.outputSeconds);
        if (!lift)
            continue;
        lifts.push_back(lift->first);
        std::printf("order %lld ms %s: take %zu matches %.2f at %+.0f ms, lift %.1f LU over %.1f LUFS\n", click.runMs,
                    click.target.c_str(), best.take, double(best.score), (best.start - click.outputSeconds) * 1000.0,
                    lift->first, lift->second);
    }
    ASSERT_FALSE(lifts.empty());
    EXPECT_GE(median(lifts), 4.0) << "the median lift of an order's answer";

    // The figures' work: every blow of the takes found in the recording.
    std::vector<double> workLifts;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(test::kDataFolder) + "/sounds"))
    {
        const std::string name = entry.path().stem().string();
        if (!std::any_of(std::begin(kWorkSounds), std::end(kWorkSounds),
                         [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; }))
            continue;
        const test::sCapture take = test::readCapture(test::readFile(entry.path().string()));
        for (const double start : takeStarts(recording, rate, decimated(take.frames, take.channels)))
            if (const auto lift = liftAt(loudness, start))
                workLifts.push_back(lift->first);
    }
    ASSERT_GE(workLifts.size(), 10u) << "the work the orders set going";
    std::printf("work: %zu blows heard, median lift %.1f LU\n", workLifts.size(), median(workLifts));
    EXPECT_GE(median(workLifts), 4.0) << "the median lift of a work sound";
}

// Orders do not duck the music: played with a steady 70 Hz tone for its music (under the answers' and
// the ambient's lowest partials), the tone's level in the 0.3 to 1.5 s after each click on an object
// lies within 1 dB of its level in the 2 s before. The first clicks, while the music still fades in
// (2 s from the level's start), are left out.
TEST_F(OrderSounds, NoOrderDucksTheMusic)
{
    constexpr double kTone = 70.0;
    constexpr double kFadedIn = 3.0;
    const int status = play("normal 5 '" + std::string(test::kSourceRoot) +
                                "/tests/fixtures/sound/orders_normal_05.script' --max-time 19",
                            kTone);
    ASSERT_TRUE(status == 0 || status == 2) << output;
    const test::sCapture capture = test::readCapture(test::readFile(temp / "out.wav"));
    ASSERT_EQ(capture.rate, 44100u);
    const double recorded = double(capture.frames.size() / 2) / capture.rate;
    const std::vector<sClick> clicks = objectClicks(output, recorded);
    ASSERT_EQ(clicks.size(), 8u) << output;
    int measured = 0;
    for (const sClick& click : clicks)
    {
        if (click.outputSeconds - 2.0 < kFadedIn || click.outputSeconds + 1.5 > recorded)
            continue;
        SCOPED_TRACE(std::to_string(click.runMs) + " ms: " + click.target);
        const double before =
            toneLevel(capture.samples, capture.rate, kTone, click.outputSeconds - 2.0, click.outputSeconds);
        const double after =
            toneLevel(capture.samples, capture.rate, kTone, click.outputSeconds + 0.3, click.outputSeconds + 1.5);
        std::printf("order %lld ms %s: the music %.1f dB before, %.1f dB after\n", click.runMs, click.target.c_str(),
                    before, after);
        EXPECT_NEAR(after, before, 1.0);
        ++measured;
    }
    EXPECT_GE(measured, 5);
}

} // namespace
