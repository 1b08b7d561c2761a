#include "engine/sound/SoundVariation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using SoundVariation::pickTake;

TEST(SoundVariation, ATakeIsNeverTheLastOneAndEachOtherIsReachedAcrossTheDraws)
{
    struct Case
    {
        size_t count;
        size_t last;
        std::set<size_t> reached;
    };
    const size_t none = 99;
    const Case cases[] = {
        {1, none, {0}},       {1, 0, {0}},       // one take plays every time
        {2, 0, {1}},          {2, 1, {0}},       // two takes alternate
        {3, none, {0, 1, 2}}, {4, 2, {0, 1, 3}}, // the first play may be any; then all but the last
        {4, 0, {1, 2, 3}},    {4, 3, {0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << " takes, last " << c.last);
        std::set<size_t> reached;
        for (int step = 0; step <= 1000; ++step)
        {
            const size_t take = pickTake(c.count, c.last, float(step) / 1000.0f);
            ASSERT_LT(take, c.count);
            reached.insert(take);
        }
        // Draws outside 0..1 stay within the takes too.
        reached.insert(pickTake(c.count, c.last, -0.5f));
        reached.insert(pickTake(c.count, c.last, 1.5f));
        EXPECT_EQ(reached, c.reached);
    }
}

TEST(SoundVariation, PitchAndGainSpreadEvenlyAroundOne)
{
    EXPECT_FLOAT_EQ(SoundVariation::spreadPitch(0.04f, 0.0f), 0.96f);
    EXPECT_FLOAT_EQ(SoundVariation::spreadPitch(0.04f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(SoundVariation::spreadPitch(0.04f, 1.0f), 1.04f);
    EXPECT_FLOAT_EQ(SoundVariation::spreadPitch(0.0f, 0.9f), 1.0f);
    EXPECT_NEAR(SoundVariation::spreadGain(2.0f, 0.0f), 0.794328f, 1e-6f);
    EXPECT_FLOAT_EQ(SoundVariation::spreadGain(2.0f, 0.5f), 1.0f);
    EXPECT_NEAR(SoundVariation::spreadGain(2.0f, 1.0f), 1.258925f, 1e-6f);
    EXPECT_FLOAT_EQ(SoundVariation::spreadGain(0.0f, 0.1f), 1.0f);
}

TEST(SoundVariation, ThePlayersSourceDrawsWithinZeroAndOneAndRepeatsFromItsStart)
{
    SoundVariation::RandomSource first = SoundVariation::makeRandomSource();
    SoundVariation::RandomSource second = SoundVariation::makeRandomSource();
    float low = 1.0f;
    float high = 0.0f;
    for (int draw = 0; draw < 2000; ++draw)
    {
        const float value = first();
        ASSERT_EQ(value, second());
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

// The music's first track as the sets draw it: of nine, from a source's first draw. Two starts with
// different seeds (neighbours, as clocks and counters give them) begin on the same track as often as
// two independent uniform draws do, 1 in 9; a generator seeded with the raw number would begin
// neighbouring seeds on the same track nearly always.
TEST(SoundVariation, StartsWithDifferentSeedsBeginOnTheSameTrackAsOftenAsIndependentDraws)
{
    constexpr size_t kTracks = 9;
    constexpr uint32_t kPairs = 4000;
    const auto firstTrack = [](uint32_t seed) {
        return SoundVariation::pickTake(kTracks, kTracks, SoundVariation::makeRandomSource(seed)());
    };
    uint32_t same = 0;
    std::vector<uint32_t> perTrack(kTracks, 0);
    for (uint32_t seed = 0; seed < kPairs; ++seed)
    {
        const size_t first = firstTrack(seed);
        ++perTrack[first];
        same += first == firstTrack(seed + 1) ? 1u : 0u;
    }
    const double expected = 1.0 / double(kTracks);
    const double deviation = std::sqrt(expected * (1.0 - expected) / double(kPairs));
    EXPECT_NEAR(double(same) / double(kPairs), expected, 4.0 * deviation);
    for (size_t track = 0; track < kTracks; ++track)
        EXPECT_NEAR(double(perTrack[track]) / double(kPairs), expected, 4.0 * deviation) << "track " << track;
    EXPECT_EQ(firstTrack(7), firstTrack(7));
}

} // namespace
