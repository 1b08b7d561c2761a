/*
 * Checks the life of the four skills: locked, charging, ready, active and back to charging, with
 * disabled as a state that time does not change. Each test sets the campaign and level if it needs
 * them, creates the skills from an ini text and then moves the clock in exact steps. Events on the
 * bus collect skills and boosters, while fakes note the requested trophies and the used skills.
 * The numbers in the tests follow from the ini: a back-off to half the charge when another skill
 * fires, and a doubled rate after a charger. Creating and destroying the skills also adds and
 * removes their listeners and the cheat.
 */
#include "game/world/Skills.h"

#include "engine/platform/CheatManager.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/FakeStatistics.h"
#include "tests/common/FakeTrophyManager.h"
#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;
using Skills = Game::Skills;

// Charge times 10, 20, 40, 80 seconds; effects of 5 seconds; produce starts on level 5.
const char* const kSkillsIni = "[COMMON]\n"
                               "backoff_coeff = 0.5\n"
                               "charger_boost = 2\n"
                               "[WORK]\ncharge_time = 10\neffect_time = 5\n"
                               "[FIGHT]\ncharge_time = 20\neffect_time = 5\n"
                               "[RUN]\ncharge_time = 40\neffect_time = 5\n"
                               "[PRODUCE]\ncharge_time = 80\neffect_time = 5\nstart_level = 5\n";

class SkillsTest : public test::LevelFixture
{
protected:
    // Campaign and level must be set before this call, because the constructor decides from them
    // which skills are locked. Activations are journalled from here on.
    std::unique_ptr<Skills> start(const std::string& ini = kSkillsIni)
    {
        resources.addIni("config/game/skills.ini", ini);
        auto skills = std::make_unique<Skills>();
        record(EVENT_SKILL_ACTIVATED, "", "activated", {"skill"});
        return skills;
    }
    // Runs the clock in steps of an eighth of a second (exact in binary, so sums stay exact).
    static void run(Skills& skills, float seconds)
    {
        // Five seconds are 40 steps. The count is cut to a whole number, so seconds should be a
        // multiple of an eighth.
        for (int step = 0; step < int(seconds * 8.0f); ++step)
            skills.update(0.125f);
    }
    static std::vector<int32_t> states(const Skills& skills)
    {
        // Work, fight, run, produce: the order in which every expected list of states is written.
        return {skills.getState(SKILL_WORK), skills.getState(SKILL_FIGHT), skills.getState(SKILL_RUN),
                skills.getState(SKILL_PRODUCE)};
    }
    void collect(const char* skill)
    {
        bus->fire(EVENT_SKILL_COLLECTED, "Holder", Game::ParamList().set("skill", skill));
    }

    test::FakeTrophyManager trophies;
    test::FakeStatistics statistics;
};

// Copies as int32_t, so that they fit the vectors of states without casts.
constexpr int32_t LOCKED = Skills::STATE_LOCKED;
constexpr int32_t DISABLED = Skills::STATE_DISABLED;
constexpr int32_t CHARGING = Skills::STATE_CHARGING;
constexpr int32_t READY = Skills::STATE_READY;
constexpr int32_t ACTIVE = Skills::STATE_ACTIVE;

TEST_F(SkillsTest, ASkillStartsChargingFromItsStartLevelOrInTheExtraCampaign)
{
    struct sCase
    {
        unsigned campaign;
        unsigned level;
        int32_t produce;
    };
    // In the first campaign produce opens at its start level, 5, and stays open later; in the
    // other campaign the level plays no part.
    const sCase cases[] = {{0, 1, LOCKED},    {0, 4, LOCKED},   {0, 5, CHARGING},
                           {0, 12, CHARGING}, {1, 1, CHARGING}, {1, 4, CHARGING}};
    for (const sCase& test : cases)
    {
        user.campaign = test.campaign;
        user.level = test.level;
        auto skills = start();
        EXPECT_EQ(skills->getState(SKILL_PRODUCE), test.produce) << test.campaign << "/" << test.level;
        EXPECT_EQ(skills->getState(SKILL_WORK), CHARGING);
    }
}

TEST_F(SkillsTest, ChargingFiringAndRechargingFromEmpty)
{
    auto skills = start();
    run(*skills, 5.0f);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_WORK), 0.5f);
    run(*skills, 5.0f);
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{READY, CHARGING, CHARGING, LOCKED}));
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_WORK), 1.0f);
    // 20 seconds in total: fight has its full 20, run has 20 of 40.
    run(*skills, 10.0f);
    EXPECT_EQ(skills->getState(SKILL_FIGHT), READY);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_RUN), 0.5f);

    // Firing work sends ready fight back to half and halves run's charge.
    EXPECT_FALSE(skills->activate(SKILL_PRODUCE));
    // The back-off of 0.5 leaves fight 10 of 20 seconds and run 10 of 40. Fight also loses its
    // ready state.
    EXPECT_TRUE(skills->activate(SKILL_WORK));
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{ACTIVE, CHARGING, CHARGING, LOCKED}));
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_FIGHT), 0.5f);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_RUN), 0.25f);
    EXPECT_FLOAT_EQ(skills->getEffectLeft(SKILL_WORK), 1.0f);
    // A skill whose effect is still running cannot be fired again.
    EXPECT_FALSE(skills->activate(SKILL_WORK));

    run(*skills, 2.5f);
    EXPECT_FLOAT_EQ(skills->getEffectLeft(SKILL_WORK), 0.5f);
    // The effect ends exactly on the last step, so no time is left over for the new charge.
    run(*skills, 2.5f);
    EXPECT_EQ(skills->getState(SKILL_WORK), CHARGING);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_WORK), 0.0f); // from empty, not from before
    EXPECT_EQ(journal, (Journal{"activated:skill_activated: skill=work"}));
    EXPECT_EQ(statistics.usedSkills, (std::vector<eSkill>{SKILL_WORK}));
}

TEST_F(SkillsTest, AChargerDoublesTheRateOfChargingSkillsUntilTheyAreReady)
{
    auto skills = start();
    run(*skills, 10.0f); // work ready
    bus->fire(EVENT_SKILL_CHARGER_COLLECTED, "Charger", Game::ParamList::getEmpty());
    bus->fire(EVENT_SKILL_CHARGER_COLLECTED, "Charger2", Game::ParamList::getEmpty()); // does not add up
    run(*skills, 5.0f);                                                                // fight: 10 + 2 × 5 = 20, ready
    EXPECT_EQ(skills->getState(SKILL_FIGHT), READY);
    // Run had 10 seconds and gained 2 × 5, which makes 20 of its 40.
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_RUN), 20.0f / 40.0f);
    EXPECT_TRUE(skills->activate(SKILL_WORK)); // work was ready, not boosted
    // Fight fell back to half its charge; its boost had ended when it became ready.
    run(*skills, 5.0f);
    // Half of 20 plus 5 at the normal rate gives 15. With the boost still on, it would be 20 and
    // the skill ready again.
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_FIGHT), (10.0f + 5.0f) / 20.0f);
    // Work has charged for 5 of its 10 seconds; at the doubled rate it would already be full.
    run(*skills, 5.0f); // work's effect ended; it recharges at the normal rate
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_WORK), 0.5f);
}

TEST_F(SkillsTest, InfiniteSkillsStayActive)
{
    auto skills = start();
    run(*skills, 20.0f);
    skills->makeInfinite();
    EXPECT_TRUE(skills->activate(SKILL_WORK));
    // Twelve times the effect time, and long enough for fight and run to recover from the
    // back-off.
    run(*skills, 60.0f);
    EXPECT_EQ(skills->getState(SKILL_WORK), ACTIVE);
    run(*skills, 20.0f);
    EXPECT_TRUE(skills->activate(SKILL_FIGHT));
    // Firing fight set run back to half once more, and it recovers. Work stays active throughout,
    // so neither a second firing nor more time ends an infinite effect.
    run(*skills, 100.0f);
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{ACTIVE, ACTIVE, READY, LOCKED}));
}

TEST_F(SkillsTest, DisablingAndTheChargeCheat)
{
    auto skills = start();
    skills->disable(SKILL_FIGHT);
    skills->disable(SKILL_PRODUCE); // locked stays locked
    // Fills the charging skills and leaves disabled and locked ones as they are.
    skills->chargeAll();
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{READY, DISABLED, READY, LOCKED}));
    // Longer than any charge time in the ini, so a disabled skill that still charged would show up
    // here.
    run(*skills, 100.0f);
    EXPECT_EQ(skills->getState(SKILL_FIGHT), DISABLED);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_FIGHT), 0.0f);
    EXPECT_FALSE(skills->activate(SKILL_FIGHT));
}

TEST_F(SkillsTest, TypingTheCheatSChargesEverySkillWhileTheSkillsExist)
{
    test::FakeSettings settings;
    // Set before the cheat manager is created. The skills come after the manager and add their
    // cheat to it.
    settings.values["Debug/debug_cheats"] = "1";
    cCheatManager cheats;
    auto skills = start();
    skills->disable(SKILL_FIGHT);
    EXPECT_TRUE(cheats.hasCheat("S"));
    // A lower case letter triggers the cheat registered as "S".
    cheats.onChar('s');
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{READY, DISABLED, READY, LOCKED}));
    skills.reset();
    EXPECT_FALSE(cheats.hasCheat("S"));
}

TEST_F(SkillsTest, CollectingSkillsRequestsTrophies)
{
    auto skills = start();
    // A disabled skill does not count as locked, so produce is the last one still to be unlocked.
    skills->disable(SKILL_FIGHT);
    collect("work"); // not locked: no change, still a discovery
    EXPECT_EQ(skills->getState(SKILL_WORK), CHARGING);
    collect("produce"); // the last locked one: ready at once
    EXPECT_EQ(skills->getState(SKILL_PRODUCE), READY);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_PRODUCE), 1.0f);
    // Collecting work brings the first discovery. Produce then brings the master award, ahead of
    // its own discovery.
    EXPECT_EQ(trophies.requests,
              (std::vector<std::string>{"award magic_discovery", "award skill_master", "award magic_discovery"}));
}

TEST_F(SkillsTest, ASkillThatIsNotOneOfTheFourIsIgnoredAndLogged)
{
    auto skills = start();
    // "all" is refused like an unknown or empty name, each with a warning of its own and without a
    // trophy.
    for (const char* name : {"all", "jump", ""})
        collect(name);
    EXPECT_EQ(states(*skills), (std::vector<int32_t>{CHARGING, CHARGING, CHARGING, LOCKED}));
    EXPECT_TRUE(trophies.requests.empty());
    ASSERT_EQ(logs.texts("game").size(), 3u);
    EXPECT_EQ(logs.texts("game")[0],
              "WARNING A collected skill \"all\" (from \"Holder\") is not one of the four skills; ignored");
    // Values outside the four skills get harmless answers instead of being used as an index:
    // locked, no progress, not fired.
    EXPECT_EQ(skills->getState(SKILL_ALL), LOCKED);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_NONE), 0.0f);
    EXPECT_FALSE(skills->activate(SKILL_ALL));
}

TEST_F(SkillsTest, FiringEachSkillOnceEarnsTheArtistTrophy)
{
    auto skills = start();
    // Unlocks produce so that all four can be fired; the requests this causes are then cleared
    // from the counts.
    collect("produce");
    trophies.requests.clear();
    skills->chargeAll();
    for (int firing = 0; firing < 4; ++firing)
    {
        skills->chargeAll();
        // Five seconds end the effect of the previous firing, and the charge after it makes work
        // ready again.
        run(*skills, 5.0f);
        skills->chargeAll();
        EXPECT_TRUE(skills->activate(SKILL_WORK));
    }
    // Four firings of one skill are not enough: the artist award asks for four different skills.
    EXPECT_EQ(std::count(trophies.requests.begin(), trophies.requests.end(), "award skill_artist"), 0);
    for (eSkill skill : {SKILL_FIGHT, SKILL_RUN, SKILL_PRODUCE})
    {
        run(*skills, 5.0f);
        skills->chargeAll();
        EXPECT_TRUE(skills->activate(skill));
    }
    EXPECT_EQ(std::count(trophies.requests.begin(), trophies.requests.end(), "award skill_artist"), 1);
    // Four firings of work and one of each other skill make seven; unlike the artist award, these
    // requests come with every firing.
    EXPECT_EQ(std::count(trophies.requests.begin(), trophies.requests.end(), "award skill_tester"), 7);
    EXPECT_EQ(std::count(trophies.requests.begin(), trophies.requests.end(), "progress skill_sovereign 1"), 7);
    // The last firing completes the set, and its artist award comes before the other two requests
    // of that firing.
    EXPECT_EQ(trophies.requests[trophies.requests.size() - 3], "award skill_artist");
    EXPECT_EQ(statistics.usedSkills.size(), 7u);
}

TEST_F(SkillsTest, TimesOfZeroOrBelowNeverDivide)
{
    // Work has a charge time of zero, fight a negative one, and the sections for common values,
    // run and produce are left out.
    auto skills = start("[WORK]\ncharge_time = 0\neffect_time = -1\n[FIGHT]\ncharge_time = -5\n");
    // Full before the first update, as nothing has to be charged; the state turns ready with the
    // update.
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_WORK), 1.0f);
    skills->update(0.125f);
    EXPECT_EQ(skills->getState(SKILL_WORK), READY);
    EXPECT_EQ(skills->getState(SKILL_FIGHT), READY);
    EXPECT_FLOAT_EQ(skills->getChargeProgress(SKILL_FIGHT), 1.0f);
    EXPECT_TRUE(skills->activate(SKILL_WORK));
    const float left = skills->getEffectLeft(SKILL_WORK);
    // With an effect time of -1 a plain quotient could leave the range, so just the bounds are
    // checked; the next update ends the effect.
    EXPECT_TRUE(left >= 0.0f && left <= 1.0f) << left;
    skills->update(0.125f);
    EXPECT_EQ(skills->getState(SKILL_WORK), CHARGING);
    EXPECT_FLOAT_EQ(skills->getEffectLeft(SKILL_WORK), 0.0f);
}

TEST_F(SkillsTest, WithoutItsIniTheSkillsCannotStart)
{
    // A try block instead of EXPECT_THROW, because the message is compared as well.
    try
    {
        Skills skills;
        FAIL() << "no exception";
    }
    catch (const Debug::Exception& error)
    {
        EXPECT_EQ(error.getMessage(), "The resource 'config/game/skills.ini' is not loaded.");
    }
    // The failed constructor must leave no listener behind, since it would point to skills that
    // were never completed.
    EXPECT_EQ(bus->getListenerCount(EVENT_SKILL_COLLECTED, "*"), 0u);
}

TEST_F(SkillsTest, TheListenersLeaveWithTheSkills)
{
    start().reset();
    // With the last listener gone the bus drops the whole list, not just its entry.
    EXPECT_FALSE(bus->hasList(EVENT_SKILL_COLLECTED, "*"));
    EXPECT_FALSE(bus->hasList(EVENT_SKILL_CHARGER_COLLECTED, "*"));
    collect("produce"); // nobody hears it
    EXPECT_TRUE(trophies.requests.empty());
}

} // namespace
