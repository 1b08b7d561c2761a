/*
 * Builds scene stages from ini text put together in strings, then checks the controls, sounds and
 * state flags that come out. The layout tests look only at the tree under the stage's panel, or at
 * the message thrown while it is built. The playing tests call start() and then step the fixture's
 * clock with frame(), 0.1 s an update, reading positions, animation times and sounds between
 * steps. The order matters there: updates made before start() leave the stage standing still.
 */
#include "app/scene/ScenePicture.h"
#include "app/scene/SceneStage.h"
#include "engine/ui/Fade.h"
#include "engine/ui/GamePanel.h"
#include "tests/app_scene/SceneFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Scene::Picture;
using Scene::Stage;

class SceneStageTest : public test::SceneFixture
{
protected:
    // One numbered section, with pN.png as its picture unless the keys open with their own
    // "picture =" line. So picture(2, "parent = PICTURE_1\n") gives the header, "picture = p2.png"
    // and then the parent line. Extra keys have to end with a line break, because callers append
    // the next section straight after them.
    static std::string picture(int number, const std::string& keys = std::string())
    {
        const std::string header = "[PICTURE_" + std::to_string(number) + "]\n";
        // Searching backwards from position 0 can match only at the very start, so a "picture ="
        // further down the keys does not count.
        if (keys.rfind("picture =", 0) == 0)
            return header + keys;
        return header + "picture = p" + std::to_string(number) + ".png\n" + keys;
    }
    static std::string nameOf(const UI::cControl* control) { return control->getPictureName().toUtf8(); }
    static std::vector<std::string> namesUnder(const UI::cControl* control)
    {
        std::vector<std::string> names;
        for (const UI::cControl* child : control->getChildren())
            names.push_back(nameOf(child));
        return names;
    }
    // Takes the panel's first child, so the panel must have one. The result is null when that
    // child is not a Picture, and callers use it unchecked.
    static Picture* onlyPicture(Stage* stage)
    {
        return dynamic_cast<Picture*>(stage->getPanel()->getChildren().front());
    }
    // At 0.1 s an update, run(5) is half a second of stage time.
    void run(int frames)
    {
        for (int update = 0; update < frames; ++update)
            frame();
    }
};

TEST_F(SceneStageTest, PicturesHangUnderTheirParentsWhateverTheOrderOfTheSections)
{
    // 1 under 3, 3 under 2: the first pass makes 2 and then 3, the second pass 1.
    Stage* stage = makeStage("[COMMON]\n" + panelSection() + picture(1, "parent = PICTURE_3\n") + picture(2) +
                             picture(3, "parent = PICTURE_2\n"));
    const UI::cControl* panel = stage->getPanel();
    // Stops the test on a mismatch, since the next line takes the front of this list.
    ASSERT_EQ(namesUnder(panel), std::vector<std::string>{"p2.png"});
    const UI::cControl* second = panel->getChildren().front();
    ASSERT_EQ(namesUnder(second), std::vector<std::string>{"p3.png"});
    EXPECT_EQ(namesUnder(second->getChildren().front()), std::vector<std::string>{"p1.png"});

    // Passes run in name order: the section numbered 10 comes before the one numbered 2.
    std::string ten = "[COMMON]\n";
    // Ten sections are the fewest that tell the two orders apart: compared as text, PICTURE_10
    // sorts before PICTURE_2 because "1" is less than "2".
    for (int number = 1; number <= 10; ++number)
        ten += picture(number);
    EXPECT_EQ(namesUnder(makeStage(ten)->getPanel()),
              (std::vector<std::string>{"p1.png", "p10.png", "p2.png", "p3.png", "p4.png", "p5.png", "p6.png", "p7.png",
                                        "p8.png", "p9.png"}));
}

TEST_F(SceneStageTest, CyclesAndUnknownParentsThrowInsteadOfLooping)
{
    const std::string cycle = "Check the stage ini for cyclic parent references (A->B, B->A).";
    // A section that is its own parent gives the same message as a cycle of two. The other
    // messages repeat the parent as the ini wrote it: a text section cannot be a parent here, and
    // picture_2 does not match PICTURE_2 because case counts.
    const struct
    {
        std::string pictures;
        std::string message;
    } cases[] = {
        {picture(1, "parent = PICTURE_2\n") + picture(2, "parent = PICTURE_1\n"), cycle},
        {picture(1) + picture(2, "parent = PICTURE_2\n"), cycle},
        {picture(1, "parent = TEXT_1\n") + "[TEXT_1]\nfont = test\n", "Wrong parent name: TEXT_1"},
        {picture(1, "parent = picture_2\n") + picture(2), "Wrong parent name: picture_2"},
        // A section after a gap is not collected.
        {picture(1, "parent = PICTURE_3\n") + picture(3), "Wrong parent name: PICTURE_3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::messageOf([&] { makeStage("[COMMON]\n" + c.pictures); }), c.message) << c.pictures;
}

TEST_F(SceneStageTest, AGapEndsEachKindOfNumberedSection)
{
    // Number 2 is absent from all three kinds, so each kind stops after its first section and
    // number 3 is left out, although it is well formed.
    Stage* stage = makeStage("[COMMON]\n" + picture(1) + picture(3) +
                             "[TEXT_1]\nfont = test\n[TEXT_3]\nfont = test\n"
                             "[SOUND_1]\nname = A\n[SOUND_3]\nname = C\n");
    EXPECT_EQ(stage->getPanel()->getChildren().size(), 2u) << "one picture and one text";
    ASSERT_EQ(stage->getSounds().size(), 1u);
    EXPECT_EQ(stage->getSounds()[0].name, "A");
}

TEST_F(SceneStageTest, ADelayedAnimationWaitsBeforeEachPassAndRestsAfterTheLast)
{
    // A looped one-second animation of four frames, a half-second pause, two passes after the first.
    Stage* stage =
        makeStage("[COMMON]\n" + picture(1, "picture = sheet.png\nanim_frame_size = 64, 64\nanim_frame_count = 4\n"
                                            "anim_length = 1\nanim_looped = 1\nanim_delay = 0.5\nanim_loops = 2\n"));
    Picture* animated = onlyPicture(stage);
    ASSERT_EQ(animated->getAnimationMode(), Picture::ANIMATION_DELAYED);
    stage->start();
    // Runs of updates that move the animation (true) or not (false).
    std::vector<bool> runs;
    std::vector<int> lengths;
    // Three pauses of about 5 updates and three passes of about 10 take some 45 updates. The other
    // 35 or so show that the animation stays at rest afterwards.
    for (int update = 0; update < 80; ++update)
    {
        const float before = animated->getAnimationTime();
        frame();
        // An exact comparison is enough, as a resting animation must leave its time untouched,
        // while a jump back to the start of a loop still counts as movement.
        const bool moved = animated->getAnimationTime() != before;
        // A new run opens on the first update and whenever movement starts or stops; otherwise the
        // current run just grows by one.
        if (runs.empty() || runs.back() != moved)
        {
            runs.push_back(moved);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    EXPECT_EQ(runs, (std::vector<bool>{false, true, false, true, false, true, false}));
    ASSERT_EQ(lengths.size(), 7u);
    // The tolerance of one update allows for a boundary that falls between two steps. The last run
    // has no length check, being only what is left of the 80 updates.
    for (size_t pause : {0u, 2u, 4u})
        EXPECT_NEAR(lengths[pause], 5, 1) << "half a second at 0.1 s steps, run " << pause;
    for (size_t pass : {1u, 3u, 5u})
        EXPECT_NEAR(lengths[pass], 10, 1) << "a second, run " << pass;
}

TEST_F(SceneStageTest, TheAnimationModeFollowsTheLastSettingGiven)
{
    const std::string sheet = "picture = sheet.png\nanim_frame_size = 64, 64\nanim_frame_count = 4\nanim_length = 1\n";
    const struct
    {
        std::string keys;
        Picture::eAnimationMode mode;
    } cases[] = {
        {"", Picture::ANIMATION_NONE},
        {sheet, Picture::ANIMATION_PLAIN},
        {sheet + "anim_delay = 0\n", Picture::ANIMATION_DELAYED},
        // A delay without passes: delayed, yet it never plays.
        {sheet + "anim_delay = 0.5\n", Picture::ANIMATION_DELAYED},
        {sheet + "anim_delay = 0\nanim_curve = hold\n", Picture::ANIMATION_CURVE},
    };
    for (const auto& c : cases)
    {
        Stage* stage = makeStage("[COMMON]\ncurve = scene.curve\n" + picture(1, c.keys));
        Picture* animated = onlyPicture(stage);
        EXPECT_EQ(animated->getAnimationMode(), c.mode) << c.keys;
        stage->start();
        // Two seconds, longer than the 0.5 s delay and the one-second animation together, so an
        // animation that was going to play would have moved by now.
        run(20);
        // The mode alone does not single out the case, as two rows are delayed; the "0.5" in the
        // keys picks the one with a real pause.
        if (c.mode == Picture::ANIMATION_DELAYED && c.keys.find("0.5") != std::string::npos)
        {
            EXPECT_EQ(animated->getAnimationTime(), 0.0f) << "anim_delay without anim_loops never animates";
        }
        if (c.mode == Picture::ANIMATION_CURVE)
        {
            EXPECT_EQ(animated->getFrameIndex(), 3u) << "the constant curve holds the time at 0.5 s";
        }
    }
}

TEST_F(SceneStageTest, AnAnimationCurveTheSetLacksNamesTheFileTheSetAndTheCurve)
{
    const std::string message =
        test::messageOf([&] { makeStage("[COMMON]\ncurve = scene.curve\n" + picture(1, "anim_curve = missing\n")); });
    // The parts are looked for one by one, so the wording around them is free to change.
    for (const char* part : {"stage1.ini", "PICTURE_1", "scene.curve", "missing"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST_F(SceneStageTest, APictureAndATextMoveAlongTheirFoldersCurvesOnceTheStageRuns)
{
    Stage* stage = makeStage("[COMMON]\ncurve = scene.curve\n" + picture(1, "curve_folder = move\n") +
                             "[TEXT_1]\nfont = test\ncurve_folder = move\n[TEXT_2]\nfont = test\n");
    // The casts below rely on the order of the children: the picture first, then the two texts by
    // number.
    const auto& children = stage->getPanel()->getChildren();
    ASSERT_EQ(children.size(), 3u);
    auto* moved = dynamic_cast<Picture*>(children.front());
    auto* text = dynamic_cast<Scene::Text*>(*std::next(children.begin()));
    auto* still = dynamic_cast<Scene::Text*>(children.back());
    ASSERT_TRUE(moved && text && still);
    EXPECT_TRUE(moved->getMovement() && text->getMovement());
    // TEXT_2 names no curve_folder, so it gets no movement at all.
    EXPECT_EQ(still->getMovement(), nullptr);
    run(3);
    EXPECT_EQ(moved->getPosition().x, 0.0f) << "an inactive stage stands still";
    stage->start();
    run(5);
    // Five updates make half a second, where the folder's curve has reached 50. The three updates
    // before start() must not count, or x would be further along.
    EXPECT_NEAR(moved->getPosition().x, 50.0f, 0.5f);
    EXPECT_NEAR(text->getPosition().x, 50.0f, 0.5f);
}

TEST_F(SceneStageTest, SoundsPlayOnceEachWhenTheStageTimePassesTheirStartEvenWhileEnding)
{
    Stage* stage = makeStage("[COMMON]\nstage_time = 1\n" + panelSection() +
                             "[SOUND_1]\nname = FIRST\n[SOUND_2]\nname = LATE\ntime_start = 1.05\n"
                             "[SOUND_3]\nname = NEVER\ntime_start = 5\n");
    stage->start();
    std::vector<std::pair<int, std::string>> plays;
    // The limit of 20 updates makes a stage that never finishes fail the check below instead of
    // hanging the test.
    for (int update = 1; update <= 20 && !stage->isFinished(); ++update)
    {
        // Counted before finishByTime(), so a sound set off by the ending itself would also be
        // booked to this update.
        const size_t before = played().size();
        if (stage->isTimeUp())
            stage->finishByTime();
        frame();
        for (size_t play = before; play < played().size(); ++play)
            plays.emplace_back(update, played()[play]);
    }
    EXPECT_TRUE(stage->isFinished());
    // NEVER starts at 5 s, while the loop covers 2 s at most.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0], (std::pair<int, std::string>{1, "FIRST"}));
    EXPECT_EQ(plays[1].second, "LATE") << "past the stage time, while the panel disappears";
    // Ten updates reach only 1.0 s, short of the 1.05 s start, so the eleventh is the earliest
    // that can play it.
    EXPECT_GT(plays[1].first, 10);
}

TEST_F(SceneStageTest, TheEndsFollowTheFlagsAndActOnlyOnARunningStage)
{
    // No stage time: up on its first frame.
    Stage* stage = makeStage("[COMMON]\n" + panelSection());
    EXPECT_TRUE(stage->isTimeUp());
    stage->finishByTime();
    EXPECT_FALSE(stage->isEnding()) << "not started: inactive";
    stage->start();
    EXPECT_TRUE(stage->isAppearing());
    run(6);
    EXPECT_FALSE(stage->isAppearing());
    EXPECT_TRUE(stage->isReady());
    stage->finishByTime();
    EXPECT_TRUE(stage->isEnding());
    // 0.3 s is still inside the half-second curve; three more updates make 0.6 s and pass its end.
    run(3);
    EXPECT_FALSE(stage->isFinished()) << "the panel disappears along its half-second curve";
    run(3);
    EXPECT_TRUE(stage->isFinished());
    EXPECT_FALSE(stage->isVisible() || stage->isActive() || stage->isEnabled());

    // At once: black without skip_fade_out, a full view fading out with it; gone on the next update.
    for (const bool skipFade : {false, true})
    {
        // A value between the two expected results, so neither check can pass merely because the
        // fade was left alone.
        Fade::setValue(128.0f);
        // The bool becomes "0" or "1" in the ini text. Nine seconds of stage time keep the stage
        // from running out in the two frames played here.
        Stage* once = makeStage("[COMMON]\nstage_time = 9\nskip_fade_out = " + std::to_string(skipFade) + "\n");
        once->start();
        frame();
        once->finishAtOnce();
        EXPECT_EQ(Fade::getValue(), skipFade ? 255.0f : 0.0f);
        frame();
        EXPECT_TRUE(once->isFinished()) << skipFade;
    }
}

} // namespace
