/*
 * Puts one custom tower through building, upgrading, ruin and repair and checks what each change
 * does to its wood, icon, pictures, scores, bus events and trophies. The fixture holds the tower's
 * rules and look; `open` loads a level with 50 wood in which the tower stands with the attributes
 * under test. A test then orders work or sends script actions and compares the results. Rules,
 * scoring file, campaign and common settings have to be replaced before `open`, since the tower is
 * loaded there.
 */
#include "game/objects/Building.h"

#include "engine/ui/PanelFX.h"
#include "game/effects/FxRuinSmoke.h"
#include "game/interface/ActionIcon.h"
#include "game/objects/CustomBuilding.h"
#include "tests/common/EventJournal.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A custom building of three levels: 10, 12.5 and 20 s; 3, 2 and 0 workers; 5, 8 and 13 wood. Its
// ruined look burns at two places.
const char* const kRules = "[TOWER]\nmax_level = 3\nneed_time = 10,12.5,20\nneed_worker = 3,2\n"
                           "need_wood = 5,8,13\nruin_time = 4\nruin_warrior = 1\n";
// The level 1 look has the one ruined picture and the two `fire_pos` points, so the ruin tests
// expect two fires and two smokes and are played at level 1. `upgrade_mark_pos` is the icon
// position that the upgrade test reads back.
const char* const kTowerIni = "[OBJECT]\ntype = custom\nname = TOWER\nstring = tower\n"
                              "[COMMON]\nwork_animation = build_high\nupgrade_mark_pos = 0,-50\n"
                              "extra_level_ruin = 1\n"
                              "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                              "[LEVEL_1_PIC]\npicture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n"
                              "fire_pos = -5,0; 5,0;\n"
                              "[LEVEL_2_PIC]\npicture = intact\n[LEVEL_3_PIC]\npicture = intact\n";

// Registers the files but opens no level, so that a test can still swap rules or settings before
// it calls `open`.
class BuildingTest : public test::BuildingFixture
{
protected:
    BuildingTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kRules);
        resources.addIni("tower.ini", kTowerIni);
    }
    // The tower with the placement's further attributes.
    Game::Building& open(const std::string& attributes, const std::string& scripts = "")
    {
        // The attributes go into the tag as they are and the scripts become child elements. The 50
        // wood is the base of the sums below: a first build leaves 50 - 5 = 45, an upgrade to
        // level 2 leaves 50 - 8 = 42.
        openLevel("<tower ini=\"tower.ini\" name=\"Tower\" position=\"200,200\" build_nodes=\"1,2,3\" " + attributes +
                      ">" + scripts + "</tower>",
                  "start_wood=\"50\"");
        return object<Game::Building>("Tower");
    }
    void command(Game::Building& building, eScriptAction action) { building.executeCommand(action, {}); }
    std::string openError(const std::string& attributes)
    {
        return test::messageOf([&] { open(attributes); });
    }
};

TEST_F(BuildingTest, RepairsHalveTheConstructionAndScoresDoubleTheTimeByLevel)
{
    Game::Building& tower = open("current_level=\"1\" max_level=\"3\"");
    const std::vector<Game::WorkParams>& repairs = tower.getRepairOrders();
    ASSERT_EQ(repairs.size(), 3u);
    // Halves are rounded down: 3, 2 and 0 workers give 1, 1 and 0, and 5, 8 and 13 wood give 2, 4
    // and 6. The times below are not halved.
    const uint32_t workers[] = {1, 1, 0};
    const uint32_t wood[] = {2, 4, 6};
    const float times[] = {10.0f, 12.5f, 20.0f};
    for (size_t level = 0; level < 3; ++level)
    {
        EXPECT_EQ(repairs[level].characters[CHARACTER_WORKER], workers[level]) << level;
        EXPECT_EQ(repairs[level].cost[RESOURCE_WOOD], wood[level]) << level;
        EXPECT_EQ(repairs[level].time, times[level]) << level;
    }
    // Twice the time multiplied by the level: 2 * 10 * 1 = 20, 2 * 12.5 * 2 = 50 and 2 * 20 * 3 =
    // 120.
    EXPECT_EQ(tower.getScores(), (std::vector<uint32_t>{20, 50, 120}));
    EXPECT_EQ(tower.getWorkState(), Game::WORK_STATE_PREPARED);
    // The tower stands at level 1, so the work on offer is level 2 with its 8 wood.
    EXPECT_EQ(tower.getNeededResources()[RESOURCE_WOOD], 8u);
}

TEST_F(BuildingTest, FinishedWorkScoresTheLevelAndARepairHalfOfIt)
{
    scoring("TOWER = 7\n");
    Game::Building& tower = open("current_level=\"0\" max_level=\"2\" ruined=\"0\"");
    record(EVENT_OBJECT_UPGRADED, "Tower", "bus", {"level"});
    // No hut exists here, so the three workers are made by hand and reported as sent and arrived.
    // The same three serve the repair, which needs just one (3 halved and rounded down).
    const auto work = [&] {
        tower.orderWork();
        for (int i = 0; i < 3; ++i)
        {
            auto* worker = new test::FakeCharacter("Worker", CHARACTER_WORKER, 0);
            worker->init();
            world->addObject(worker);
            tower.characterSent(0, *worker);
            tower.characterArrived(0, *worker);
        }
        // Thirteen frames of one second outlast the 10 s that level 1 takes, for the build as well
        // as for the repair.
        levelClock.step = 1.0f;
        frames(13);
    };
    work();
    EXPECT_EQ(tower.getLevel(), 1u);
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"7 at 200,160"}));
    command(tower, SCRIPT_ACTION_RUIN);
    work();
    EXPECT_FALSE(tower.isRuined());
    // The repair adds half of 7, rounded down to 3, at the same place.
    EXPECT_EQ(gameLevel.scoredAt, (std::vector<std::string>{"7 at 200,160", "3 at 200,160"}));
    // The recorder listened through both works, so a single entry shows that a repair is not
    // reported as an upgrade.
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_upgraded:Tower level=1"}));
}

// The two scripts order the opposite of what has just happened, so each command fires the next
// event from inside the last one. The nesting limit has to end the chain, or the calls would go on
// without end.
TEST_F(BuildingTest, EventScriptsRunAfterTheChangeAndScriptsThatUndoEachOtherEnd)
{
    const std::string scripts = "<script event=\"ruined\">repair Tower</script>"
                                "<script event=\"repaired\">ruin Tower</script><script event=\"built_2\">x</script>";
    Game::Building& tower = open("max_level=\"2\"", scripts);
    std::vector<std::string> seen;
    // The state is noted before the handler gives its own command. It therefore shows whether the
    // tower had already changed when the event script ran.
    gameLevel.onScript = [&](const RBS::String& script) {
        seen.push_back(script.toUtf8() + (tower.isRuined() ? " ruined" : " standing") + " " +
                       std::to_string(tower.getNeededResources()[RESOURCE_WOOD]));
        tower.executeCommand(script.toUtf8() == "repair Tower" ? SCRIPT_ACTION_REPAIR : SCRIPT_ACTION_RUIN, {});
    };
    command(tower, SCRIPT_ACTION_RUIN);
    ASSERT_EQ(seen.size(), size_t(Game::Workplace::kMostNestedScripts));
    // Already ruined, with the repair's price of 5 / 2 = 2 wood; in the next entry it stands again
    // and asks 8 wood for level 2.
    EXPECT_EQ(seen[0], "repair Tower ruined 2");
    EXPECT_EQ(seen[1], "ruin Tower standing 8");
    // The handler answers any script but "repair Tower" with a ruin, so it must go before the
    // build, whose script is "x".
    gameLevel.onScript = nullptr;
    command(tower, SCRIPT_ACTION_BUILD);
    EXPECT_EQ(gameLevel.scripts.back(), "x");
}

// With no attributes the tower starts at level 1, and that is also its maximum. Nothing is left to
// order: the icon hides and a click gets the message for a fully built object.
TEST_F(BuildingTest, ALevelWithoutMaxLevelAllowsNoUpgrade)
{
    Game::Building& tower = open("");
    EXPECT_EQ(tower.getMaxLevel(), 1u);
    EXPECT_EQ(tower.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(tower.getActionIcon()->isVisible());
    EXPECT_EQ(tower.getRefusalMessage(), "max_built_click");
}

TEST_F(BuildingTest, AFinishedUpgradeRaisesTheLevelAndTellsTheLevel)
{
    Game::Building& tower = open("current_level=\"0\" max_level=\"2\"");
    EXPECT_TRUE(tower.getActionIcon()->isVisible());
    EXPECT_EQ(tower.getActionIcon()->getAction(), WORK_ACTION_BUILD);
    // Three workers are needed and none lives here: the icon is disabled.
    EXPECT_TRUE(tower.getActionIcon()->isDisabled());
    record(EVENT_OBJECT_UPGRADED, "Tower", "bus", {"level"});
    tower.orderWork();
    EXPECT_EQ(wood(), 45u);
    EXPECT_EQ(tower.getBuildingMode(), Game::Building::MODE_ORDERED);
    EXPECT_FALSE(tower.getActionIcon()->isVisible());
    // The script finishes the level at once and gives back the 5 wood paid for the order, so the
    // stock goes from 45 to 50 again.
    tower.executeCommand(SCRIPT_ACTION_BUILD, {});
    EXPECT_EQ(tower.getLevel(), 1u);
    EXPECT_EQ(wood(), 50u);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_upgraded:Tower level=1"}));
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"award perky_builder", "progress seasoned_mason 1"}));
    // From level 1 on the next step counts as an upgrade; at level 0 the same icon offered a
    // build.
    EXPECT_EQ(tower.getActionIcon()->getAction(), WORK_ACTION_UPGRADE);
    EXPECT_EQ(tower.getActionIcon()->getPosition(), Vector2(0.0f, -50.0f));
    EXPECT_TRUE(tower.areNodesLocked());
    // At the top a build command is ignored with a warning.
    command(tower, SCRIPT_ACTION_BUILD);
    command(tower, SCRIPT_ACTION_BUILD);
    // The first of the two commands went from level 1 to 2 and made the second journal entry. The
    // other one found the tower at its maximum and added neither a level nor an entry.
    EXPECT_EQ(tower.getLevel(), 2u);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(BuildingTest, ARuinDuringAnUpgradeRefundsItAndOffersTheRepair)
{
    Game::Building& tower = open("current_level=\"1\" max_level=\"3\"");
    tower.orderWork();
    EXPECT_EQ(wood(), 42u);
    record(EVENT_OBJECT_RUINED, "Tower", "bus");
    command(tower, SCRIPT_ACTION_RUIN);
    // The 8 wood of the interrupted upgrade come back: 42 + 8 = 50.
    EXPECT_EQ(wood(), 50u);
    EXPECT_TRUE(tower.isRuined());
    EXPECT_EQ(tower.getWorkState(), Game::WORK_STATE_PREPARED);
    // The repair is priced by the level that stands, not by the upgrade that was cut off: half of
    // level 1's 5 wood is 2.
    EXPECT_EQ(tower.getNeededResources()[RESOURCE_WOOD], 2u);
    EXPECT_EQ(tower.getActionIcon()->getAction(), WORK_ACTION_REPAIR);
    EXPECT_EQ(tower.getRuinFires().size(), 2u);
    EXPECT_EQ(tower.getRuinSmokes().size(), 2u);
    // A ruin opens the nodes that the standing tower keeps locked.
    EXPECT_FALSE(tower.areNodesLocked());
    // Ruining a ruined building again changes nothing.
    command(tower, SCRIPT_ACTION_RUIN);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_ruined:Tower"}));
    EXPECT_EQ(tower.getRuinFires().size(), 2u);
}

TEST_F(BuildingTest, ABuildingThatStartsRuinedSmokesWithoutFire)
{
    Game::Building& tower = open("ruined=\"1\"");
    EXPECT_TRUE(tower.getRuinFires().empty());
    ASSERT_EQ(tower.getRuinSmokes().size(), 2u);
    // The smoke already has live particles although the test itself has run no frame since
    // loading.
    EXPECT_GT(tower.getRuinSmokes()[0]->getLiveCount(), 0u);
    EXPECT_EQ(tower.getCurrentPictures(), tower.getLevelLook(1).ruinedPictures);
    EXPECT_EQ(tower.getHintTitle("Tower").toUtf8(), "title_ruined_leveled");
}

TEST_F(BuildingTest, ARepairDuringTheRuinCrossFadeShowsTheIntactPicturesWhole)
{
    Game::Building& tower = open("");
    command(tower, SCRIPT_ACTION_RUIN);
    // Five frames leave the pictures in the middle of the cross fade, so the repair has to stop
    // it. A fade left running would show in the alpha and visibility checks below.
    frames(5);
    // Recording starts after the ruin, so the journal holds the repair alone.
    record(EVENT_OBJECT_REPAIRED, "Tower", "bus");
    command(tower, SCRIPT_ACTION_REPAIR);
    frames(2);
    EXPECT_FALSE(tower.isRuined());
    EXPECT_EQ(tower.getCurrentPictures(), tower.getLevelLook(1).intactPictures);
    EXPECT_EQ(tower.getCurrentPictures()->getAlpha(), 1.0f);
    EXPECT_FALSE(tower.getLevelLook(1).ruinedPictures->isVisible());
    EXPECT_EQ(trophies.requests, (std::vector<std::string>{"award novice_carpenter"}));
    // A standing building is not repaired again.
    command(tower, SCRIPT_ACTION_REPAIR);
    EXPECT_EQ(journal, (std::vector<std::string>{"bus:object_repaired:Tower"}));
    EXPECT_TRUE(tower.getRuinFires().empty());
}

TEST_F(BuildingTest, TheScoringFileSetsTheScoresAndZeroMeansTheDefault)
{
    scoring("TOWER = 7, 0\n");
    // The entries go by level: 7 is taken for level 1, 0 gives level 2 its default of 50, and
    // level 3, which has no entry, gets its default of 120.
    EXPECT_EQ(open("max_level=\"3\"").getScores(), (std::vector<uint32_t>{7, 50, 120}));
}

TEST_F(BuildingTest, TheExtraCampaignsRuinModeOffersTheRuinAndFreeRepairs)
{
    user.campaign = CAMPAIGN_EXTRA;
    Game::Building& tower = open("max_level=\"2\"");
    // An upgrade to level 2 would be possible here, yet this campaign offers the ruin in its
    // place, with neither an icon nor a refusal message.
    EXPECT_EQ(tower.getOfferedKind(), Game::Building::kOrderRuin);
    EXPECT_EQ(tower.getOrder().kind, Game::Building::kOrderRuin);
    EXPECT_FALSE(tower.getActionIcon()->isVisible());
    EXPECT_EQ(tower.getRefusalMessage(), "");
    command(tower, SCRIPT_ACTION_RUIN);
    // Elsewhere this repair would cost 2 wood; here the list is empty. The repair order has the
    // build kind, not a kind of its own.
    EXPECT_EQ(tower.getOrder().cost, (Game::ResourceList{}));
    EXPECT_EQ(tower.getOrder().kind, Game::Building::kOrderBuild);
}

TEST_F(BuildingTest, BadRulesAndPlacementsAreLoadErrorsNamingWhatIsWrong)
{
    struct sCase
    {
        const char* rules;
        const char* attributes;
        const char* message;
    };
    // Each row replaces the whole rules file and gives the exact text expected. The value
    // 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0, a permitted level, so
    // the range has to be checked on the full number.
    const sCase cases[] = {
        {"[TOWER]\nmax_level = 0\n", "", "Can't read the max level from object's section TOWER."},
        {"[TOWER]\nmax_level = 2\nneed_wood = 5,-1\n", "",
         "The value '-1' of \"need_wood\" in the section [TOWER] is not a count."},
        {"[TOWER]\nmax_level = 2\nneed_time = 1,nan\n", "",
         "The value 'nan' of \"need_time\" in the section [TOWER] is not a time."},
        {"[TOWER]\nmax_level = 2\n", "current_level=\"3\"",
         "The attribute \"current_level\" = '3' is not a level from 0 to the rules' max level 2."},
        {"[TOWER]\nmax_level = 2\n", "max_level=\"4294967296\"",
         "The attribute \"max_level\" = '4294967296' is not a level from 0 to the rules' max level 2."},
        {"[TOWER]\nmax_level = 2\n", "current_level=\"0\" ruined=\"1\"",
         "Unbuilt objects (level is 0) can't be ruined."},
        {"[TOWER]\nmax_level = 2\n", "cover_obstacle=\"Nothing\"",
         "The cover obstacle \"Nothing\" is not an obstacle of the level."},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.rules + std::string(c.attributes));
        // The level of the previous row must be closed before the changed rules are loaded.
        closeWorld();
        addIniFile("config/game/objects/objects_test.ini", c.rules);
        EXPECT_EQ(openError(c.attributes), std::string("The object \"Tower\" has thrown an error:\n") + c.message);
    }
}

// The rules' 4000000000 still fits 32 bits unsigned, so it is cut to the limit instead of being
// refused. A start at level 3 lifts the placement's maximum from 2 to 3, which keeps the level
// within its maximum.
TEST_F(BuildingTest, AHugeMaxLevelIsCutAndAStartAboveTheLevelsMaximumRaisesIt)
{
    addIniFile("config/game/objects/objects_test.ini", "[TOWER]\nmax_level = 4000000000\n");
    Game::Building& tower = open("current_level=\"3\" max_level=\"2\"");
    EXPECT_EQ(tower.getRulesMaxLevel(), Game::Building::kLevelLimit);
    EXPECT_EQ(tower.getMaxLevel(), 3u);
    EXPECT_EQ(tower.getLevel(), 3u);
}

TEST_F(BuildingTest, ACurveNamedButMissingFromItsSetIsAnError)
{
    std::string common = test::kCommonObjectsIni;
    // The 27 is the length of the text searched for. Should that text ever leave the common
    // settings, `replace` throws `std::out_of_range`, so the test cannot go on with unchanged
    // settings.
    common.replace(common.find("build_change_new = fade_new"), 27, "build_change_new = fade_gone");
    resources.addIni("config/game/objects/common.ini", common);
    EXPECT_EQ(openError(""), "'config/game/objects/common.ini' [CURVES] \"build_change_new\": the curve 'fade_gone' "
                             "is not in the curve set 'objects.curve'.");
    // The building whose init failed is gone with its cheat code.
    UI::flushDeletedControls();
    bool workplaceLeft = false;
    // The cast finds a workplace of whatever class, so a half-made tower left under the terrain
    // would show.
    terrain().forEachChild(
        [&](UI::cControl* child) { workplaceLeft = workplaceLeft || dynamic_cast<Game::Workplace*>(child); });
    EXPECT_FALSE(workplaceLeft);
    EXPECT_FALSE(cheats->hasCheat("I"));
}

} // namespace
