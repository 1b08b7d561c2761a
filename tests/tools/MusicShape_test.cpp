#include "tools/sound_check/MusicMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

// Its own namespace: the test files are compiled as one.
namespace musicshape {
namespace {

using namespace soundcheck;

constexpr uint32_t kRate = 44100;

double dbToAmplitude(double db) { return std::pow(10.0, db / 20.0); }

double tone(double frequency, double t) { return std::sin(2.0 * std::numbers::pi * frequency * t); }

// A stereo sound of that length: left(t) and right(t) at each frame's time t in seconds.
sSamples stereo(double seconds, const std::function<double(double)>& left, const std::function<double(double)>& right)
{
    sSamples sound;
    sound.channels = 2;
    sound.sampleRate = kRate;
    const size_t frames = size_t(std::lround(seconds * kRate));
    sound.samples.reserve(frames * 2);
    for (size_t frame = 0; frame < frames; ++frame)
    {
        const double t = double(frame) / kRate;
        sound.samples.push_back(float(left(t)));
        sound.samples.push_back(float(right(t)));
    }
    return sound;
}

sSamples centred(double seconds, const std::function<double(double)>& value) { return stereo(seconds, value, value); }

// A steady tone has no loudness range and no spread; one that moves 10 dB between 30-s halves reads
// about 10 LU of range and a 10-s spread of 5 LU (three blocks at each level).
TEST(MusicShape, LoudnessRangeAndSpreadFollowTheLevel)
{
    const sMusicShape steady = musicShape(centred(60.0, [](double t) { return 0.1 * tone(1000.0, t); }));
    EXPECT_NEAR(steady.loudnessRange, 0.0, 0.3);
    EXPECT_NEAR(steady.tenSecondSpread, 0.0, 0.05);
    const sMusicShape moving = musicShape(
        centred(60.0, [](double t) { return (t < 30.0 ? 0.1 : 0.1 * dbToAmplitude(-10.0)) * tone(1000.0, t); }));
    EXPECT_NEAR(moving.loudnessRange, 10.0, 0.7);
    EXPECT_NEAR(moving.tenSecondSpread, 5.0, 0.1);
}

// The side against the mid: nothing for a centred sound, 0 dB for one channel alone, -9.5 dB for a
// source panned to twice the level on the left; the share above 5 kHz of a low and a high tone of
// equal level is half, and of the low tone alone next to nothing.
TEST(MusicShape, WidthAndBrightnessReadTheirReferenceSignals)
{
    const auto low = [](double t) { return 0.2 * tone(1000.0, t); };
    EXPECT_TRUE(std::isinf(musicShape(centred(12.0, low)).sideToMid));
    EXPECT_NEAR(musicShape(stereo(12.0, low, [](double) { return 0.0; })).sideToMid, 0.0, 0.01);
    EXPECT_NEAR(musicShape(stereo(12.0, low, [&](double t) { return 0.5 * low(t); })).sideToMid, -9.54, 0.01);

    EXPECT_NEAR(musicShape(centred(12.0, [&](double t) { return low(t) + 0.2 * tone(9000.0, t); })).above5kHz, -3.0,
                0.2);
    EXPECT_LT(musicShape(centred(12.0, low)).above5kHz, -40.0);
}

// A tone held for 10 s, then a decay of 20 dB a second: the body's level (10 dB under) is left after
// 0.5 s and 40 dB under it reached after 2 s, a release of 1.5 s; then the decay goes on for 1 s
// more and 1.5 s of silence end the file.
TEST(MusicShape, TheReleaseRunsFromTheBodyTo40dBUnderAndTheSilenceAfterIt)
{
    const auto decaying = [](double t) {
        const double gain = t < 10.0 ? 1.0 : t < 13.0 ? dbToAmplitude(-20.0 * (t - 10.0)) : 0.0;
        return 0.2 * gain * tone(440.0, t);
    };
    const sMusicShape shape = musicShape(centred(14.5, decaying));
    EXPECT_NEAR(shape.releaseSeconds, 1.5, 0.15);
    EXPECT_NEAR(shape.silenceSeconds, 2.5, 0.15);
}

// A jingle's stroke reaching 15 kHz twice a second over a low tone counts 120 a minute; the same
// strokes 60 dB under the tone count none.
TEST(MusicShape, StrokesReachingAbove12kHzAreCountedAgainstTheTracksPeak)
{
    const auto jingles = [](double level) {
        return centred(12.0, [=](double t) {
            const double stroke = std::fmod(t, 0.5) < 0.02 ? level * tone(15000.0, t) : 0.0;
            return 0.3 * tone(200.0, t) + stroke;
        });
    };
    EXPECT_NEAR(musicShape(jingles(0.05)).highStrokesPerMinute, 120.0, 6.0);
    EXPECT_EQ(musicShape(jingles(0.0003)).highStrokesPerMinute, 0.0);
}

TEST(MusicShape, EachTrackAndTheFamilysMediansAreJudgedNamingTheFigure)
{
    sMusicTargets targets;
    targets.loudnessRangeMin = 6.0;
    targets.loudnessRangeMedianMin = 8.0;
    targets.tenSecondSpreadMedianMin = 2.5;
    targets.sideToMidMedianMin = -6.0;
    targets.above5kHzMedianMin = -25.0;
    targets.releaseMedianMin = 1.5;
    targets.silenceMax = 0.5;
    targets.above5kHzMedianMax = -19.0;
    targets.highStrokesPerMinuteMax = 3.0;
    const sMusicShape good{9.0, 3.0, -5.0, -22.0, 1.0, 2.0, 0.3};
    EXPECT_EQ(judgeMusic("music", {{"music/a.ogg", good}, {"music/b.ogg", good}}, targets), std::vector<std::string>());

    const sMusicShape flat{4.2, 1.4, -10.3, -27.8, 0.0, 0.9, 2.0};
    const std::vector<std::string> expected = {"music/b.ogg: loudness range 4.2 LU, at least 6.0",
                                               "music/b.ogg: 2.0 s of silence after the release, at most 0.5",
                                               "music/c.ogg: loudness range 4.2 LU, at least 6.0",
                                               "music/c.ogg: 2.0 s of silence after the release, at most 0.5",
                                               "[music] median loudness range 4.2 LU, at least 8.0",
                                               "[music] median 10-s loudness spread 1.4 LU, at least 2.5",
                                               "[music] median side against the mid -10.3 dB, at least -6.0",
                                               "[music] median power above 5 kHz -27.8 dB, at least -25.0",
                                               "[music] median release 0.9 s, at least 1.5"};
    EXPECT_EQ(judgeMusic("music", {{"music/a.ogg", good}, {"music/b.ogg", flat}, {"music/c.ogg", flat}}, targets),
              expected);
    // Too bright: the median above 5 kHz over its window, a track that sizzles.
    const sMusicShape bright{9.0, 3.0, -5.0, -14.0, 20.0, 2.0, 0.3};
    const std::vector<std::string> sizzling = {"music/b.ogg: 20.0 strokes a minute above 12 kHz, at most 3.0",
                                               "music/c.ogg: 20.0 strokes a minute above 12 kHz, at most 3.0",
                                               "[music] median power above 5 kHz -14.0 dB, at most -19.0"};
    EXPECT_EQ(judgeMusic("music", {{"music/a.ogg", good}, {"music/b.ogg", bright}, {"music/c.ogg", bright}}, targets),
              sizzling);
}

} // namespace
} // namespace musicshape
