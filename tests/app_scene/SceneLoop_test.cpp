/*
 * Plays short cut-scenes through the loop and checks how their stages change, end and fail to
 * load. The fixture registers a cut-scene list and its stage files; start() stores the chosen
 * cut-scene in the prefs and then creates the loop, which reads the choice and has its stages at
 * once. Prefs and options must therefore be set before start(). Tests then click, press Enter or
 * let frames of 0.1 s pass, and read the stages, the buttons and the fade, where 0 is black and
 * 255 is clear.
 */
#include "app/scene/SceneLoop.h"
#include "app/scene/SceneStage.h"
#include "engine/base/iPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Fade.h"
#include "tests/app_scene/SceneFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Scene::Loop;
using Scene::Stage;

// Cut-scene 1 of three one-second stages, the second without the next button; cut-scene 2 of one
// stage without the fade when skipped; cut-scene 3 whose second stage file is missing.
class SceneLoopTest : public test::SceneFixture
{
protected:
    SceneLoopTest()
    {
        const std::string button = "control = button\n" + faceKeys();
        // Both buttons share one face text, and their places are relative to the bottom and top
        // panels.
        resources.addIni("cutscenes/cutscenes.ini",
                         "[PANEL_BOTTOM]\nposition = 512, 700\n[PANEL_TOP]\nposition = 512, 60\n"
                         "[PANEL_CENTER]\nposition = 512, 384\n[ROLL_LEFT]\npicture = p.png\n"
                         "[ROLL_RIGHT]\npicture = p.png\n[BUTTON_NEXT]\n" +
                             button + "position = 300, 0\n[BUTTON_SKIP]\n" + button +
                             "position = 300, 0\n"
                             "[CUTSCENE_1]\nstage_1 = s1.ini\nstage_2 = s2.ini\nstage_3 = s3.ini\n"
                             "[CUTSCENE_2]\nstage_1 = quiet.ini\n"
                             "[CUTSCENE_3]\nstage_1 = s1.ini\nstage_2 = cutscenes/gone.ini\n");
        const std::string common = "[COMMON]\nstage_time = 1\n";
        resources.addIni("s1.ini", common + panelSection());
        resources.addIni("s2.ini", common + "next_button = 0\n" + panelSection());
        resources.addIni("s3.ini", common + panelSection());
        // With skip_fade_out = 0 a skip goes to black at once; without the key, as in s1.ini, it
        // starts a fade-out.
        resources.addIni("quiet.ini", common + "skip_fade_out = 0\n" + panelSection());
    }

    Loop* start(int cutscene = 1)
    {
        // The number is stored as text for the current user, before the loop is created. If
        // creation throws, m_loop keeps its former value, so stage() may be used only after a
        // start that succeeded.
        iPrefs::getInstance()->set("#cutscene", std::to_string(cutscene).c_str(), iPrefs::kCurrentUser);
        Loop* loop = UI::createControl<Loop>(root);
        m_loop = loop;
        return loop;
    }
    Stage& stage(unsigned index) const { return *m_loop->getStages()[index]; }
    void enter() { tap(os::eScanCode::Return); }
    // Frames until the stage has appeared.
    void settleStage(unsigned index)
    {
        // The appear curve lasts 0.5 s, about five frames. The limit of ten makes a stage that
        // never appears fail at the assertion instead of looping for ever.
        for (int update = 0; update < 10 && stage(index).isAppearing(); ++update)
            frame();
        ASSERT_FALSE(stage(index).isAppearing());
    }

private:
    // Not owned, and not cleared by deleteLoop, so stage() must not be called between deleting a
    // loop and the next start.
    Loop* m_loop = nullptr;
};

TEST_F(SceneLoopTest, StagesFollowOneAnotherByTimeNextAndEnter)
{
    Loop* loop = start();
    ASSERT_EQ(loop->getStages().size(), 3u);
    EXPECT_EQ(Fade::getValue(), 0.0f) << "black, fading in";
    EXPECT_EQ(ambient.stops, 1);
    EXPECT_TRUE(stage(0).isAppearing());
    EXPECT_FALSE(stage(1).isVisible());
    settleStage(0);

    // Next: stage 1 disappears along its curve while stage 2 appears.
    loop->getNextButton()->click();
    // The click itself does not change the stage; the next update does.
    frame();
    EXPECT_EQ(loop->getCurrentIndex(), 1u);
    EXPECT_TRUE(stage(1).isAppearing());
    EXPECT_FALSE(loop->getNextButton()->isVisible()) << "stage 2 hides the next button";
    // Two more frames of 0.1 s do not reach the end of the 0.5 s disappear curve, so both stages
    // are alive together here.
    frame();
    frame();
    EXPECT_TRUE(stage(0).isEnding());
    EXPECT_FALSE(stage(0).isFinished()) << "half way along its disappear curve";
    settleStage(1);

    // Enter with Alt held does nothing; alone it clicks the hidden button: stage 2 ends at once.
    driver.pressKey(os::eScanCode::LeftAlt);
    enter();
    driver.releaseKey(os::eScanCode::LeftAlt);
    frame();
    EXPECT_EQ(loop->getCurrentIndex(), 1u);
    EXPECT_FALSE(stage(1).isEnding());
    enter();
    EXPECT_EQ(loop->getCurrentIndex(), 2u);
    EXPECT_TRUE(stage(1).isFinished()) << "no disappear curve";
    EXPECT_TRUE(loop->getNextButton()->isVisible() && loop->getNextButton()->isActive());

    // The last stage ends by time: finished the frame it starts ending.
    for (int update = 0; update < 30 && !loop->isFinished(); ++update)
        frame();
    EXPECT_TRUE(loop->isFinished());
    EXPECT_TRUE(stage(2).isEnding());
    EXPECT_GE(stage(2).getTime(), 1.0f);
    // The time grows in float steps of 0.1, so the sum may pass 1 a step late; the upper bound
    // allows one extra frame and no more.
    EXPECT_LT(stage(2).getTime(), 1.15f);
    EXPECT_EQ(loop->getResult(), 0);
}

TEST_F(SceneLoopTest, NextOnTheLastStageDeactivatesTheButtonAndFinishesThatFrame)
{
    // Stage numbers count from 1. The loop then holds s3.ini alone, at index 0, so its first stage
    // is also its last.
    iPrefs::getInstance()->set("#cutscene_stage", "3", iPrefs::kCurrentUser);
    Loop* loop = start();
    ASSERT_EQ(loop->getStages().size(), 1u) << "only that stage";
    settleStage(0);
    loop->getNextButton()->click();
    EXPECT_FALSE(loop->getNextButton()->isActive());
    frame();
    EXPECT_TRUE(loop->isFinished());
    // The loop does not wait for the last stage's curve: it is finished while the stage is still
    // disappearing.
    EXPECT_TRUE(stage(0).isEnding() && !stage(0).isFinished()) << "along its disappear curve";

    // Input after the end does nothing.
    const float time = stage(0).getTime();
    loop->getNextButton()->click();
    loop->getSkipButton()->click();
    enter();
    frame();
    EXPECT_EQ(stage(0).getTime(), time) << "a finished loop updates nothing";
    // A skip that was accepted would have made this button inactive.
    EXPECT_TRUE(loop->getSkipButton()->isActive());
}

TEST_F(SceneLoopTest, SkipEndsTheWholeCutSceneBlackAtOnceOrFading)
{
    // The fade is read right after the skip: 255 means a fade-out has only begun, 0 means black at
    // once.
    const struct
    {
        int cutscene;
        float fade;
    } cases[] = {{1, 255.0f}, {2, 0.0f}};
    for (const auto& c : cases)
    {
        Loop* loop = start(c.cutscene);
        for (int update = 0; update < 5; ++update)
            frame();
        loop->getSkipButton()->click();
        EXPECT_EQ(Fade::getValue(), c.fade) << c.cutscene;
        EXPECT_FALSE(loop->getSkipButton()->isActive());
        EXPECT_FALSE(loop->isFinished());
        frame();
        EXPECT_TRUE(loop->isFinished()) << c.cutscene;
        // Left only once the fade-out is over: a fade going on would cover the next stage for good.
        // Black at once stays black although the loop's own fade-in still ran at the skip.
        if (c.fade > 0.0f)
        {
            // Finished and ready are two states: the loop is finished one frame after the skip but
            // ready only when the screen is black.
            EXPECT_FALSE(loop->isReady());
        }
        for (int update = 0; update < 12 && !loop->isReady(); ++update)
            frame();
        EXPECT_TRUE(loop->isReady()) << c.cutscene;
        EXPECT_EQ(Fade::getValue(), 0.0f) << c.cutscene;
        for (size_t later = 1; later < loop->getStages().size(); ++later)
            EXPECT_FALSE(stage(unsigned(later)).isVisible()) << "no further stage starts";
        // The loop of this pass must be gone before the next start creates another.
        deleteLoop();
    }
}

TEST_F(SceneLoopTest, AnInactiveWindowStopsTheCutScene)
{
    Loop* loop = start();
    frame();
    const float time = stage(0).getTime();
    platform.active = false;
    // Thirty frames are 3 s, three times the stage's length, so a stage whose time still ran would
    // have ended.
    for (int update = 0; update < 30; ++update)
        frame();
    EXPECT_EQ(stage(0).getTime(), time);
    EXPECT_EQ(loop->getCurrentIndex(), 0u);
    platform.active = true;
    frame();
    EXPECT_GT(stage(0).getTime(), time);
}

TEST_F(SceneLoopTest, TheResultAndTheCutSceneFollowTheOptionAndTheStore)
{
    platform.options.insert("-test-scene");
    // The option turns the result from 0 into 1. A cut-scene without a section gives an empty loop
    // that finishes in its first frame rather than an error.
    Loop* loop = start(7);
    EXPECT_EQ(loop->getResult(), 1);
    EXPECT_TRUE(loop->getStages().empty()) << "no section CUTSCENE_7";
    frame();
    EXPECT_TRUE(loop->isFinished());
    deleteLoop();

    // A stage number the section lacks names the list, the section and the key.
    iPrefs::getInstance()->set("#cutscene_stage", "4", iPrefs::kCurrentUser);
    const std::string message = test::messageOf([&] { start(1); });
    for (const char* part : {"cutscenes/cutscenes.ini", "CUTSCENE_1", "stage_4"})
        EXPECT_NE(message.find(part), std::string::npos) << message;
}

TEST_F(SceneLoopTest, AMissingStageFileNamesTheListTheSectionTheKeyAndTheFile)
{
    for (const char* chosen : {"", "2"})
    {
        SCOPED_TRACE(chosen);
        // Without a chosen stage the loop loads the whole list and fails at its second entry; with
        // 2 it goes straight to that entry. Both ways must give the same details.
        if (*chosen)
            iPrefs::getInstance()->set("#cutscene_stage", chosen, iPrefs::kCurrentUser);
        const std::string message = test::messageOf([&] { start(3); });
        for (const char* part : {"cutscenes/cutscenes.ini", "CUTSCENE_3", "stage_2", "cutscenes/gone.ini"})
            EXPECT_NE(message.find(part), std::string::npos) << message;
        // This does nothing if the failed creation left no loop behind.
        deleteLoop();
    }
}

TEST_F(SceneLoopTest, TheReloadCheatPlaysTheCutSceneAgainAndLivesAsLongAsTheLoop)
{
    Loop* loop = start();
    EXPECT_TRUE(cheats->hasCheat("R"));
    EXPECT_TRUE(cursor.visible);
    frame();
    // The cheat's handler is called directly. It ends the loop with result 1, where a cut-scene
    // played to its end gives 0.
    loop->onReloadCheat();
    EXPECT_TRUE(loop->isFinished());
    EXPECT_EQ(loop->getResult(), 1);
    // Deleting the loop must undo what it set up: its cheat goes, the cursor is hidden, and the
    // fade that began at black is left clear.
    deleteLoop();
    EXPECT_FALSE(cheats->hasCheat("R"));
    EXPECT_FALSE(cursor.visible);
    EXPECT_EQ(Fade::getValue(), 255.0f);
}

} // namespace
