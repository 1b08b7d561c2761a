// The cut-scene stage of the shipped program, reached through the test options: one stage of the
// first cut-scene played again and again, and a stage number the cut-scene lacks.

#include "tests/app/ProgramFixture.h"
#include "tools/picture_maker/ScenePictures.h"

namespace {

using namespace program_test;

// Points of the second stage's field (the backdrop of 800 x 480 in the middle of the game area,
// a little above the centre), clear of the walker and the text.
bool showsField(const sScreenshot& shot)
{
    if (shot.width < 1024 || shot.height < 768)
        return false;
    for (const auto& [x, y] : {std::pair{180, 180}, std::pair{840, 200}})
        if (!isNear(shot.at(x, y), pictures::kSceneField, 24))
            return false;
    return true;
}

size_t countOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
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
