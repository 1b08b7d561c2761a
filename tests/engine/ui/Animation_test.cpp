/*
 * Follows an animation from its text keys to the picture shown at a given time. Sequence text
 * becomes a list of frame numbers counted from 1, a time picks a position in that list, and the
 * number found there picks a built frame: a rectangle of a sheet or a numbered picture of a
 * folder. The fixture registers the keys as an ini section before loading them, and a test that
 * needs pictures adds them first.
 */
#include "engine/ui/Animation.h"

#include "tests/common/FakeResourceManager.h"
#include "tests/common/FakeStringManager.h"
#include "tests/common/MessageOf.h"
#include "tests/common/RecordingLogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Frames = std::vector<unsigned>;

class Animation : public ::testing::Test
{
protected:
    // An animation loaded from one section of keys.
    UI::Animation load(const std::string& keys)
    {
        resources.addIni("anim.ini", "[A]\n" + keys);
        UI::Animation animation;
        animation.load(*resources.getIni("anim.ini"), "A");
        return animation;
    }

    test::RecordingLogManager logs;
    // The error text comes from here, with #sequence# replaced by the refused input, so the
    // messages expected below depend on this entry.
    test::FakeStringManager strings{{"error_control_bad_anim_sequence", "Bad sequence '#sequence#'."}};
    test::FakeResourceManager resources;
};

TEST_F(Animation, SequenceTextBecomesFrameNumbers)
{
    // A colon repeats the item before it and a falling range counts down. A repeat of 0 adds
    // nothing, so 5-6:0,1 leaves just 1. Spaces and tabs around numbers are skipped, and one
    // trailing comma is accepted.
    const struct
    {
        const char* text;
        Frames frames;
    } cases[] = {
        {"1-4:2", {1, 2, 3, 4, 1, 2, 3, 4}},
        {"8-5", {8, 7, 6, 5}},
        {"3:3", {3, 3, 3}},
        {"2,5", {2, 5}},
        {" 1 -\t3 , 7 : 2 ", {1, 2, 3, 7, 7}},
        {"4,", {4}},
        {"5-6:0,1", {1}},
        {"4294967295", {4294967295u}},
    };
    for (const auto& c : cases)
    {
        Frames frames;
        UI::Animation::parseSequence(c.text, frames);
        EXPECT_EQ(frames, c.frames) << c.text;
    }
}

TEST_F(Animation, MalformedOrHugeSequencesThrowNamingTheText)
{
    // An empty item between commas is refused, and so are two numbers with no separator.
    // 4294967296 is one more than a 32-bit unsigned holds. The last three are too long: 1000 x 66
    // = 66000 is over the limit of 65536. The final product would wrap to 1 in 32 bits and look
    // short, so the size check needs wider arithmetic or a division.
    for (const char* text : {"a", "1-x", "1:2-3", "1-", "1:", "1,,2", "1 2", "4294967296", "1-65537",
                             "1-1000:66", "1-4294967295:4294967295"})
        EXPECT_EQ(test::messageOf([&] {
                      Frames frames;
                      UI::Animation::parseSequence(text, frames);
                  }),
                  std::string("Bad sequence '") + text + "'.");
    // The limit is inclusive: 65536 numbers still pass, one more was refused above.
    Frames frames;
    UI::Animation::parseSequence("1-65536", frames);
    EXPECT_EQ(frames.size(), UI::Animation::kMaxSequenceSize);
}

TEST_F(Animation, LoadReadsTheKeysInTheirOrder)
{
    // A count of n stands for the sequence 1 to n, but a count of 1 gives no sequence at all.
    EXPECT_EQ(load("anim_frame_count = 4").getSequence(), (Frames{1, 2, 3, 4}));
    EXPECT_TRUE(load("anim_frame_count = 1").getSequence().empty());
    EXPECT_EQ(load("anim_sequence = 2,5\nanim_frame_count = 4").getSequence(), (Frames{2, 5}))
        << "the count is read only without a sequence";
    // A frame delay wins over anim_length: 5 frames x 0.1 = 0.5, and the 9 is ignored.
    EXPECT_FLOAT_EQ(load("anim_sequence = 1-5\nanim_frame_delay = 0.1\nanim_length = 9").getLength(), 0.5f);
    EXPECT_FLOAT_EQ(load("anim_sequence = 1-5\nanim_length = 9").getLength(), 9.0f);
    const UI::Animation defaults = load("");
    EXPECT_TRUE(defaults.isLooped());
    EXPECT_FLOAT_EQ(defaults.getLength(), 1.0f);
    EXPECT_EQ(defaults.getFrameSize(), Vector2(2, 2));
    EXPECT_FALSE(load("anim_looped = 0").isLooped());
    // A count obeys the same size limit as a written sequence and fails with the same message.
    EXPECT_EQ(test::messageOf([&] { load("anim_frame_count = 100000"); }), "Bad sequence '100000'.");
    EXPECT_EQ(test::messageOf([&] { load("anim_sequence = 1-x"); }), "Bad sequence '1-x'.");
}

TEST_F(Animation, TimeSelectsThePositionInTheSequence)
{
    // Four frames share one second, 0.25 each, so 0.3 falls in the second position, which holds
    // number 6. The index counts from 1. Times outside the length stay on the first or last
    // position. The animation loops by default, yet 7.0 is not wrapped, so a caller that wants
    // looping has to wrap the time itself.
    UI::Animation animation = load("anim_sequence = 5-8\nanim_length = 1");
    const struct
    {
        float time;
        unsigned number;
        unsigned index;
    } cases[] = {{0.0f, 5, 1}, {0.3f, 6, 2}, {0.99f, 8, 4}, {1.0f, 8, 4}, {7.0f, 8, 4}, {-0.1f, 5, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(animation.getFrameNumber(c.time), c.number) << c.time;
        EXPECT_EQ(animation.getFrameIndex(c.time), c.index) << c.time;
    }
    // Position 3 starts after two frames: 2 x 0.25 = 0.5.
    EXPECT_FLOAT_EQ(animation.getTimeOfIndex(3), 0.5f);
    EXPECT_EQ(load("anim_sequence = 3\nanim_length = 1").getFrameNumber(0.7f), 3u);
    // With no length there is nothing to divide the time by, and the answer is frame 1 rather than
    // the 3 that opens the sequence.
    EXPECT_EQ(load("anim_sequence = 3-4\nanim_length = 0").getFrameNumber(0.7f), 1u);
    EXPECT_FLOAT_EQ(load("anim_length = 1").getTimeOfIndex(2), 0.0f) << "no sequence, no division by zero";
}

TEST_F(Animation, ASheetIsCutRowByRowFromTheTopLeft)
{
    iTexture* sheet = resources.addTexture("sheet.png", 256, 128);
    // The sheet holds 256 / 64 = 4 columns and 128 / 64 = 2 rows, so 8 frames. Nine numbers in
    // nine seconds give one second each: 5.5 is frame 6, the second column of the second row,
    // whose corner is (64, 64).
    UI::Animation animation = load("picture = sheet.png\nanim_frame_size = 64,64\nanim_sequence = 1-9\nanim_length = 9");
    EXPECT_EQ(animation.getBuiltFrameCount(), 8u);
    EXPECT_EQ(animation.getFrameTexture(5.5f), sheet) << "frame 6";
    const Rect sixth = animation.getFrameRect(5.5f);
    EXPECT_EQ(sixth.min, Vector2(64, 64));
    EXPECT_EQ(sixth.max, Vector2(128, 128));
    // Frame 9 names no built frame.
    EXPECT_EQ(animation.getFrameTexture(8.5f), nullptr);
    EXPECT_EQ(animation.getFrameRect(8.5f).max, Vector2());
}

TEST_F(Animation, FrameSizesWithoutAnAxisTakeTheSheets)
{
    resources.addTexture("sheet.png", 256, 128);
    // A zero axis takes the sheet's own size. With both at zero the whole sheet is one frame, and
    // the sequence 1-4 shrinks to 1.
    UI::Animation whole = load("picture = sheet.png\nanim_frame_size = 0,0\nanim_sequence = 1-4");
    EXPECT_EQ(whole.getBuiltFrameCount(), 1u);
    EXPECT_EQ(whole.getSequence(), (Frames{1}));
    EXPECT_EQ(whole.getFrameRect(0.0f).max, Vector2(256, 128));

    // The width becomes 256 and 128 / 32 gives 4 rows. At 0.9 of the default one second, frame 4
    // shows, starting at 3 x 32 = 96.
    UI::Animation rows = load("picture = sheet.png\nanim_frame_size = 0,32\nanim_sequence = 1-4");
    EXPECT_EQ(rows.getBuiltFrameCount(), 4u);
    EXPECT_EQ(rows.getFrameRect(0.9f).min, Vector2(0, 96));
    EXPECT_EQ(rows.getSequence(), (Frames{1, 2, 3, 4}));

    EXPECT_EQ(load("picture = sheet.png\nanim_frame_size = 300,64\nanim_sequence = 1").getBuiltFrameCount(), 0u)
        << "a sheet smaller than one frame has none";
    // This would be 256000 x 128000 cells, so the count has to be checked before frames are built.
    EXPECT_EQ(load("picture = sheet.png\nanim_frame_size = 0.001,0.001\nanim_sequence = 1").getBuiltFrameCount(), 0u)
        << "more frames than a sheet may have";
}

TEST_F(Animation, AFolderGivesItsNumberedPicturesInOrder)
{
    iTexture* first = resources.addTexture("walk/01.png", 40, 50);
    resources.addTexture("walk/02.png", 40, 50);
    iTexture* third = resources.addTexture("walk/03.png", 40, 50);
    // There is no 04, so this picture is not reached and the folder counts three frames.
    resources.addTexture("walk/05.png", 40, 50);
    UI::Animation animation = load("picture = walk\nanim_frame_size = 40,50\nanim_frame_count = 3\nanim_length = 3");
    EXPECT_EQ(animation.getBuiltFrameCount(), 3u) << "the folder ends at the first gap";
    EXPECT_EQ(animation.getFrameTexture(0.0f), first);
    EXPECT_EQ(animation.getFrameTexture(2.5f), third);
    EXPECT_EQ(animation.getFrameRect(2.5f).max, Vector2(40, 50));
}

TEST_F(Animation, ANewPictureRebuildsTheFramesAndACopyKeepsThem)
{
    resources.addTexture("a.png", 128, 64);
    iTexture* b = resources.addTexture("b.png", 64, 64);
    UI::Animation animation = load("picture = a.png\nanim_frame_size = 64,64\nanim_frame_count = 2");
    EXPECT_EQ(animation.getBuiltFrameCount(), 2u);
    // The copy has frames of its own: giving the original a 64 x 64 picture leaves one frame
    // there, while both frames of a.png remain in the copy.
    const UI::Animation copy = animation;
    animation.setPicture("b.png");
    EXPECT_EQ(animation.getBuiltFrameCount(), 1u);
    EXPECT_EQ(animation.getFrameTexture(0.0f), b);
    UI::Animation copied = copy;
    EXPECT_EQ(copied.getBuiltFrameCount(), 2u);
    copied.setPicture("");
    EXPECT_EQ(copied.getFrameTexture(0.0f), nullptr) << "no picture, no frame";
}

} // namespace
