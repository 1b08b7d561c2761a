/*
 * Checks the speed and production factors the calculator returns and the errors it throws while
 * loading. The fixture registers valid ini texts and builds the calculator; a test then changes
 * plain fields of fake objects, such as the number of waiting orders, and asks for the factor
 * again. Orders add up to a cap, and an active skill multiplies the capped result. The warehouse
 * bonus takes another path: building events on the bus make it recompute, and a change is
 * announced by an event of its own.
 */
#include "game/world/BoostCalculator.h"

#include "game/world/Skills.h"
#include "tests/common/FakeLocation.h"
#include "tests/common/FakeTutorial.h"
#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Workers: working boost 0.1 per order up to 1.5, moving cap 3 / 2 = 1.5. Clerks and warriors keep
// every default. Skills charge in 1 second; work, fight and run boost by 2, produce by 4.
class BoostTest : public test::LevelFixture
{
protected:
    // The ini texts must be registered before the calculator is built, because its constructor
    // reads them and throws when one is missing.
    BoostTest()
    {
        addConfiguration();
        boosts = std::make_unique<Game::BoostCalculator>();
    }
    void addConfiguration()
    {
        resources.addIni("config/game/characters/worker.ini", "[COMMON]\nmoving_speed_base = 2\nmoving_speed_max = 3\n"
                                                              "moving_queue_boost = 0.2\nworking_queue_boost = 0.1\n"
                                                              "working_rate_max = 1.5\n");
        resources.addIni("config/game/characters/clerk.ini", "");
        resources.addIni("config/game/characters/warrior.ini",
                         "[COMMON]\nmoving_speed_base = 70\nmoving_speed_max = 70\n");
        resources.addIni("config/game/skills.ini", "[WORK]\nboost = 2\n[FIGHT]\nboost = 2\n[RUN]\nboost = 2\n"
                                                   "[PRODUCE]\nboost = 4\n");
        resources.addIni("config/game/common.ini", "[TUTORIAL]\nproduce_boost = 1.5\n");
    }
    // Kept out of the constructor so that a test can run without a Skills object. The one second
    // passed to update is the full charging time.
    void startSkills()
    {
        skills = std::make_unique<Game::Skills>();
        skills->update(1.0f);
    }
    float factor(const char* action, eCharacter kind = CHARACTER_WORKER) const
    {
        return boosts->getSpeedFactor(action, kind);
    }

    // Declared before the reference below, which is bound to the object during construction.
    // Members are destroyed in reverse order, so the calculator goes first, then the skills, then
    // the world.
    std::unique_ptr<test::FakeLocation> world = std::make_unique<test::FakeLocation>();
    test::FakeLocation& location = *world;
    std::unique_ptr<Game::Skills> skills;
    std::unique_ptr<Game::BoostCalculator> boosts;
};

// With 3 orders work runs at 1 + 3 * 0.1 = 1.3; with 8 it would be 1.8 and is cut to 1.5. The
// skill multiplies after the cap and may pass it: 1.5 * 2 = 3.0.
TEST_F(BoostTest, QueuedOrdersSpeedUpToTheCapThenTheSkillMultiplies)
{
    startSkills();
    location.waitingOrders = 3;
    EXPECT_FLOAT_EQ(factor("work"), 1.3f);
    location.waitingOrders = 8;
    EXPECT_FLOAT_EQ(factor("work"), 1.5f);
    EXPECT_FLOAT_EQ(factor("run"), 1.5f); // moving cap 3 / 2
    location.waitingOrders = 3;
    EXPECT_TRUE(skills->activate(SKILL_WORK));
    EXPECT_FLOAT_EQ(factor("work"), 2.6f);
    EXPECT_FLOAT_EQ(factor("chop"), 2.6f);
    location.waitingOrders = 8;
    EXPECT_FLOAT_EQ(factor("build_low"), 3.0f);
    EXPECT_FLOAT_EQ(factor("stand"), 1.0f);
    EXPECT_FLOAT_EQ(factor("run"), 1.5f); // the work skill is not the run skill
}

// Two orders give a worker 1 + 2 * 0.2 = 1.4 for moving and 1 + 2 * 0.1 = 1.2 for working, and the
// skills double both. The clerk and the warrior gain nothing from the queue but still get the
// skill, and so does CHARACTER_COUNT. Action names are case-sensitive, so "Work" stays at 1.
TEST_F(BoostTest, EveryActionByKindAndSkill)
{
    startSkills();
    location.waitingOrders = 2;
    struct sCase
    {
        const char* action;
        eCharacter kind;
        float idle;   // no skill active
        float active; // work, fight and run active
    };
    const sCase cases[] = {
        {"stand", CHARACTER_WORKER, 1.0f, 1.0f},   {"run", CHARACTER_WORKER, 1.4f, 2.8f},
        {"carry", CHARACTER_WORKER, 1.4f, 2.8f},   {"work", CHARACTER_WORKER, 1.2f, 2.4f},
        {"pick", CHARACTER_WORKER, 1.2f, 2.4f},    {"build_high", CHARACTER_WORKER, 1.2f, 2.4f},
        {"attack", CHARACTER_WARRIOR, 1.0f, 2.0f}, {"destroy", CHARACTER_WARRIOR, 1.0f, 2.0f},
        {"run", CHARACTER_CLERK, 1.0f, 2.0f},      {"talk", CHARACTER_WORKER, 1.0f, 1.0f},
        {"conjure", CHARACTER_WORKER, 1.0f, 1.0f}, {"Work", CHARACTER_WORKER, 1.0f, 1.0f},
        {"work", CHARACTER_COUNT, 1.0f, 2.0f},
    };
    for (const sCase& test : cases)
        EXPECT_FLOAT_EQ(factor(test.action, test.kind), test.idle) << test.action << " " << test.kind;
    for (eSkill skill : {SKILL_WORK, SKILL_FIGHT, SKILL_RUN})
    {
        skills->chargeAll();
        EXPECT_TRUE(skills->activate(skill));
    }
    for (const sCase& test : cases)
        EXPECT_FLOAT_EQ(factor(test.action, test.kind), test.active) << test.action << " " << test.kind;
}

TEST_F(BoostTest, WithoutAWorldOrSkillsNothingIsBoosted)
{
    // Set before the reset, because location refers to the object that world owns and must not be
    // used afterwards. Eight orders would give 1.5 if the world were still there.
    location.waitingOrders = 8;
    world.reset();
    EXPECT_FLOAT_EQ(factor("work"), 1.0f);
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_PRODUCE), 1.0f);
}

// The tutorial factor 1.5 and the skill boost 4 multiply to 6 when both apply. Neither leaks into
// other skills: SKILL_WORK and SKILL_ALL stay at 1 while produce is active.
TEST_F(BoostTest, ProductionFollowsTheProduceSkillAndTheTutorial)
{
    startSkills();
    test::FakeTutorial tutorial;
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_PRODUCE), 1.0f);
    tutorial.productionBoosted = true;
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_PRODUCE), 1.5f);
    bus->fire(EVENT_SKILL_COLLECTED, "Holder", Game::ParamList().set("skill", "produce"));
    EXPECT_TRUE(skills->activate(SKILL_PRODUCE));
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_PRODUCE), 6.0f);
    tutorial.productionBoosted = false;
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_PRODUCE), 4.0f);
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_WORK), 1.0f);
    EXPECT_FLOAT_EQ(boosts->getSkillBoost(SKILL_ALL), 1.0f);
}

// The calculator keeps the last bonus and asks the location again only on a building event. The
// values go 0, 5, 5, 0, 2, so there are three changes and three journal lines; the repeated 5
// fires nothing.
TEST_F(BoostTest, TheWarehouseBonusFiresOnChangeOnly)
{
    record(EVENT_WAREHOUSE_BONUS_CHANGED, "", "bonus");
    location.warehouseBonuses = 5; // not computed at level start
    EXPECT_EQ(boosts->getWarehouseBonus(), 0);
    bus->fire(EVENT_OBJECT_UPGRADED, "Hut", Game::ParamList::getEmpty());
    EXPECT_EQ(boosts->getWarehouseBonus(), 5);
    bus->fire(EVENT_OBJECT_UPGRADED, "Mill", Game::ParamList::getEmpty()); // unchanged
    location.warehouseBonuses = 0;
    bus->fire(EVENT_OBJECT_RUINED, "Store", Game::ParamList::getEmpty());
    location.warehouseBonuses = 2;
    bus->fire(EVENT_OBJECT_REPAIRED, "Store", Game::ParamList::getEmpty());
    bus->fire(EVENT_OBJECT_CLEARED, "Store", Game::ParamList::getEmpty()); // not a building event
    EXPECT_EQ(boosts->getWarehouseBonus(), 2);
    EXPECT_EQ(journal, (Journal{"bonus:warehouse_bonus_changed:", "bonus:warehouse_bonus_changed:",
                                "bonus:warehouse_bonus_changed:"}));
    boosts.reset();
    EXPECT_FALSE(bus->hasList(EVENT_OBJECT_UPGRADED, "*"));
}

TEST_F(BoostTest, LoadErrorsNameTheFileAndKey)
{
    // The fixture's calculator listens to upgrades too, so it has to go first for the last check
    // to show that the failed constructors left no listener behind.
    boosts.reset();
    struct sCase
    {
        const char* ini;
        const char* message;
    };
    // Only the clerk's file is broken here. Negative zero is refused as well, since it compares
    // equal to 0 and so is not above it.
    const sCase cases[] = {
        {"[COMMON]\nmoving_speed_base = 0\n",
         "config/game/characters/clerk.ini: [COMMON] \"moving_speed_base\" must be above 0"},
        {"[COMMON]\nmoving_speed_base = -2\n",
         "config/game/characters/clerk.ini: [COMMON] \"moving_speed_base\" must be above 0"},
        {"[COMMON]\nmoving_speed_max = 0\n",
         "config/game/characters/clerk.ini: [COMMON] \"moving_speed_max\" must be above 0"},
        {"[COMMON]\nworking_rate_max = -0.5\n",
         "config/game/characters/clerk.ini: [COMMON] \"working_rate_max\" must be above 0"},
        {"[COMMON]\nmoving_speed_base = -0.0\n",
         "config/game/characters/clerk.ini: [COMMON] \"moving_speed_base\" must be above 0"},
    };
    for (const sCase& test : cases)
    {
        resources.addIni("config/game/characters/clerk.ini", test.ini);
        try
        {
            Game::BoostCalculator calculator;
            ADD_FAILURE() << "no exception for " << test.ini;
        }
        catch (const Debug::Exception& error)
        {
            EXPECT_EQ(error.getMessage().toUtf8(), test.message);
        }
    }
    EXPECT_FALSE(bus->hasList(EVENT_OBJECT_UPGRADED, "*"));
}

TEST_F(BoostTest, EveryConfigurationFileMustBeLoaded)
{
    boosts.reset();
    for (const char* file : {"config/game/characters/worker.ini", "config/game/characters/clerk.ini",
                             "config/game/characters/warrior.ini", "config/game/skills.ini", "config/game/common.ini"})
    {
        // Puts back the file removed in the previous pass, so that exactly one is missing each
        // time and the message must name that one.
        addConfiguration();
        resources.removeIni(file);
        try
        {
            Game::BoostCalculator calculator;
            ADD_FAILURE() << "no exception without " << file;
        }
        catch (const Debug::Exception& error)
        {
            EXPECT_EQ(error.getMessage().toUtf8(), std::string("The resource '") + file + "' is not loaded.");
        }
    }
}

} // namespace
