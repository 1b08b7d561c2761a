/*
 * Drives the scripted scenes of four special levels: a quake, a flying ship, and ships that return
 * or leave one after another. The fixture opens one world holding the triggers and ships of all of
 * them, and startLevel picks the scene by setting campaign and level before it creates
 * CustomScenes. Tests fire the trigger event on the bus by hand and step frames to see when the
 * ships, the view or the dock change. The scenes object must be gone before the world closes and
 * before another is created.
 */
#include "game/world/CustomScenes.h"

#include "engine/base/Exception.h"
#include "game/effects/FxFlyingShip.h"
#include "game/objects/Obstacle.h"
#include "tests/common/CurveFile.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Game::CustomScenes;
using Game::Obstacle;

// Every scene's trigger and ships; the quake moves the view 8 units right and ends 5 off its place.
std::string scenesIni(const std::string& arrivalDelays = "ship_1_delay = 2\nship_2_delay = 5\nship_3_delay = 9\n")
{
    // The argument replaces only the delay lines of the arrival section, so a test can leave one
    // out or make it negative while the other sections stay valid.
    return "[13_QUAKE]\ntrigger = Rubble\ncurve = quake.curve\nfolder = quake\n"
           "[38_SHIP_FLIGHT]\ntrigger = Dock\n"
           "[39_SHIPS_ARRIVAL]\ntrigger = Reef\nship_1_name = ShipA\nship_2_name = ShipB\nship_3_name = ShipC\n" +
           arrivalDelays +
           "[E06_SHIPS_DEPARTURE]\ntrigger = Reef\nship_1_name = ShipA\nship_2_name = ShipB\n"
           "ship_3_name = ShipC\nship_1_delay = 1\nship_2_delay = 3\nship_3_delay = 4\n";
}

const char* const kRules = "[ROCK]\nneed_time = 2\nneed_worker = 1\n"
                           "[PIER]\nmax_level = 3\nneed_time = 1,1,1\n";
const char* const kEffects = "[TAKE]\neffect_type = take\nfly_delay = 0\nfly_speed = 1000\n"
                             "[PRODUCT]\neffect_type = product\n";

// Fixture levels 13, 38, 39 and extra 6 in one: a trigger rock "Reef" (and "Rubble"), three ship
// obstacles, a pier "Dock" and another "Quay".
class CustomScenesTest : public test::BuildingFixture
{
protected:
    CustomScenesTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kRules);
        resources.addIni(Obstacle::kEffectsIni, kEffects);
        resources.addIni("rock.ini", "[OBJECT]\ntype = obstacle\nname = ROCK\nstring = ROCK\n"
                                     "[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                                     "[PICTURE_STAND_1]\npicture = intact\n[PICTURE_CLEAN_1]\npicture = ruined\n");
        resources.addIni("pier.ini", "[OBJECT]\ntype = custom\nname = PIER\n[LEVEL_1]\n[LEVEL_1_PIC]\n"
                                     "picture = intact\n");
        resources.addIni("config/game/effects/flying_ship.ini",
                         "[COMMON]\n[PICTURE_SHIP]\npicture = intact\n[PICTURE_FLAG]\npicture = intact\n"
                         "[CURVES]\ncurve = objects.curve\nfolder = fade_old\n");
        resources.addCurveSet("quake.curve",
                              test::curveFile({{"quake", {{"pos_x", {{0.0f, 0.0f}, {0.5f, 8.0f}, {1.0f, 5.0f}}}}}}));
        resources.addIni(CustomScenes::kIni, scenesIni());
        openLevel(obstacle("Reef", "320,200") + obstacle("Rubble", "330,200") + obstacle("ShipA", "100,200") +
                  obstacle("ShipB", "150,200") + obstacle("ShipC", "200,200") + pier("Dock", "250,150") +
                  pier("Quay", "300,150"));
        frame();
    }
    ~CustomScenesTest() override
    {
        // Has to happen by hand, since members are destroyed only after this body and the scenes
        // would otherwise outlive the world they work on.
        scenes.reset();
        closeWorld();
    }
    static std::string obstacle(const std::string& name, const std::string& position)
    {
        return "<obstacle ini=\"rock.ini\" name=\"" + name + "\" position=\"" + position + "\" work_nodes=\"2\"/>";
    }
    static std::string pier(const std::string& name, const std::string& position)
    {
        return "<custom ini=\"pier.ini\" name=\"" + name + "\" position=\"" + position +
               "\" build_nodes=\"1\" current_level=\"1\"/>";
    }
    // Campaign and level come first because the constructor chooses the scene from them. An
    // earlier instance must have been reset: make_unique builds the new object before the old one
    // would be released, and a second instance is refused with an exception.
    void startLevel(unsigned campaign, unsigned level)
    {
        user.campaign = campaign;
        user.level = level;
        scenes = std::make_unique<CustomScenes>();
    }
    Obstacle& ship(const char* name) { return object<Obstacle>(name); }
    void clearShips()
    {
        for (const char* name : {"ShipA", "ShipB", "ShipC"})
            ship(name).executeCommand(SCRIPT_ACTION_CLEAR, {});
    }
    void fire(eEvent event, const char* key, const Game::ParamList& params = Game::ParamList::getEmpty())
    {
        bus->fire(event, key, params);
    }
    // Effects are found by their type among the terrain's children, so a ship counts for as long
    // as its effect is attached there.
    size_t flyingShipEffects()
    {
        const auto& children = terrain().getChildren();
        return size_t(std::count_if(children.begin(), children.end(), [](UI::cControl* child) {
            return dynamic_cast<Game::FxFlyingShip*>(child) != nullptr;
        }));
    }
    Game::FxFlyingShip& flyingShip()
    {
        for (UI::cControl* child : terrain().getChildren())
            if (auto* ship = dynamic_cast<Game::FxFlyingShip*>(child))
                return *ship;
        throw std::logic_error("no flying ship");
    }
    // 100 ms frames for the seconds; per ship, the frame from the start in which its cleared state
    // first differed from the start (-1: never).
    std::array<int, 3> framesUntilShipsChange(float seconds)
    {
        const char* names[] = {"ShipA", "ShipB", "ShipC"};
        std::array<bool, 3> start{};
        std::array<int, 3> changed{-1, -1, -1};
        for (size_t i = 0; i < 3; ++i)
            start[i] = ship(names[i]).isCleared();
        // Runs the whole time even when all ships have changed, and records only the first change
        // of each. Counting starts at 1, so a ship due after 2 s is reported as 20 or 21; one that
        // never changes keeps -1 and so fails expectDue.
        for (int count = 1; count <= int(seconds * 10.0f); ++count)
        {
            frame(100);
            for (size_t i = 0; i < 3; ++i)
                if (changed[i] < 0 && ship(names[i]).isCleared() != start[i])
                    changed[i] = count;
        }
        return changed;
    }

    // The ship changed in the 100 ms frame whose game time reached its delay (the clock's float
    // sums may put it one frame later), never before.
    static void expectDue(int changedFrame, float seconds, const char* ship)
    {
        // Adding 0.5 rounds to the nearest frame, as the cast alone would cut a product such as
        // 19.999 down to 19.
        const int due = int(seconds * 10.0f + 0.5f);
        EXPECT_GE(changedFrame, due) << ship;
        EXPECT_LE(changedFrame, due + 1) << ship;
    }
    static void expectDueAt(const std::array<int, 3>& changed, const std::array<float, 3>& seconds)
    {
        const char* names[] = {"ShipA", "ShipB", "ShipC"};
        for (size_t i = 0; i < 3; ++i)
            expectDue(changed[i], seconds[i], names[i]);
    }

    std::unique_ptr<CustomScenes> scenes;
};

TEST_F(CustomScenesTest, OnlyTheFourSceneLevelsListenAndEachStopsListeningWhenItGoes)
{
    struct sCase
    {
        unsigned campaign;
        unsigned level;
        eEvent event;
        const char* key;
        bool listens;
    };
    // Both numbers must match: level 13 has a scene in campaign 0 but not in campaign 1, and level
    // 6 the other way round. Level 38 waits for an upgrade, the other three for a clearing.
    const sCase cases[] = {
        {0, 13, EVENT_OBJECT_CLEARED, "Rubble", true},  {0, 38, EVENT_OBJECT_UPGRADED, "Dock", true},
        {0, 39, EVENT_OBJECT_CLEARED, "Reef", true},    {1, 6, EVENT_OBJECT_CLEARED, "Reef", true},
        {1, 13, EVENT_OBJECT_CLEARED, "Rubble", false}, {0, 6, EVENT_OBJECT_CLEARED, "Reef", false},
        {1, 38, EVENT_OBJECT_UPGRADED, "Dock", false},  {1, 39, EVENT_OBJECT_CLEARED, "Reef", false},
        {0, 14, EVENT_OBJECT_CLEARED, "Reef", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.campaign) + ":" + std::to_string(c.level));
        // Level objects may listen to the same event and key, so only the difference from this
        // count matters.
        const size_t before = bus->getListenerCount(c.event, c.key);
        startLevel(c.campaign, c.level);
        EXPECT_EQ(bus->getListenerCount(c.event, c.key), before + (c.listens ? 1u : 0u));
        scenes.reset();
        EXPECT_EQ(bus->getListenerCount(c.event, c.key), before);
        EXPECT_EQ(CustomScenes::getInstance(), nullptr);
    }
}

TEST_F(CustomScenesTest, TheShipsReturnAfterTheirDelaysOnTheGameClockFromTheClearing)
{
    startLevel(0, 39);
    clearShips();
    // Two frames of 50 ms pass before the trigger. If the delays ran from the clearing of the
    // ships instead, these would come back one 100 ms frame too early.
    frames(2);
    fire(EVENT_OBJECT_CLEARED, "Reef");
    const std::array<int, 3> restored = framesUntilShipsChange(10.0f);
    expectDueAt(restored, {2, 5, 9});
    EXPECT_FALSE(ship("ShipA").isCleared());
    EXPECT_FALSE(ship("ShipC").isCleared());

    // The scene runs again when its trigger is cleared again.
    clearShips();
    fire(EVENT_OBJECT_CLEARED, "Reef");
    expectDueAt(framesUntilShipsChange(10.0f), {2, 5, 9});
}

// Sixty frames of 50 ms are longer than ShipA's delay of 2 s, so a delay on real time would have
// ended. Once the clock runs again the full 2 s are still due, hence frame 20 or 21 counted from
// there.
TEST_F(CustomScenesTest, APausedGameClockHoldsTheShipsBack)
{
    startLevel(0, 39);
    clearShips();
    fire(EVENT_OBJECT_CLEARED, "Reef");
    time.setGameSpeed(0.0f);
    frames(60);
    EXPECT_TRUE(ship("ShipA").isCleared()) << "3 s of a stopped game clock do not count";
    time.setGameSpeed(1.0f);
    expectDue(framesUntilShipsChange(3.0f)[0], 2, "ShipA");
}

// The reverse of the arrival: the ships start uncleared and become cleared at 1, 3 and 4 s, which
// is frames 10, 30 and 40 or one later.
TEST_F(CustomScenesTest, TheExtraCampaignsSixthLevelSendsTheShipsAwayOneAfterAnother)
{
    startLevel(1, 6);
    fire(EVENT_OBJECT_CLEARED, "Reef");
    expectDueAt(framesUntilShipsChange(5.0f), {1, 3, 4});
    EXPECT_TRUE(ship("ShipC").isCleared());
}

// Fires the triggers of all the scenes, with the level value 2 that lifts the ship on level 38,
// and waits 10 s, longer than the longest delay of 9 s, so that a late change would be seen too.
TEST_F(CustomScenesTest, OnOtherLevelsTheTriggersStartNothing)
{
    for (const auto& [campaign, level] : {std::pair{1u, 13u}, std::pair{0u, 6u}, std::pair{1u, 39u}})
    {
        SCOPED_TRACE(std::to_string(campaign) + ":" + std::to_string(level));
        startLevel(campaign, level);
        const Vector2 place = terrain().getPosition();
        fire(EVENT_OBJECT_CLEARED, "Reef");
        fire(EVENT_OBJECT_CLEARED, "Rubble");
        fire(EVENT_OBJECT_UPGRADED, "Dock", Game::ParamList().set("level", "2"));
        EXPECT_EQ(framesUntilShipsChange(10.0f), (std::array<int, 3>{-1, -1, -1}));
        EXPECT_EQ(flyingShipEffects(), 0u);
        EXPECT_EQ(terrain().getPosition(), place);
        EXPECT_TRUE(object<Game::Object>("Dock").isVisible());
        scenes.reset();
    }
}

// The changed ini is registered before startLevel because the warning is logged while the scenes
// are built. Only the missing key gives a warning; the negative one is accepted quietly. ShipA and
// ShipB are checked with no frame in between, so they must return inside the event itself.
TEST_F(CustomScenesTest, MissingOrNegativeDelaysActAtOnceAndTheMissingOneIsNamed)
{
    resources.addIni(CustomScenes::kIni, scenesIni("ship_1_delay = -3\nship_3_delay = 0.5\n"));
    startLevel(0, 39);
    const std::vector<std::string> warnings = logs.warnings("game");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(CustomScenes::kIni), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("ship_2_delay"), std::string::npos) << warnings[0];
    clearShips();
    fire(EVENT_OBJECT_CLEARED, "Reef");
    EXPECT_FALSE(ship("ShipA").isCleared()) << "a negative delay acts as 0: at once";
    EXPECT_FALSE(ship("ShipB").isCleared()) << "a missing delay is 0";
    expectDue(framesUntilShipsChange(1.0f)[2], 0.5f, "ShipC");
}

// Dock exists but is no obstacle, and Nowhere does not exist; neither may stop the third ship from
// returning. ShipA and ShipB stay cleared because the ini no longer names them.
TEST_F(CustomScenesTest, ShipNamesThatAreNoObstacleOrNoObjectAreSkipped)
{
    resources.addIni(CustomScenes::kIni,
                     "[39_SHIPS_ARRIVAL]\ntrigger = Reef\nship_1_name = Dock\nship_2_name = Nowhere\n"
                     "ship_3_name = ShipC\nship_1_delay = 1\nship_2_delay = 1\nship_3_delay = 1\n");
    startLevel(0, 39);
    clearShips();
    fire(EVENT_OBJECT_CLEARED, "Reef");
    const std::array<int, 3> changed = framesUntilShipsChange(2.0f);
    EXPECT_EQ(changed[0], -1);
    EXPECT_EQ(changed[1], -1);
    expectDue(changed[2], 1, "ShipC");
    EXPECT_TRUE(object<Game::Object>("Dock").isVisible());
}

// Three events must do nothing: the right object at level 3, another pier at level 2, and the
// right object without a level.
TEST_F(CustomScenesTest, OnlyTheTriggersUpgradeToTwoLiftsAShipAndTheLevelWaitsForIt)
{
    startLevel(0, 38);
    Game::Object& dock = object<Game::Object>("Dock");
    ASSERT_TRUE(dock.isVisible());
    fire(EVENT_OBJECT_UPGRADED, "Dock", Game::ParamList().set("level", "3"));
    fire(EVENT_OBJECT_UPGRADED, "Quay", Game::ParamList().set("level", "2"));
    fire(EVENT_OBJECT_UPGRADED, "Dock");
    EXPECT_TRUE(dock.isVisible());
    EXPECT_EQ(flyingShipEffects(), 0u);
    EXPECT_EQ(gameLevel.flyingShips, 0);

    // The trigger is hidden in the upgrade event and the ship starts from its place.
    fire(EVENT_OBJECT_UPGRADED, "Dock", Game::ParamList().set("level", "2"));
    EXPECT_FALSE(dock.isVisible());
    ASSERT_EQ(flyingShipEffects(), 1u);
    EXPECT_EQ(flyingShip().getPosition(), dock.getPosition());
    EXPECT_EQ(gameLevel.flyingShips, 1) << "the level does not end while the ship flies";
    // At most 40 frames of 100 ms, so a ship that never lands fails the check below after 4 s
    // instead of looping forever.
    for (int count = 0; count < 40 && flyingShipEffects() != 0; ++count)
        frame(100);
    EXPECT_EQ(flyingShipEffects(), 0u);
    EXPECT_EQ(gameLevel.flyingShips, 0);
}

// Ten frames of 50 ms reach the middle of the curve, where the offset is 8; thirty go past its end
// at 1 s, where it is 5. Without undoing that, the view would stay 5 units off, and 10 after the
// second quake.
TEST_F(CustomScenesTest, TheQuakeShakesTheViewAndLeavesItOnItsAlignedPlace)
{
    startLevel(0, 13);
    const Vector2 place = terrain().getPosition();
    fire(EVENT_OBJECT_CLEARED, "Rubble");
    frames(10);
    EXPECT_NE(terrain().getPosition(), place) << "the curves move the view";
    frames(20);
    EXPECT_EQ(terrain().getPosition(), place) << "the end values of the curves are undone";
    // Played again, it ends on the same place.
    fire(EVENT_OBJECT_CLEARED, "Rubble");
    frames(30);
    EXPECT_EQ(terrain().getPosition(), place);
}

// The level chosen here has none of the four scenes, yet the ini is required all the same. A
// failed constructor must not stay registered, or getInstance would hand out a dead object.
TEST_F(CustomScenesTest, WithoutItsIniALevelFailsAndLeavesNoInstance)
{
    resources.removeIni(CustomScenes::kIni);
    try
    {
        startLevel(1, 2);
        FAIL() << "constructed without the ini";
    }
    catch (const Debug::Exception& error)
    {
        EXPECT_EQ(error.getMessage().toUtf8(), std::string("The resource '") + CustomScenes::kIni + "' is not loaded.");
    }
    EXPECT_EQ(CustomScenes::getInstance(), nullptr);
}

// The refused object must leave the first one registered.
TEST_F(CustomScenesTest, ASecondInstanceIsRefused)
{
    startLevel(0, 39);
    EXPECT_THROW(CustomScenes second, Debug::Exception);
    EXPECT_EQ(CustomScenes::getInstance(), scenes.get());
}

} // namespace
