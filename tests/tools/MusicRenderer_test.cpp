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

} // namespace
