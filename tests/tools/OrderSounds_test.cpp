// A level played with its sound on OpenAL's wave writer (play_level --sound): every order a click
// gives is heard in the recording within 150 ms of the click, above the music and the ambient. The
// script clicks the village of normal 5 every 1.5 s: orders taken, refused for want of workers and
// of goods.

#include "tests/common/TempFolder.h"
#include "tests/common/WaveCapture.h"

#include <gtest/gtest.h>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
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

// The momentary loudness (400 ms, EBU R128) at the end of each 100 ms of the recording.
std::vector<double> momentaryLoudness(const test::sCapture& capture)
{
    ebur128_state* state = ebur128_init(capture.channels, capture.rate, EBUR128_MODE_M);
    std::vector<double> loudness;
    const size_t block = capture.rate / 10;
    const size_t frames = capture.frames.size() / capture.channels;
    for (size_t frame = 0; frame + block <= frames; frame += block)
    {
        ebur128_add_frames_float(state, capture.frames.data() + frame * capture.channels, block);
        double value = -HUGE_VAL;
        ebur128_loudness_momentary(state, &value);
        loudness.push_back(value);
    }
    ebur128_destroy(&state);
    return loudness;
}

// The take that matches best, how well and where it starts (seconds).
struct sMatch
{
    size_t take = 0;
    float score = 0.0f;
    double start = 0.0;
};

class OrderSounds : public ::testing::Test
{
protected:
    // Plays the level with its sound into the wave writer's file; returns the exit status.
    int play(const std::string& arguments)
    {
        const std::string conf = temp / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
                               "[wave]\nfile = "
                            << temp / "out.wav"
                            << "\n";
        const std::string command = "HOME='" + temp / "home" + "' ALSOFT_CONF='" + conf +
                                    "' ALSOFT_DRIVERS=wave ASAN_OPTIONS=detect_leaks=0 '" PLAY_LEVEL_PATH
                                    "' '" DATA_FOLDER "' " +
                                    arguments + " --sound >'" + temp / "out" + "' 2>'" + temp / "err" + "'";
        const int status = std::system(command.c_str());
        output = test::readFile(temp / "out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test::TempFolder temp;
    std::string output;
};

TEST_F(OrderSounds, EveryOrderIsHeardWithinAHundredFiftyMillisecondsAboveTheMusicAndTheAmbient)
{
    const int status = play("normal 5 '" SOURCE_ROOT "/tests/fixtures/sound/orders_normal_05.script' --max-time 19");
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
            test::readCapture(test::readFile(std::string(DATA_FOLDER) + "/sounds/" + name + ".wav"));
        ASSERT_FALSE(take.frames.empty()) << name;
        takes.push_back(decimated(take.frames, take.channels));
    }
    const std::vector<double> loudness = momentaryLoudness(capture);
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
        // The bed: the quietest fifth of the 4 s before the click (music and ambient, the work between
        // its blows); the answer: the loudest 400 ms within half a second of the click.
        const size_t at = size_t(click.outputSeconds * 10.0);
        if (at < 40 || at + 6 > loudness.size())
            continue;
        std::vector<double> before(loudness.begin() + long(at) - 40, loudness.begin() + long(at));
        std::nth_element(before.begin(), before.begin() + 8, before.end());
        const double bed = before[8];
        const double answer = *std::max_element(loudness.begin() + long(at) + 2, loudness.begin() + long(at) + 6);
        lifts.push_back(answer - bed);
        std::printf("order %lld ms %s: take %zu matches %.2f at %+.0f ms, lift %.1f LU over %.1f LUFS\n", click.runMs,
                    click.target.c_str(), best.take, double(best.score), (best.start - click.outputSeconds) * 1000.0,
                    lifts.back(), bed);
    }
    ASSERT_FALSE(lifts.empty());
    std::sort(lifts.begin(), lifts.end());
    EXPECT_GE(lifts[lifts.size() / 2], 4.0) << "the median lift of an order's answer";
}

} // namespace
