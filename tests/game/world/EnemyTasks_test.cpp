/*
 * Steps the ruin and steal tasks by hand and checks the animation, position and result they show
 * on the way. A test places a target and an enemy, builds the task from pointers to both, and then
 * either runs it to its end or stops at the first step that plays a certain animation. The task is
 * advanced by direct calls to update, so a pause or a theft can be interrupted at an exact step.
 */
#include "game/world/EnemyTasks.h"

#include "game/objects/EnemyLogic.h"
#include "tests/game/objects/EnemyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::EnemyTarget;

// The tasks driven by hand, step by step of 50 ms, on enemies whose own logic has nothing to do.
class EnemyTasks : public test::EnemyFixture
{
protected:
    EnemyTasks() { open(); }

    // Steps the task until it is done or `most` steps passed; the animation of each step.
    static std::vector<std::string> run(Game::Task& task, int most = 200)
    {
        // The animation is read after each update, so the one shown before the first step is not
        // in the list. The limit of 200 steps is 10 s and ends the run of a task that never
        // finishes.
        std::vector<std::string> animations;
        for (int i = 0; i < most && !task.isDone(); ++i)
        {
            task.update(kStep);
            animations.push_back(task.getAnimation().toUtf8());
        }
        return animations;
    }
    // Steps until the task plays the animation; false when it never does.
    static bool stepUntil(Game::Task& task, const std::string& animation, int most = 200)
    {
        // Looks before it steps, so an animation already playing counts, and on success the task
        // has not moved on from it. The check after the loop covers the last step.
        for (int i = 0; i < most && !task.isDone(); ++i)
        {
            if (task.getAnimation().toUtf8() == animation)
                return true;
            task.update(kStep);
        }
        return task.getAnimation().toUtf8() == animation;
    }
    static bool played(const std::vector<std::string>& animations, const std::string& name)
    {
        return std::find(animations.begin(), animations.end(), name) != animations.end();
    }
    static void expectAt(const Game::Enemy& figure, float x, float y)
    {
        EXPECT_NEAR(figure.getPosition().x, x, 0.01f);
        EXPECT_NEAR(figure.getPosition().y, y, 0.01f);
    }
};

TEST_F(EnemyTasks, AWalkRangeOfNothingNeverPausesOnTheWayToTheRuin)
{
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    Game::Enemy& destroyer = enemy("DESTROYER", 2);
    Game::TaskMercenaryRuin ruin(&destroyer, &house, 5);
    const std::vector<std::string> animations = run(ruin);
    EXPECT_FALSE(played(animations, "frighten"));
    EXPECT_TRUE(played(animations, "destroy"));
    EXPECT_EQ(ruin.getResult(), Game::TASK_RESULT_DONE);
    EXPECT_EQ(house.ruins, 1);
    expectAt(destroyer, 300.0f, 100.0f);
}

TEST_F(EnemyTasks, APauseInTheMiddleOfAnEdgeStandsThereAndTheSameRouteGoesOnFromThatPoint)
{
    EnemyTarget& house = target("House", {5}, Vector2(300.0f, 60.0f));
    Game::Enemy& pauser = enemy("PAUSER", 2);
    Game::TaskMercenaryRuin ruin(&pauser, &house, 5);
    ASSERT_TRUE(stepUntil(ruin, "frighten"));
    EXPECT_TRUE(ruin.isWalkParked());
    const Vector2 stop = pauser.getPosition();
    expectAt(pauser, 170.0f, 100.0f); // between the nodes at 150 and 200
    EXPECT_EQ(pauser.getMoveTarget(), Vector2(0.0f, 1.0f)) << "it faces the viewer";
    while (ruin.getAnimation() == "frighten")
    {
        EXPECT_EQ(pauser.getPosition(), stop);
        ruin.update(kStep);
    }
    EXPECT_FALSE(ruin.isWalkParked());
    // One step leads from 170 to 190, so the walk resumes where it stopped and not at the node at
    // 150 or 200.
    ruin.update(kStep);
    expectAt(pauser, 190.0f, 100.0f); // on from where it stopped
    const std::vector<std::string> rest = run(ruin);
    EXPECT_TRUE(played(rest, "frighten")) << "the next pause comes after a fresh draw";
    EXPECT_EQ(house.ruins, 1);
    expectAt(pauser, 300.0f, 100.0f);
}

TEST_F(EnemyTasks, ATargetClearedWhileTheThiefStealsEndsTheStealUnderWayWithNothingTaken)
{
    EnemyTarget& pile = target("Pile", {4}, Vector2(250.0f, 60.0f));
    pile.fill({0, 4, 0, 0});
    frame();
    Game::Enemy& thief = enemy("THIEF", 2);
    Game::TaskRogueSteal steal(&thief, &pile, 4, 2, 0.5f);
    ASSERT_TRUE(stepUntil(steal, "steal"));
    // From here the target refuses, and one more step must end the task. Its result remains
    // TASK_RESULT_UNDER_WAY although it is done, so isDone has to be asked as well to tell this
    // from a running task.
    pile.stealable = false;
    steal.update(kStep);
    EXPECT_TRUE(steal.isDone());
    EXPECT_EQ(steal.getResult(), Game::TASK_RESULT_UNDER_WAY);
    EXPECT_EQ(thief.getCarriedResources(), (Game::ResourceList{0, 0, 0, 0}));
    EXPECT_EQ(pile.thefts, 0);
    EXPECT_EQ(pile.takeProduct(), (Game::ResourceList{0, 4, 0, 0})) << "the goods are still there";
}

// The pile is never filled, so the thief plays carry with nothing in its hands, and the theft is
// counted all the same.
TEST_F(EnemyTasks, AnEmptyProductIsStolenAllTheSameAndCarriedOff)
{
    EnemyTarget& pile = target("Pile", {4}, Vector2(250.0f, 60.0f));
    Game::Enemy& thief = enemy("THIEF", 2);
    Game::TaskRogueSteal steal(&thief, &pile, 4, 1, 0.5f);
    ASSERT_TRUE(stepUntil(steal, "carry"));
    EXPECT_EQ(pile.thefts, 1) << "the stolen reaction";
    EXPECT_EQ(thief.getCarriedResources(), (Game::ResourceList{0, 0, 0, 0}));
    EXPECT_EQ(steal.getResult(), Game::TASK_RESULT_UNDER_WAY);
    steal.update(kStep);
    EXPECT_LT(thief.getPosition().x, 250.0f) << "on its way to the escape node";
}

TEST_F(EnemyTasks, AThiefCarryingItsLootPausesOnlyWhenItsCarryRangeAllows)
{
    enemyIni("wary.ini", "WARY", "thief",
             "moving_walk_time = 0,0\ncarry_walk_time = 0.1,0.1\nmoving_idle_time = 0.1,0.1\n");
    addIniFile("config/game/objects/objects_wary.ini", "[WARY]\nsteal_time = 0.5\n");
    // The world is opened again after the new kind and its rules are registered; the target and
    // the enemy are created only afterwards, in the new world.
    closeWorld();
    open();
    EnemyTarget& pile = target("Pile", {5}, Vector2(300.0f, 60.0f));
    Game::Enemy& wary = enemy("WARY", 2);
    Game::TaskRogueSteal steal(&wary, &pile, 5, 1, 0.5f);
    // Walking has a range of 0 to 0 and so no pause, while carrying has 0.1 s, or two steps,
    // before one is due. Names are compared whole, so "beware" does not match "beware_carry".
    std::vector<std::string> sneaking;
    while (!steal.isDone() && steal.getAnimation() != "carry")
    {
        steal.update(kStep);
        sneaking.push_back(steal.getAnimation().toUtf8());
    }
    EXPECT_FALSE(played(sneaking, "beware")) << "its walk range is nothing";
    ASSERT_TRUE(stepUntil(steal, "beware_carry"));
    EXPECT_TRUE(steal.isWalkParked());
}

} // namespace
