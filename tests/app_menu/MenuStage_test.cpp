#include "app/menu/MenuStage.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FixedStepTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Menu::MenuStage;

// Menu stages of files in memory under a timer of fixed steps; the sounds they play are recorded
// by the control tree's sound function.
class MenuStageTest : public test::DialogFixture
{
protected:
    MenuStageTest() { root->setTimer(&timer); }
    ~MenuStageTest() override { deleteControls(); }

    MenuStage* makeStage(const std::string& text)
    {
        resources.addIni("stage.ini", text);
        auto* stage = UI::createControl<MenuStage>(root);
        stage->loadFile("stage.ini");
        return stage;
    }
    // The updates (from 1) at which a sound played, over that many updates of the step.
    std::vector<int> playedAt(float step, int updates)
    {
        timer.delta = step;
        played().clear();
        std::vector<int> plays;
        for (int update = 1; update <= updates; ++update)
        {
            const size_t before = played().size();
            frame();
            for (size_t play = before; play < played().size(); ++play)
                plays.push_back(update);
        }
        return plays;
    }

    test::FixedStepTimer timer{clock, 0.25f};
};

TEST_F(MenuStageTest, EachSoundPlaysOnceItsTimerPassesTheStartAndAgainEveryLoopPeriod)
{
    const struct
    {
        const char* keys;
        float step;
        std::vector<int> updates;
    } cases[] = {
        // Start 0 without a loop: on the first update (its timer is then above 0), never again.
        {"time_start = 0\ntime_loop = 0\n", 0.1f, {1}},
        // Start 0.5 with a period of 2: just over 0.5 s, 2.5 s, 4.5 s.
        {"time_start = 0.5\ntime_loop = 2\n", 0.25f, {3, 11, 19}},
        // A start at or past the period: the timer wraps before passing it.
        {"time_start = 2\ntime_loop = 2\n", 0.25f, {}},
        {"time_start = 3\ntime_loop = 2\n", 0.25f, {}},
        // Absent keys are 0.
        {"", 0.25f, {1}},
    };
    for (const auto& c : cases)
    {
        MenuStage* stage = makeStage(std::string("[COMMON]\n[SOUND_1]\nname = BIRD\n") + c.keys);
        EXPECT_EQ(playedAt(c.step, 20), c.updates) << c.keys;
        EXPECT_EQ(played(), std::vector<std::string>(c.updates.size(), "BIRD")) << c.keys;
        UI::deleteControl(stage);
        UI::flushDeletedControls();
    }
}

TEST_F(MenuStageTest, ALongFrameWrapsTheTimerByOnePeriodOnly)
{
    MenuStage* stage = makeStage("[COMMON]\n[SOUND_1]\nname = BIRD\ntime_loop = 1\n");
    EXPECT_EQ(playedAt(3.5f, 2), (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(stage->getSounds()[0].timer, 5.0f) << "3.5 - 1 + 3.5 - 1";
    EXPECT_FLOAT_EQ(stage->getRunningTime(), 7.0f);
}

TEST_F(MenuStageTest, TheSoundListEndsAtTheFirstMissingNumberOrEmptyName)
{
    MenuStage* stage = makeStage("[COMMON]\nstage_time = 12\n[SOUND_1]\nname = BIRD\n[SOUND_3]\nname = FROG\n");
    ASSERT_EQ(stage->getSounds().size(), 1u);
    EXPECT_EQ(stage->getSounds()[0].name, "BIRD");
    EXPECT_EQ(stage->getStageTime(), 12.0f);
    stage = makeStage("[COMMON]\n[SOUND_1]\nname =\n[SOUND_2]\nname = FROG\n");
    EXPECT_TRUE(stage->getSounds().empty());
}

TEST_F(MenuStageTest, WithTheExtraContentTheOffsetKeyReplacesTheBasePosition)
{
    const std::string common = "[COMMON]\nalign_hor = CENTER\nalign_ver = CENTER\nposition = 100, 50\n";
    const struct
    {
        bool extras;
        std::string keys;
        Vector2 base;
    } cases[] = {
        {false, "offset_ce = 5, 6\n", {100, 50}},
        {true, "offset_ce = 5, 6\n", {5, 6}},
        {true, "", {0, 0}},
    };
    for (const auto& c : cases)
    {
        generalLoop.extras = c.extras;
        EXPECT_EQ(makeStage(common + c.keys)->getBasePosition(), c.base) << c.extras << " " << c.keys;
    }
}

TEST_F(MenuStageTest, TheLayoutsControlsAreTheStagesChildren)
{
    MenuStage* stage = makeStage("[COMMON]\n[FIGURE]\ncontrol = picture\npicture = icon.png\nposition = 3, 4\n");
    ASSERT_EQ(stage->getChildren().size(), 1u);
    EXPECT_EQ(stage->getChildren().front()->getPictureName(), "icon.png");
}

} // namespace
