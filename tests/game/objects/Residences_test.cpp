/*
 * Tests the buildings that house residents or take deliveries, with one custom building beside
 * them. Huts are filled through a global maker that the fixture swaps for one returning fake
 * characters, so a test can see which figure is shown and trigger departures by hand. Levels are
 * built from markup, and state is changed by script commands, bus events or frames. The checks
 * then read the residents, their marks, the delivery nodes, the stock and the hint texts.
 */
#include "engine/ui/Picture.h"
#include "game/interface/iHintData.h"
#include "game/objects/CustomBuilding.h"
#include "game/objects/Hut.h"
#include "game/objects/Warehouse.h"
#include "game/world/Makers.h"
#include "tests/common/FakeCharacter.h"
#include "tests/common/FakeEnemy.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Huts of two levels housing 2 and 3; warehouses of two levels with the bonuses 1 and 2.
const char* const kResidencesRules = "[HOUSE]\nmax_level = 2\nneed_time = 5,5\nneed_worker = 1,1\nneed_wood = 2,4\n"
                                     "char_number = 2,3\n"
                                     "[STORE]\nmax_level = 2\nneed_time = 5,5\nneed_worker = 1\nbonus = 1,2\n"
                                     "[SHED]\nmax_level = 1\nneed_time = 5\nbonus = 0\n";
// Three marks are placed because level 2 houses three; at level 1, with two residents, the third
// stays hidden. A mark shows `mark_in` or `mark_out` for a resident at home or away. Both hut
// looks share this text, so a change here reaches the worker hut and the barracks alike.
const char* const kHutLook = "upgrade_mark_pos = 0,-50\n"
                             "[CHARACTER_MARKS]\npicture = mark_out\npicture_inside = mark_in\n"
                             "picture_outside = mark_out\nposition_1 = -10,20\nposition_2 = 0,20\nposition_3 = 10,20\n"
                             "[LEVEL_1]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                             "[LEVEL_1_PIC]\npicture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n"
                             "[LEVEL_1_ALARM]\npicture = intact\n[LEVEL_2_PIC]\npicture = intact\n";

// Replaces the global resident maker for the life of each test. Figures made through it are fakes,
// which `resident` relies on when it casts.
class Residences : public test::BuildingFixture
{
protected:
    Residences()
    {
        addIniFile("config/game/objects/objects_homes.ini", kResidencesRules);
        // The two figure files differ in `logic` alone, and this decides what kind a hut houses. A
        // hut names one of them in `character_ini`.
        resources.addIni("worker_figure.ini", "[COMMON]\nlogic = worker\n");
        resources.addIni("warrior_figure.ini", "[COMMON]\nlogic = warrior\n");
        resources.addIni("hut.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\n"
                                                "character_ini = worker_figure.ini\n") +
                                        kHutLook);
        // The barracks uses the same HOUSE rules and look as the hut, so a difference in behaviour
        // between them comes from the housed kind.
        resources.addIni("barracks.ini", std::string("[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\n"
                                                     "character_ini = warrior_figure.ini\n") +
                                             kHutLook);
        resources.addIni("store.ini", "[OBJECT]\ntype = warehouse\nname = STORE\n");
        resources.addIni("shed.ini", "[OBJECT]\ntype = warehouse\nname = SHED\n");
        // The maker is global and outlives the test, so the old one is kept here and put back in
        // the destructor. Without that, later tests would call a lambda made for a fixture that is
        // gone.
        m_savedMaker = Game::Makers::get().resident;
        Game::Makers::get().resident = [this](Game::Hut& home, const RBS::String&) {
            auto* figure = new test::FakeCharacter("Resident", home.getHousedKind(), home.getDoorNode());
            figure->init();
            // The fake reports back to the hut that made it: on entering home it is passed to
            // `characterEntered`, on an interrupt to `removeResident`. The callbacks hold the hut
            // by reference, so the hut must exist whenever they run.
            figure->onEnterHome = [&home](test::FakeCharacter& self) { home.characterEntered(self); };
            figure->onInterrupt = [&home](test::FakeCharacter& self) { home.removeResident(self); };
            return figure;
        };
    }
    ~Residences() override { Game::Makers::get().resident = m_savedMaker; }

    static std::string hut(const std::string& name, const std::string& attributes, const char* ini = "hut.ini")
    {
        // The door node "2" is index 1 in the code, which is the delivery node the tests expect
        // from a working hut.
        return "<hut ini=\"" + std::string(ini) + "\" name=\"" + name +
               "\" position=\"200,200\" build_nodes=\"1\" door_node=\"2\" " + attributes + "/>";
    }
    static std::string store(const std::string& name, const std::string& attributes, const char* ini = "store.ini")
    {
        // As with the hut, the door node is what deliveries go to: "5" here is read back as 4.
        return "<store ini=\"" + std::string(ini) + "\" name=\"" + name +
               "\" position=\"400,200\" build_nodes=\"4\" door_node=\"5\" " + attributes + "/>";
    }
    // Turns the marks into text for easy comparison, with "-" for a hidden mark whatever picture
    // it holds.
    std::vector<std::string> markPictures(const Game::Hut& home) const
    {
        std::vector<std::string> pictures;
        for (const UI::cPicture* mark : home.getResidentMarks())
            pictures.push_back(mark->isVisible() ? mark->getPictureName().toUtf8() : "-");
        return pictures;
    }
    test::FakeCharacter& resident(const Game::Hut& home, size_t index)
    {
        // The index must be below the number of residents. The cast is to a reference, so a
        // resident that is not a fake throws instead of giving a null pointer.
        return dynamic_cast<test::FakeCharacter&>(*home.getResidents()[index].first);
    }
    void deliver(const char* key, const char* amounts)
    {
        // Stands in for a carrier bringing resources home: the key names the building that
        // receives them, and the amounts are food, wood, stone, money.
        bus->fire(EVENT_RESOURCE_COLLECTED, key, Game::ParamList().set("resources", amounts));
    }

private:
    std::function<Game::iCharacter*(Game::Hut&, const RBS::String&)> m_savedMaker;
};

// At level 2 the hut houses three, the second value of `char_number`. Just one figure stands at
// the door, and when it leaves the next one inside takes its place.
TEST_F(Residences, AHutMakesTheResidentsOfItsLevelAndMarksThem)
{
    openLevel(hut("Home", "current_level=\"2\" max_level=\"2\""));
    const Game::Hut& home = object<Game::Hut>("Home");
    ASSERT_EQ(home.getResidents().size(), 3u);
    EXPECT_EQ(home.getInsideCount(), 3u);
    EXPECT_EQ(world->getCharacterCount(CHARACTER_WORKER), 3u);
    EXPECT_EQ(markPictures(home), (std::vector<std::string>{"mark_in", "mark_in", "mark_in"}));
    // Only the first inside stands at the door.
    EXPECT_TRUE(resident(home, 0).figureShown);
    EXPECT_FALSE(resident(home, 1).figureShown);
    EXPECT_FALSE(resident(home, 2).figureShown);
    object<Game::Hut>("Home").characterLeft(resident(home, 0));
    // The marks show how many are inside, not who: the first resident left, yet the last mark
    // changes.
    EXPECT_EQ(markPictures(home), (std::vector<std::string>{"mark_in", "mark_in", "mark_out"}));
    EXPECT_TRUE(resident(home, 1).figureShown);
}

// Residents are made at the repair, not at load, when the hut starts ruined. Until then it shows
// no marks and offers no delivery node.
TEST_F(Residences, AHutThatStartsRuinedIsEmptyUntilRepairedAndItsRuinInterruptsItsResidents)
{
    openLevel(hut("Home", "ruined=\"1\" max_level=\"2\""));
    Game::Hut& home = object<Game::Hut>("Home");
    EXPECT_TRUE(home.getResidents().empty());
    EXPECT_EQ(markPictures(home), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(home.getDeliveryNode(CHARACTER_WORKER), -1);
    home.executeCommand(SCRIPT_ACTION_REPAIR, {});
    EXPECT_EQ(home.getResidents().size(), 2u);
    EXPECT_EQ(home.getDeliveryNode(CHARACTER_WORKER), 1);
    // A hut takes in deliveries for the kind it houses; a clerk gets -1 even though the hut is
    // repaired.
    EXPECT_EQ(home.getDeliveryNode(CHARACTER_CLERK), -1);
    EXPECT_EQ(markPictures(home), (std::vector<std::string>{"mark_in", "mark_in", "-"}));
    // The ruin interrupts the residents, and each fake answers by asking the hut to remove it, so
    // the list empties through those calls.
    home.executeCommand(SCRIPT_ACTION_RUIN, {});
    EXPECT_TRUE(home.getResidents().empty());
    EXPECT_EQ(home.getInsideCount(), 0u);
}

// A hostile enemy raises the alarm, and the workers' door figure disappears; the warriors' first
// figure stays out.
TEST_F(Residences, HostileEnemiesHideTheDoorFigureOfAWorkerHutButNotOfABarracks)
{
    openLevel(hut("Home", "") + hut("Barracks", "", "barracks.ini"));
    auto* enemy = new test::FakeEnemy("Raider");
    enemy->init();
    enemy->hostile = true;
    world->addObject(enemy);
    frame();
    const Game::Hut& home = object<Game::Hut>("Home");
    const Game::Hut& barracks = object<Game::Hut>("Barracks");
    EXPECT_FALSE(resident(home, 0).figureShown);
    EXPECT_TRUE(resident(barracks, 0).figureShown);
    EXPECT_FALSE(resident(barracks, 1).figureShown);
    EXPECT_TRUE(home.isAlarmOn());
    // The alarm is not lasting: the next frame after the enemy turns peaceful shows the door
    // figure again.
    enemy->hostile = false;
    frame();
    EXPECT_TRUE(resident(home, 0).figureShown);
}

// After a departure the hut refuses the next until enough level time has passed. With steps of
// 0.05 s it still refuses after one frame and agrees after two, so the interval lies above 0.05 s
// and at most at 0.1 s.
TEST_F(Residences, TwoDeparturesInOneFrameAreTheLeaveIntervalApart)
{
    openLevel(hut("Home", ""));
    Game::Hut& home = object<Game::Hut>("Home");
    EXPECT_TRUE(home.mayLeave());
    home.characterLeft(resident(home, 0));
    EXPECT_FALSE(home.mayLeave());
    levelClock.step = 0.05f;
    frame();
    EXPECT_FALSE(home.mayLeave());
    frame();
    EXPECT_TRUE(home.mayLeave());
}

// First adds 1 and Second, at level 2, adds 2. Site is not built and Ruin is ruined, so neither
// counts and the sum is 3.
TEST_F(Residences, WarehouseBonusesAddToEveryDelivery)
{
    openLevel(hut("Home", "") + store("First", "") + store("Second", "current_level=\"2\" max_level=\"2\"") +
                  store("Site", "current_level=\"0\"") + store("Ruin", "ruined=\"1\""),
              "start_wood=\"0\"");
    EXPECT_EQ(world->sumWarehouseBonuses(), 3);
    EXPECT_EQ(object<Game::Warehouse>("Site").getDeliveryNode(CHARACTER_WORKER), -1);
    EXPECT_EQ(object<Game::Warehouse>("Ruin").getDeliveryNode(CHARACTER_CLERK), -1);
    EXPECT_EQ(object<Game::Warehouse>("First").getDeliveryNode(CHARACTER_CLERK), 4);
    // Five wood become 5 + 3 = 8. The bonuses of both warehouses apply although First alone
    // receives the delivery.
    deliver("First", "0,5,0,0");
    EXPECT_EQ(wood(), 8u);
    // The delivery goes to a hut this time and still gains the full bonus, bringing the stock to
    // 16.
    deliver("Home", "0,5,0,0");
    EXPECT_EQ(wood(), 16u);
}

// A bonus of 0 is valid, and with two such sheds the 3 food and 2 wood arrive unchanged.
TEST_F(Residences, AWarehouseWithoutBonusTakesTheDeliveryAsItIs)
{
    openLevel(store("Shed", "", "shed.ini") + store("Other", "", "shed.ini"), "start_wood=\"0\"");
    deliver("Shed", "3,2,0,0");
    EXPECT_EQ(storage->getAmount(RESOURCE_FOOD), 3u);
    EXPECT_EQ(wood(), 2u);
}

// Two different failures: a hut whose name has no rule section, and one whose character file
// exists but names no kind. Only the second message carries the object's name.
TEST_F(Residences, AHutWithoutRulesIsALoadErrorAndNeedsItsKind)
{
    resources.addIni("lost.ini", "[OBJECT]\ntype = hut\nname = LOST\n");
    EXPECT_EQ(test::messageOf([&] { openLevel(hut("Lost", "", "lost.ini")); }),
              "Can't find a section 'LOST' in the 'objects_*.ini' files.");
    closeWorld();
    // `hut.ini` is used as the character file because it is there to be read but has no `logic`
    // entry.
    resources.addIni("nobody.ini", "[OBJECT]\ntype = hut\nname = HOUSE\n[COMMON]\ncharacter_ini = hut.ini\n");
    EXPECT_EQ(test::messageOf([&] { openLevel(hut("Nobody", "", "nobody.ini")); }),
              "The object \"Nobody\" has thrown an error:\nCharacter type is not specified in the file 'hut.ini'.");
}

// With `max_level` at 1 and no level given, the statue starts complete, so there is no work to
// offer: it is idle and its hint has a title but no text starting with "hint_".
TEST_F(Residences, ACustomBuildingAtItsTopRefusesWithTheFullLevelText)
{
    addIniFile("config/game/objects/objects_custom.ini", "[STATUE]\nmax_level = 1\nneed_time = 3\n");
    resources.addIni("statue.ini", "[OBJECT]\ntype = custom\nname = STATUE\n");
    openLevel("<custom ini=\"statue.ini\" name=\"Statue\" position=\"0,0\" build_nodes=\"1\"/>");
    auto& statue = object<Game::CustomBuilding>("Statue");
    EXPECT_EQ(statue.getType(), OBJECT_TYPE_CUSTOM);
    EXPECT_EQ(statue.getRefusalMessage().toUtf8(), "max_built_click");
    EXPECT_EQ(statue.getWorkState(), Game::WORK_STATE_IDLE);
    const std::string hint = statue.getHintData()->getText().toUtf8();
    EXPECT_NE(hint.find("title_built"), std::string::npos) << hint;
    EXPECT_EQ(hint.find("hint_"), std::string::npos) << hint;
}

// Both huts have something to order, but for different reasons: Home stands at level 1 of 2 and
// offers an upgrade, while Ruin must be repaired first. The text keys appear as they are in the
// hint, which lets the test search for them.
TEST_F(Residences, AHutsHintNamesItsOrderAndTheResidentsItGives)
{
    openLevel(hut("Home", "max_level=\"2\"") + hut("Ruin", "ruined=\"1\""));
    const auto hintOf = [&](const char* name) { return object<Game::Hut>(name).getHintData()->getText().toUtf8(); };
    const std::string home = hintOf("Home");
    EXPECT_NE(home.find("hint_upgrade"), std::string::npos) << home;
    EXPECT_NE(home.find("hint_will_give"), std::string::npos) << home;
    const std::string ruin = hintOf("Ruin");
    EXPECT_NE(ruin.find("hint_repair"), std::string::npos) << ruin;
    EXPECT_NE(ruin.find("title_ruined_leveled"), std::string::npos) << ruin;
}

} // namespace
