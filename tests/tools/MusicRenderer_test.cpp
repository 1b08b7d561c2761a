#include "tools/sound_maker/music/MusicRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

float peakOf(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0.0f;
    for (size_t index = from; index < to; ++index)
        peak = std::max(peak, std::abs(samples[index]));
    return peak;
}

TEST(MusicRenderer, AScoreSoundsFromItsStartAndDecaysToSilenceAfterTheLastNote)
{
    const music::sScore score = music::parseScore(R"(title One chord
key C major
meter 4/4
tempo 120
voice harp 46
voice strings 48
section A
chords C
harp c4:4 e g c5
strings c3:1
form A
)");
    const std::vector<float> stereo = music::renderScore(score, MUSIC_SOUNDFONT, kRate);
    const size_t frames = stereo.size() / 2;
    // The chord's two seconds, then its decay: longer than the notes, ended once a second is silent.
    ASSERT_GT(frames, size_t(3 * kRate));
    EXPECT_GT(peakOf(stereo, 0, size_t(kRate) * 2), 0.01f);
    EXPECT_LT(peakOf(stereo, stereo.size() - size_t(kRate) * 2, stereo.size()), 1.0e-4f);
    // Nothing before the first note: the opening ramp cannot cut into it.
    EXPECT_LT(peakOf(stereo, 0, size_t(0.010 * kRate) * 2), 1.0e-6f);
}

// The players let go of the last chord over 2 to 3 s instead of all at once: 1.5 s after the written
// end (when a cut chord's reverb has died away) it still sounds, fading; 3.3 s after, it is near
// silence.
TEST(MusicRenderer, TheLastChordIsReleasedOverSecondsNotCut)
{
    const music::sScore score = music::parseScore(R"(title Held
key C major
meter 4/4
tempo 120
voice strings 48
voice cello 42
section A
chords C
strings e4:1
cello c3:1
form A
)");
    const std::vector<float> stereo = music::renderScore(score, MUSIC_SOUNDFONT, kRate);
    const auto at = [](double seconds) { return size_t(seconds * kRate) * 2; };
    const float body = peakOf(stereo, at(1.0), at(1.5));
    const float released = peakOf(stereo, at(score.length + 1.5), at(score.length + 1.7));
    EXPECT_GT(released, body * 0.02f);
    EXPECT_LT(released, body * 0.3f);
    EXPECT_LT(peakOf(stereo, at(score.length + 3.3), at(score.length + 3.5)), body * 0.01f);
}

// A track ends 0.2 s after its last 100 ms within 42 dB of its body: 2 s of a tone, 1 s at 30 dB
// under it, then 3 s at 60 dB under it are cut 3.2 s in.
TEST(MusicRenderer, ATrackEndsSoonAfterItsReleaseHasFaded)
{
    std::vector<float> stereo;
    for (const auto& [seconds, amplitude] : {std::pair{2.0, 0.3}, {1.0, 0.3e-1 * 0.3}, {3.0, 0.3e-3}})
        for (int frame = 0; frame < int(seconds * kRate); ++frame)
        {
            const float value = float(amplitude * std::sin(frame * 0.05));
            stereo.insert(stereo.end(), {value, value});
        }
    music::endAfterRelease(stereo, kRate);
    EXPECT_NEAR(double(stereo.size() / 2) / kRate, 3.2, 0.01);
}

} // namespace
