/*
 * Checks the production cycle of a factory and the pile that receives its product. The factory
 * counts down, sends the product event and stops; clearing the pile starts the next cycle, so the
 * two objects drive each other. Ruin, hiding, upgrade work and the produce skill each change that
 * countdown, and the tests measure the effect in seconds through secondsToProduce. That helper
 * watches the journal, which open sets up to record the product event. The last tests cover
 * missing work times and load errors.
 */
#include "game/objects/Factory.h"

#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "engine/ui/ProgressBar.h"
#include "game/effects/FxFactorySkill.h"
#include "game/interface/HintHolder.h"
#include "game/interface/iHintData.h"
#include "game/objects/Obstacle.h"
#include "game/world/BoostCalculator.h"
#include "game/world/Skills.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::Factory;
using Game::Obstacle;

// A sawmill of two levels: 20 s for 3 wood, then 10 s for 5 wood; its upgrade takes a worker 4 s.
// Its pile a worker clears in 2 s.
const char* const kFactoryRules = "[SAWMILL]\nmax_level = 2\nneed_time = 6,4\nneed_worker = 1,1\nneed_wood = 2,3\n"
                                  "work_time = 20,10\ngives_wood = 3,5\n"
                                  "[PILE]\nneed_time = 2\nneed_worker = 1\n"
                                  "[TOWER]\nmax_level = 1\nneed_time = 1\n";
// Level 1 has one work picture and level 2 has two, so the last picture of level 2 is the smoke,
// which level 1 lacks.
const char* const kSawmillIni = "[OBJECT]\ntype = factory\nname = SAWMILL\nstring = sawmill\n"
                                "[COMMON]\nwork_animation = build_high\n"
                                "[LEVEL_0_PIC]\npicture = intact\n"
                                "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n[LEVEL_1_PIC]\npicture = intact\n"
                                "[LEVEL_1_RUINED]\npicture = ruined\n[LEVEL_1_WORK_SAW]\npicture = intact\n"
                                "[LEVEL_2]\nclick_area = -30,-30,30,-30,30,30,-30,30\n[LEVEL_2_PIC]\npicture = intact\n"
                                "[LEVEL_2_RUINED]\npicture = ruined\n[LEVEL_2_WORK_SAW]\npicture = intact\n"
                                "[LEVEL_2_WORK_SMOKE]\npicture = intact\n";

// Builds a level with one factory, "Mill", and the pile "Logs", which name each other through the
// obstacle and factory attributes.
class FactoryTest : public test::BuildingFixture
{
protected:
    FactoryTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kFactoryRules);
        resources.addIni("sawmill.ini", kSawmillIni);
        resources.addIni("pile.ini",
                         "[OBJECT]\ntype = obstacle\nname = PILE\n[COMMON]\nclick_area = -9,-9,9,-9,9,9,-9,9\n"
                         "[PICTURE_STAND_1]\npicture = intact\n[PICTURE_CLEAN_1]\npicture = ruined\n");
        resources.addIni("tower.ini", "[OBJECT]\ntype = custom\nname = TOWER\n[LEVEL_1_PIC]\npicture = intact\n");
        resources.addIni("config/game/effects/factory.ini", "[SKILL]\nmax_particles = 8\ncurve_file = objects.curve\n");
        resources.addIni("config/game/effects/obstacle.ini", "");
        // Half a second is exact in binary, so adding and subtracting steps gives no rounding
        // error and the tests can compare times with EXPECT_EQ.
        levelClock.step = 0.5f;
    }
    static std::string mill(const std::string& attributes, const std::string& scripts = "")
    {
        return "<factory ini=\"sawmill.ini\" name=\"Mill\" position=\"200,200\" build_nodes=\"1\" " + attributes + ">" +
               scripts + "</factory>";
    }
    static std::string pile()
    {
        return "<obstacle ini=\"pile.ini\" name=\"Logs\" position=\"260,200\" work_nodes=\"3\" factory=\"Mill\"/>";
    }
    // The obstacle link is added here, so callers pass only the levels. The 50 wood in store cover
    // the 3 that the upgrade to level 2 costs.
    Factory& open(const std::string& attributes = "current_level=\"1\" max_level=\"2\"",
                  const std::string& scripts = "")
    {
        openLevel(mill(attributes + " obstacle=\"Logs\"", scripts) + pile(), "start_wood=\"50\"");
        record(EVENT_OBJECT_PRODUCED, "Mill", "bus", {"product"});
        return object<Factory>("Mill");
    }
    Obstacle& logs() { return object<Obstacle>("Logs"); }
    // Frames of levelClock.step until the factory produces (or the limit passes): the seconds taken.
    float secondsToProduce(float limit = 60.0f)
    {
        // Any new journal entry ends the wait, so a test using this helper should record nothing
        // but the product event. A result equal to the limit is how the tests read that nothing
        // came out.
        const size_t before = journal.size();
        float seconds = 0.0f;
        while (journal.size() == before && seconds < limit)
        {
            frame();
            seconds += levelClock.step;
        }
        return seconds;
    }
    // A worker arrives for the building's prepared order, which then works to its end.
    void workOrder(Factory& factory)
    {
        // The order must be open before the worker is sent. Arrival only starts the work; the
        // caller still has to run frames for its duration.
        factory.orderWork();
        auto* worker = new test::FakeCharacter("Worker", CHARACTER_WORKER, 0);
        worker->init();
        world->addObject(worker);
        factory.characterSent(0, *worker);
        factory.characterArrived(0, *worker);
    }
    const std::vector<std::string> producedThree{"bus:object_produced:Mill product=0,3,0,0"};
};

// Level 1 works 20 s, and the first cycle may lose up to 6 s of that at random, hence 14 to 20.
// Later cycles are whole, which is why other tests let one product out before they measure.
TEST_F(FactoryTest, TheFirstCycleIsShortenedAtRandomAndTheNextWaitsForThePileToBeCleared)
{
    Factory& factory = open("current_level=\"1\" max_level=\"2\"", "<script event=\"produced\">note</script>");
    // The script runs once the product is out.
    std::vector<std::string> seen;
    gameLevel.onScript = [&](const RBS::String& script) {
        seen.push_back(script.toUtf8() + " after " + std::to_string(journal.size()) + " event, pile " +
                       std::to_string(logs().getState()));
    };
    const float first = secondsToProduce();
    EXPECT_GE(first, 14.0f);
    EXPECT_LE(first, 20.0f);
    EXPECT_EQ(journal, producedThree);
    EXPECT_EQ(seen, std::vector<std::string>{"note after 1 event, pile 1"});
    // The callback writes into a local list and would run again at the second product below, so it
    // is removed once checked.
    gameLevel.onScript = nullptr;
    // The pile took the product.
    EXPECT_EQ(logs().getState(), Obstacle::STATE_STANDING);
    EXPECT_EQ(logs().getClearOrder().gives[RESOURCE_WOOD], 3u);
    EXPECT_TRUE(factory.isStopped());
    EXPECT_TRUE(factory.isProductWaiting());
    // The 40 s are two full cycles, so a factory that ignored the pile would have produced again.
    EXPECT_EQ(secondsToProduce(40.0f), 40.0f) << "nothing more while the pile stands";
    EXPECT_EQ(journal.size(), 1u);

    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_FALSE(factory.isStopped());
    EXPECT_EQ(factory.getCountdown(), 20.0f) << "a whole cycle, no random share after the first";
    EXPECT_EQ(secondsToProduce(), 20.0f);
    EXPECT_EQ(journal.size(), 2u);
}

// The boost of 2 divides the 20 s cycle to 10 s. The first product is let out before the skill
// starts, so the random share of the first cycle does not blur the measurement.
TEST_F(FactoryTest, TheProduceSkillShortensTheCycleByItsBoostAndOnlyThenSparkles)
{
    resources.addIni("config/game/skills.ini", "[WORK]\n[FIGHT]\n[RUN]\n[PRODUCE]\ncharge_time = 1\n"
                                               "effect_time = 60\nboost = 2\n");
    for (const char* kind : {"worker", "clerk", "warrior"})
        resources.addIni(std::string("config/game/characters/") + kind + ".ini", "");
    resources.addIni("config/game/common.ini", "");
    // Neither object is passed to the factory; they take effect by existing, so both must live
    // until the end of the test.
    Game::Skills skills;
    const Game::BoostCalculator boosts;
    Factory& factory = open();
    secondsToProduce();
    frame();
    EXPECT_FALSE(factory.getSkillSparkle()->isEmitting());
    // One second fills the charge_time of 1; before that the skill has no charge to activate.
    skills.update(1.0f);
    ASSERT_TRUE(skills.activate(SKILL_PRODUCE));
    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_EQ(secondsToProduce(), 10.0f) << "a cycle of 20 s at double speed";
    EXPECT_TRUE(factory.getSkillSparkle()->isEmitting());
    // The skill's minute ends: the sparkle with it, and the cycle runs at its own speed.
    skills.update(60.0f);
    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_EQ(secondsToProduce(), 20.0f);
    EXPECT_FALSE(factory.getSkillSparkle()->isEmitting());
}

// Four frames take 2 s, well short of the 14 s that the first cycle lasts at least. The 100 hidden
// frames are 50 s, more than two whole cycles, yet nothing is counted down or produced.
TEST_F(FactoryTest, AHiddenFactoryKeepsItsCountdownAndGoesOnWhenShown)
{
    Factory& factory = open();
    frames(4);
    const float left = factory.getCountdown();
    factory.hide();
    frames(100);
    EXPECT_EQ(factory.getCountdown(), left);
    EXPECT_TRUE(journal.empty());
    factory.show();
    frame();
    EXPECT_EQ(factory.getCountdown(), left - 0.5f);
}

// The upgrade's need_time of 4 s is eight frames. The old countdown stays frozen meanwhile and is
// then dropped, not carried over into level 2.
TEST_F(FactoryTest, UpgradeWorkStopsTheCycleAndTheNewLevelRunsItsOwn)
{
    Factory& factory = open();
    frames(2);
    workOrder(factory);
    EXPECT_TRUE(factory.isStopped());
    const float frozen = factory.getCountdown();
    frames(4);
    EXPECT_EQ(factory.getCountdown(), frozen);
    // The 4 s of work end in the eighth frame, whose update starts the level's cycle.
    frames(4);
    ASSERT_EQ(factory.getLevel(), 2u);
    EXPECT_FALSE(factory.isStopped());
    // The new cycle begins at 10 s, and the same frame already takes its 0.5 s off. No random
    // share applies to it, so 9.5 is exact.
    EXPECT_EQ(factory.getCountdown(), 9.5f);
    EXPECT_FALSE(factory.getLevelWork()[1].pictures->getPictures().front()->isVisible());
    EXPECT_TRUE(factory.getLevelWork()[2].pictures->getPictures().back()->isVisible());
    EXPECT_EQ(secondsToProduce(), 9.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"bus:object_produced:Mill product=0,5,0,0"});
}

// A level reached by a script command skips the upgrade work: the old level's work pictures go at
// once and the new level's cycle runs with its own.
TEST_F(FactoryTest, ALevelBuiltByACommandHidesTheOldLevelsWorkPictures)
{
    Factory& factory = open();
    frames(2);
    // Taken before the command, so that the later check looks at the very picture that was
    // showing.
    const cPictureFX& oldSaw = *factory.getLevelWork()[1].pictures->getPictures().front();
    ASSERT_TRUE(oldSaw.isVisible());
    factory.executeCommand(SCRIPT_ACTION_BUILD, {});
    frame();
    ASSERT_EQ(factory.getLevel(), 2u);
    EXPECT_FALSE(oldSaw.isVisible());
    EXPECT_FALSE(factory.isStopped());
    for (const cPictureFX* picture : factory.getLevelWork()[2].pictures->getPictures())
        EXPECT_TRUE(picture->isVisible());
}

// The cycle needs two things: a factory that is not ruined and a pile that holds no product.
// Clearing the pile during the ruin meets only the second, so the repair is what starts the cycle;
// in the second half the repair comes first and the clearing starts it.
TEST_F(FactoryTest, APileClearedWhileRuinedWaitsForTheRepair)
{
    Factory& factory = open();
    secondsToProduce();
    factory.executeCommand(SCRIPT_ACTION_RUIN, {});
    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_TRUE(factory.isStopped());
    EXPECT_FALSE(factory.isProductWaiting());
    EXPECT_EQ(secondsToProduce(30.0f), 30.0f);
    factory.executeCommand(SCRIPT_ACTION_REPAIR, {});
    EXPECT_FALSE(factory.isStopped());
    EXPECT_EQ(secondsToProduce(), 20.0f);

    // Repaired while its product still waits, it stays stopped until the pile is cleared.
    factory.executeCommand(SCRIPT_ACTION_RUIN, {});
    factory.executeCommand(SCRIPT_ACTION_REPAIR, {});
    EXPECT_TRUE(factory.isStopped());
    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    EXPECT_FALSE(factory.isStopped());
}

// Cancelling starts a whole cycle of 20 s instead of going on with the shortened first one.
TEST_F(FactoryTest, AConstructionCancelledHalfWayLetsTheCycleRunAgain)
{
    Factory& factory = open();
    workOrder(factory);
    ASSERT_TRUE(factory.isStopped());
    factory.cancelWork();
    EXPECT_FALSE(factory.isStopped());
    EXPECT_EQ(factory.getCountdown(), 20.0f);
}

// A site at level 0 counts as a giver of wood when the flag is false, since level 1 will give it,
// but not when it is true. givesResourcesNow also looks at the pile: while it holds a product, the
// factory cannot deliver more.
TEST_F(FactoryTest, WhatItGivesFollowsItsLevelAndItsPile)
{
    const Game::ResourceList someWood{0, 1, 0, 0};
    const Game::ResourceList someStone{0, 0, 1, 0};
    Factory& site = open("current_level=\"0\" max_level=\"2\"");
    EXPECT_TRUE(site.givesResources(someWood, false)) << "a site gives what level 1 will";
    EXPECT_FALSE(site.givesResources(someWood, true));
    EXPECT_FALSE(site.givesResources(someStone, false));
    EXPECT_EQ(site.getCountdown(), Factory::kStartCountdown) << "no cycle runs on a site";
    closeWorld();

    Factory& factory = open();
    EXPECT_TRUE(factory.givesResources(someWood, true));
    EXPECT_TRUE(factory.givesResourcesNow(someWood)) << "its pile is cleared";
    secondsToProduce();
    EXPECT_FALSE(factory.givesResourcesNow(someWood)) << "its pile stands";
    EXPECT_TRUE(factory.givesResources(someWood, true));
    // At level 1 of 2 the hint has three parts: what it gives, that it can be upgraded and what it
    // will give then.
    const std::string hint = factory.getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("hint_gives"), std::string::npos) << hint;
    EXPECT_NE(hint.find("hint_upgrade"), std::string::npos) << hint;
    EXPECT_NE(hint.find("hint_will_give"), std::string::npos) << hint;
}

// The list has one time for two levels, so level 2 reads 0. Progress as a share of that time would
// divide zero by zero, which is not a number; the bar has to show 1 instead. The cycle still waits
// for the pile, so there is one product per clearing, not one per frame.
TEST_F(FactoryTest, AFactoryWithoutWorkTimeShowsAFullBarAndProducesOnTheNextUpdate)
{
    addIniFile(
        "config/game/objects/objects_test.ini",
        std::string(kFactoryRules).replace(std::string(kFactoryRules).find("work_time = 20,10"), 17, "work_time = 20"));
    Factory& factory = open("current_level=\"2\" max_level=\"2\"");
    EXPECT_EQ(factory.getLevelWork()[2].workTime, 0.0f);
    frame();
    EXPECT_EQ(journal, std::vector<std::string>{"bus:object_produced:Mill product=0,5,0,0"});
    EXPECT_EQ(factory.getCycleProgress(), 1.0f);
    const float shown = factory.getHintHolder()->getProgressBar()->getProgress();
    EXPECT_TRUE(std::isfinite(shown));
    logs().executeCommand(SCRIPT_ACTION_CLEAR, {});
    frame();
    EXPECT_EQ(journal.size(), 2u);
}

// The whole text is compared, including the line that names the object. A "Logs" that exists but
// is a custom object gets the same message as a missing one, because the product must be an
// obstacle. Bad numbers are reported with value, key and section.
TEST_F(FactoryTest, LoadErrorsNameTheFactory)
{
    const std::string rules(kFactoryRules);
    struct sCase
    {
        std::string rules;
        std::string objects;
        std::string error;
    };
    const sCase cases[] = {
        {rules, mill("") + pile(), "Product obstacle is not specified."},
        {rules,
         mill("obstacle=\"Logs\"") + "<custom ini=\"tower.ini\" name=\"Logs\" position=\"260,200\" build_nodes=\"3\"/>",
         "Can't find a product 'Logs'."},
        {rules, mill("obstacle=\"Nowhere\"") + pile(), "Can't find a product 'Nowhere'."},
        {std::string(rules).replace(rules.find("gives_wood = 3,5"), 16, "gives_wood = 3,-1"),
         mill("obstacle=\"Logs\"") + pile(),
         "The value '-1' of \"gives_wood\" in the section [SAWMILL] is not a count."},
        {std::string(rules).replace(rules.find("work_time = 20,10"), 17, "work_time = x"),
         mill("obstacle=\"Logs\"") + pile(), "The value 'x' of \"work_time\" in the section [SAWMILL] is not a time."},
    };
    for (const sCase& c : cases)
    {
        // Set again for each row, so the broken rules of one do not reach the next.
        addIniFile("config/game/objects/objects_test.ini", c.rules);
        EXPECT_EQ(test::messageOf([&] { openLevel(c.objects); }),
                  "The object \"Mill\" has thrown an error:\n" + c.error);
        closeWorld();
    }
}

} // namespace
