#include "engine/sound/SoundVariation.h"

#include <gtest/gtest.h>

#include <set>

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

} // namespace
