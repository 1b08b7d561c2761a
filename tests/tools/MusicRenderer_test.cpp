#include "tests/common/TestPaths.h"
#include "tools/sound_maker/music/MusicRenderer.h"

#include "tools/sound_maker/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// The controller values a channel is sent between two times, in order.
std::vector<std::pair<double, int>> controls(const std::vector<music::sPerformed>& events, int channel,
                                             int controller, double from, double to)
{
    std::vector<std::pair<double, int>> values;
    for (const music::sPerformed& event : events)
        if (event.kind == music::sPerformed::CONTROL && event.channel == channel && event.key == controller &&
            event.seconds >= from && event.seconds < to)
            values.emplace_back(event.seconds, event.value);
    return values;
}

// A lead's long note swells (expression from 0.84 of the dynamic's mf to 1.08 at three fifths of it,
// back to 0.96) and gains vibrato after its first third; the harmony's long note, a lead's short
// notes and the notes of an unnamed melody's figures keep the dynamic and no vibrato.
TEST(MusicRenderer, ALeadsLongNotesSwellAndGainDelayedVibrato)
{
    const music::sScore score = music::parseScore(R"(title Swell
key C major
meter 4/4
tempo 120
voice flute 73 role=lead
voice strings 48 role=harmony
section A
chords C | C | C
flute c5:1 | c5:8 d e f g a b c6 | -
strings e4:1 | e4:1 | -
form A
)");
    const std::vector<music::sPerformed> events = music::perform(score);
    const music::sNote* held = nullptr;
    for (const music::sNote& note : score.notes)
        if (note.voice == 0 && held == nullptr)
            held = &note;
    ASSERT_NE(held, nullptr);
    const double start = held->start;
    const double end = held->start + held->length;
    const auto expression = controls(events, 0, music::kExpressionController, start, end);
    ASSERT_GE(expression.size(), 5u);
    const int mf = music::kStartingExpression;
    EXPECT_NEAR(expression.front().first, start, 1e-9);
    EXPECT_NEAR(expression.front().second, 0.84 * mf, 1.0);
    const auto top = std::max_element(expression.begin(), expression.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_NEAR(top->second, 1.08 * mf, 1.0);
    EXPECT_NEAR((top->first - start) / (end - start), 0.6, 0.06);
    EXPECT_NEAR(expression.back().second, 0.96 * mf, 2.0);

    const auto vibrato = controls(events, 0, music::kModulationController, start, end);
    ASSERT_FALSE(vibrato.empty());
    EXPECT_GE(vibrato.front().first, start + 0.33 * (end - start) - 1e-9);
    int deepest = 0;
    for (const auto& [at, value] : vibrato)
        deepest = std::max(deepest, value);
    EXPECT_GE(deepest, 40);
    // The eighths of the second bar neither swell nor shake.
    EXPECT_TRUE(controls(events, 0, music::kModulationController, end + 0.05, score.length - 0.6).empty());
    for (const auto& [at, value] : controls(events, 0, music::kExpressionController, end + 0.05, score.length - 0.6))
        EXPECT_EQ(value, mf) << at;

    const auto strings = controls(events, 1, music::kExpressionController, 0.0, score.length - 0.6);
    ASSERT_FALSE(strings.empty());
    for (const auto& [at, value] : strings)
        EXPECT_EQ(value, mf) << at;
    EXPECT_TRUE(controls(events, 1, music::kModulationController, 0.0, 10.0).empty());
}

// The synthesizer is told the notes as the score holds them: a slurred note is still sounding when the
// next one starts, 10 to 30 ms of overlap; a lead's notes start 10 to 20 ms after their beat; the
// last notes ring on until after the written end.
TEST(MusicRenderer, TheEventsCarryLegatoAndTheLeadBehindTheBeat)
{
    const music::sScore score = music::parseScore(R"(title Legato
key C major
meter 4/4
tempo 60
voice flute 73 role=lead
section A
chords C | C
flute (c5:4 d e f) | g5:4 a b c6
form A
)");
    std::vector<double> starts;
    std::vector<double> ends;
    for (const music::sPerformed& event : music::perform(score))
    {
        if (event.kind == music::sPerformed::ON)
            starts.push_back(event.seconds);
        else if (event.kind == music::sPerformed::OFF)
            ends.push_back(event.seconds);
    }
    ASSERT_EQ(starts.size(), 8u);
    ASSERT_EQ(ends.size(), 8u);
    std::sort(ends.begin(), ends.end());
    double earliest = 1.0;
    double latest = 0.0;
    for (size_t index = 0; index < 8; ++index)
    {
        // The second bar is broadened by 4%.
        const double beat = index < 4 ? double(index) : 4.0 + double(index - 4) * 1.04;
        const double late = starts[index] - beat;
        EXPECT_GE(late, 0.010 - 1e-9) << index;
        EXPECT_LE(late, 0.020 + 1e-9) << index;
        earliest = std::min(earliest, late);
        latest = std::max(latest, late);
    }
    EXPECT_GE(latest - earliest, 0.004);
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_GE(ends[index] - starts[index + 1], 0.010 - 1e-9) << index;
        EXPECT_LE(ends[index] - starts[index + 1], 0.030 + 1e-9) << index;
    }
    for (size_t index = 3; index < 7; ++index)
        EXPECT_LT(ends[index], starts[index + 1]) << index;
    EXPECT_GT(ends.back(), score.length + 1.5);
}

// With roles named, the tune sits about 4 LU (2.5 to 6) under the mix whichever instrument plays it, a loud
// recorder, a soft dulcimer or an English horn, and the percussion is heard but does not lead: its
// stem 3 to 12 LU under the mix.
TEST(MusicRenderer, RolesBalanceTheTuneAndThePercussionWhateverPlaysThem)
{
    for (const char* lead : {"74", "15", "69"})
    {
        const music::sScore score = music::parseScore(std::string(R"(title Balance
key G major
meter 4/4
tempo 100
voice tune )") + lead + R"( role=lead
voice strings 48 role=harmony center=b3
voice harp 46 role=harmony center=g3
voice bass 32 role=bass center=g2
voice drum drums role=percussion
figure hold c:1
figure arp 1:8 5 8 10 8 5 3 5
figure walk b:4 5 b 5
figure beat shaker:8 shaker _shaker shaker shaker shaker _shaker shaker
section A
chords G | C | D | G
tune g4:4 a b d5 | e5:2 d5 | c5:4 b4 a f# | g4:1
strings hold
harp arp
bass walk
drum beat
form A
)");
        // The whole mix, the tune's stem and the percussion's, over one balance.
        const std::vector<std::vector<float>> renders =
            music::renderStems(score, MUSIC_SOUNDFONT, kRate, {{}, {0}, {4}});
        const double mix = synth::measureLoudness(renders[0], 2, kRate).lufs;
        const double tune = synth::measureLoudness(renders[1], 2, kRate).lufs - mix;
        EXPECT_GE(tune, -6.0) << lead;
        EXPECT_LE(tune, -2.5) << lead;
        const double percussion = synth::measureLoudness(renders[2], 2, kRate).lufs - mix;
        EXPECT_GE(percussion, -12.0) << lead;
        EXPECT_LE(percussion, -3.0) << lead;
    }
}

// Each of the game's scores, as the data build renders it (at half the rate, for time): the stem of its
// lead voices together sits about 4 LU (2.5 to 5.5) under the mix whichever instruments carry the
// tune, and its percussion, where it has any, is heard: at most 12 LU under the mix.
std::vector<std::string> gameScores()
{
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(test::kSourceRoot) + "/tools/sound_maker/music/scores"))
        if (entry.path().extension() == ".score")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GameScoreStems : public testing::TestWithParam<std::string>
{
};

TEST_P(GameScoreStems, TheTuneSitsUnderTheMixAndThePercussionIsHeard)
{
    std::ifstream in(std::string(test::kSourceRoot) + "/tools/sound_maker/music/scores/" + GetParam() + ".score");
    std::ostringstream text;
    text << in.rdbuf();
    const music::sScore score = music::parseScore(text.str());
    std::vector<int> lead;
    std::vector<int> percussion;
    for (size_t voice = 0; voice < score.voices.size(); ++voice)
    {
        // The scores name every voice's role: that is what sets their balance.
        EXPECT_TRUE(score.voices[voice].roleNamed) << score.voices[voice].name;
        if (score.voices[voice].role == music::eRole::LEAD)
            lead.push_back(int(voice));
        else if (score.voices[voice].role == music::eRole::PERCUSSION)
            percussion.push_back(int(voice));
    }
    ASSERT_FALSE(lead.empty());
    std::vector<std::vector<int>> stems{{}, lead};
    if (!percussion.empty())
        stems.push_back(percussion);
    constexpr int kHalfRate = kRate / 2;
    const std::vector<std::vector<float>> renders = music::renderStems(score, MUSIC_SOUNDFONT, kHalfRate, stems);
    const double mix = synth::measureLoudness(renders[0], 2, kHalfRate).lufs;
    const double tune = synth::measureLoudness(renders[1], 2, kHalfRate).lufs - mix;
    RecordProperty("leadUnderMix", std::to_string(tune));
    EXPECT_GE(tune, -5.5);
    EXPECT_LE(tune, -2.5);
    if (!percussion.empty())
    {
        const double drums = synth::measureLoudness(renders[2], 2, kHalfRate).lufs - mix;
        RecordProperty("percussionUnderMix", std::to_string(drums));
        EXPECT_GE(drums, -12.0);
    }
}

INSTANTIATE_TEST_SUITE_P(MusicRenderer, GameScoreStems, testing::ValuesIn(gameScores()),
                         [](const testing::TestParamInfo<std::string>& score) { return score.param; });

} // namespace
