// The cut-scene stage of the shipped program, reached through the test options: the first cut-scene
// going on to its next stage's picture after Next, one stage of it played again and again, and a
// stage number the cut-scene lacks.

#include "tests/app/ProgramFixture.h"

namespace {

using namespace program_test;

// Points of the second stage's picture (the river and the boulder of the valley, which the first
// stage's road lacks), clear of the cart, the walkers and the text.
bool showsField(const sScreenshot& shot)
{
    static const test::sPngPicture field = dataPicture("cutscenes/cutscene01/valley.png");
    return showsBackdrop(shot, field, {{712, 236}, {582, 501}});
}

// The next button on the bottom strip, which hangs from the bottom edge's middle.
Vector2 sceneNextButton()
{
    const std::string file = "cutscenes/cutscenes.ini";
    return Vector2(512, 768) + iniPosition(file, "PANEL_BOTTOM") + iniPosition(file, "BUTTON_NEXT");
}

const char* const kSceneLoopCreated = "Scene loop created.";

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Next on the first stage fades the screen out; the second stage fades it in again with its picture
// before the cut-scene starts over (the test option plays it again each time it ends). Each round,
// Next is clicked as soon as the scene loop exists, well within the first stage's six seconds; the
// slow screenshots of a busy machine may miss a round's five seconds of field, so up to three rounds.
TEST_F(Program, NextInTheOpeningSceneShowsTheNextStagesPicture)
{
    cProgram program(home);
    program.setArguments({"-test-scene=1"});
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    bool fieldSeen = false;
    for (size_t round = 1; round <= 3 && !fieldSeen; ++round)
    {
        const Clock::time_point end = Clock::now() + kStartTimeout;
        while (Clock::now() < end && program.isRunning() && countOf(log(), kSceneLoopCreated) < round)
            std::this_thread::sleep_for(20ms);
        ASSERT_EQ(countOf(log(), kSceneLoopCreated), round) << log();
        ASSERT_TRUE(clickInWindow(window, sceneNextButton()));
        const auto fieldOrAgain = [&](const sScreenshot& shot) {
            return showsField(shot) || countOf(log(), kSceneLoopCreated) > round;
        };
        const sScreenshot shot = waitForShot(xDisplay(), window, fieldOrAgain, "scene_after_next.png");
        fieldSeen = showsField(shot) && countOf(log(), kSceneLoopCreated) == round;
    }
    EXPECT_TRUE(fieldSeen) << "no field after Next before the cut-scene started over";
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    EXPECT_TRUE(terminate(program));
}

TEST_F(Program, TheTestSceneWithAStagePlaysOnlyThatStageAgainAndAgain)
{
    cProgram program(home);
    program.setArguments({"-test-scene=1", "-stage=2"});
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    EXPECT_TRUE(showsField(waitForShot(xDisplay(), window, showsField, "scene_stage2.png")));
    // The stage lasts 5 s; each time it ends the cut-scene starts again.
    const Clock::time_point end = Clock::now() + 2 * kStartTimeout;
    while (Clock::now() < end && program.isRunning() && countOf(log(), "Scene loop created.") < 2)
        std::this_thread::sleep_for(100ms);
    EXPECT_GE(countOf(log(), "Scene loop created."), 2u) << log();
    EXPECT_TRUE(showsField(waitForShot(xDisplay(), window, showsField, "scene_stage2_again.png")));
    EXPECT_EQ(log().find("ERROR"), std::string::npos) << log();
    EXPECT_TRUE(terminate(program));
}

TEST_F(Program, AStageNumberTheCutSceneLacksEndsTheRunNamingIt)
{
    cProgram program(home);
    program.setArguments({"-test-scene=1", "-stage=9"});
    program.captureStderr(home / "stderr.txt");
    startWatched(program);
    const std::optional<int> status = program.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    for (const char* part : {"cutscenes/cutscenes.ini", "CUTSCENE_1", "stage_9"})
        EXPECT_NE(log().find(part), std::string::npos) << part << "\n" << log();
}

} // namespace
