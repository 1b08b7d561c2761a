/*
 * Tests an object that shuts a road node until its inflictor, a building, reports being built or
 * repaired, at a given level if one is named. The tests put small levels together from ini texts
 * held in memory, open them through the fixture, then drive the tower with script commands or fire
 * events on the bus by hand. The results are read from the ghost's state, its node lock, its
 * pictures and the road graph. A test that opens several levels closes each before the next, and
 * the bus goes on working after the world is closed.
 */
#include "game/objects/Ghost.h"

#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/interface/iHintData.h"
#include "game/objects/Building.h"
#include "game/objects/Obstacle.h"
#include "game/world/PathGraph.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::Ghost;

// A tower of four levels that ruins and repairs at once; a tree that may stand in for an inflictor.
const char* const kGhostRules = "[GHOST]\n"
                                "[TOWER]\nmax_level = 4\nneed_time = 1,1,1,1\nruin_time = 1\n"
                                "[TREE]\nneed_time = 5\nneed_worker = 1\n";
// The click area reaches 20 units each way from the position, so a ghost at 200,200 is hit at
// 200,210 and missed at 230,200.
const char* const kGhostIni = "[OBJECT]\ntype = ghost\nname = GHOST\nstring = ghost_name\n"
                              "[COMMON]\nclick_area = -20,-20,20,-20,20,20,-20,20\n"
                              "[MESSAGES]\nhover = ghost_hover\nclick = ghost_click\n"
                              "[PICTURE_1]\npicture = intact\n[PICTURE_VEIL]\npicture = ruined\n";

class GhostTest : public test::BuildingFixture
{
protected:
    GhostTest()
    {
        addIniFile("config/game/objects/objects_test.ini", kGhostRules);
        // The shared look with a blink for blocking.
        std::string common = test::kCommonObjectsIni;
        // The shared text must contain this exact line: it is the anchor after which the blocking
        // curve is inserted, so that both curves land in the same section.
        const std::string goal = "curve_goal = blink.loop\n";
        common.insert(common.find(goal) + goal.size(), "curve_blocking = blink.once\n");
        resources.addIni("config/game/objects/common.ini", common);
        resources.addIni("ghost.ini", kGhostIni);
        resources.addIni("tower.ini", "[OBJECT]\ntype = custom\nname = TOWER\n[LEVEL_1]\n[LEVEL_1_PIC]\n"
                                      "picture = intact\n[LEVEL_1_RUINED]\npicture = ruined\n");
        resources.addIni(Game::Obstacle::kEffectsIni, "");
        resources.addIni("tree.ini", "[OBJECT]\ntype = obstacle\nname = TREE\n[COMMON]\n"
                                     "click_area = -20,-20,20,-20,20,20,-20,20\n");
        strings.strings["ghost_name"] = "Phantom";
        strings.strings["ghost_hover"] = "Raise the store";
        strings.strings["ghost_click"] = "It will not let you pass";
    }
    // A ghost at 200,200 on node id 3 (index 2), with the further attributes, after the other objects.
    Ghost& open(const std::string& attributes, const std::string& others = "")
    {
        openLevel(others + "<ghost ini=\"ghost.ini\" name=\"Spook\" position=\"200,200\" lock_nodes=\"3\" " +
                  attributes + "/>");
        return object<Ghost>("Spook");
    }
    // Level 0 is a tower not yet built: from there three builds bring it to level 3. It stands on
    // node 5, apart from the ghost's node 3, so the two do not compete for a node.
    static std::string store(const std::string& level)
    {
        return "<custom ini=\"tower.ini\" name=\"Store\" position=\"400,200\" build_nodes=\"5\" current_level=\"" +
               level + "\" max_level=\"4\"/>";
    }
    // Whether characters can get from the first road node to the last.
    bool roadOpen() { return world->getRoadGraph().findRoute(0, 5, false); }
};

// With a bare name a build or a repair is enough, while a ruin alone is not. With Store:3 the
// level counts too: from 0 two builds end at level 2 and the ghost stays, and the third reaches 3
// and lifts it.
TEST_F(GhostTest, ItGoesOnlyOnTheBuildingsEventsThatReachItsLevel)
{
    struct sCase
    {
        const char* inflictor;
        const char* startLevel;
        std::vector<eScriptAction> actions;
        bool gone;
    };
    // A ruin followed by a repair leaves the level as it was, so a tower at 2 still needs one
    // build to reach 3. From 3 a build leads to 4, which does not match: the level must be equal,
    // not just high enough.
    const sCase cases[] = {
        {"Store", "1", {}, false},
        {"Store", "1", {SCRIPT_ACTION_RUIN}, false},
        {"Store", "1", {SCRIPT_ACTION_BUILD}, true},
        {"Store", "1", {SCRIPT_ACTION_RUIN, SCRIPT_ACTION_REPAIR}, true},
        {"Store:3", "0", {SCRIPT_ACTION_BUILD, SCRIPT_ACTION_BUILD}, false},
        {"Store:3", "1", {SCRIPT_ACTION_RUIN, SCRIPT_ACTION_REPAIR}, false},
        {"Store:3", "2", {SCRIPT_ACTION_RUIN, SCRIPT_ACTION_REPAIR, SCRIPT_ACTION_BUILD}, true},
        {"Store:3", "0", {SCRIPT_ACTION_BUILD, SCRIPT_ACTION_BUILD, SCRIPT_ACTION_BUILD}, true},
        // Already at its level when the level starts, and past it later.
        {"Store:3", "3", {}, false},
        {"Store:3", "3", {SCRIPT_ACTION_BUILD}, false},
        {"Store:3", "3", {SCRIPT_ACTION_RUIN, SCRIPT_ACTION_REPAIR}, false},
    };
    for (const sCase& c : cases)
    {
        Ghost& ghost = open(std::string("inflictor=\"") + c.inflictor + "\"", store(c.startLevel));
        // Checked before the first action, so that a tower starting at level 3 is seen not to lift
        // the ghost while the level loads.
        EXPECT_EQ(ghost.getState(), Ghost::STATE_PRESENT);
        EXPECT_TRUE(ghost.areNodesLocked());
        auto& tower = object<Game::Building>("Store");
        for (const eScriptAction action : c.actions)
            tower.executeCommand(action, {});
        const std::string label = std::string(c.inflictor) + " from " + c.startLevel + " after " +
                                  std::to_string(c.actions.size()) + " actions";
        // State, cleared flag, node lock and road have to change together; a ghost that is gone
        // but keeps its lock would still shut the road. The label tells the cases apart, for
        // example "Store:3 from 0 after 2 actions".
        EXPECT_EQ(ghost.getState(), c.gone ? Ghost::STATE_GONE : Ghost::STATE_PRESENT) << label;
        EXPECT_EQ(ghost.isCleared(), c.gone) << label;
        EXPECT_EQ(ghost.areNodesLocked(), !c.gone) << label;
        EXPECT_EQ(roadOpen(), c.gone) << label;
        closeWorld();
    }
}

// The event is fired by hand, with no change to the tower, which has stood at level 3 from the
// start without lifting the ghost.
TEST_F(GhostTest, ALaterEventReportingItsLevelLiftsItAndNothingBringsItBack)
{
    Ghost& ghost = open("inflictor=\"Store:3\"", store("3"));
    Game::ParamList params;
    params.set("level", "3");
    bus->fire(EVENT_OBJECT_UPGRADED, "Store", params);
    EXPECT_EQ(ghost.getState(), Ghost::STATE_GONE);
    // An event of another building or of another kind leaves it as it is, and gone stays gone.
    for (const eEvent event : {EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED})
        bus->fire(event, "Store", params);
    EXPECT_EQ(ghost.getState(), Ghost::STATE_GONE);
    EXPECT_FALSE(ghost.areNodesLocked());
    closeWorld();

    // The level in the parameters is the right one in both events, so what keeps the ghost is the
    // wrong object name in the first and the wrong kind of event in the second.
    Ghost& other = open("inflictor=\"Store:3\"", store("0"));
    bus->fire(EVENT_OBJECT_UPGRADED, "Annex", params);
    bus->fire(EVENT_OBJECT_CLEARED, "Store", params);
    EXPECT_EQ(other.getState(), Ghost::STATE_PRESENT);
    // The event fired after this has no expectation: the test passes if nothing still listening
    // reaches for the closed ghost.
    closeWorld();
    // Gone with the world, it hears nothing more.
    bus->fire(EVENT_OBJECT_UPGRADED, "Store", params);
}

TEST_F(GhostTest, AnInflictorThatIsNoBuildingNeverLiftsIt)
{
    Ghost& ghost = open("inflictor=\"Gate\"", "<obstacle ini=\"tree.ini\" name=\"Gate\" position=\"300,300\" "
                                              "work_nodes=\"6\"/>");
    Game::ParamList params;
    params.set("level", "1");
    // The name fits and a level is given, so it is the inflictor not being a building that makes
    // the ghost ignore even the upgrade and the repair.
    for (const eEvent event : {EVENT_OBJECT_CLEARED, EVENT_OBJECT_UPGRADED, EVENT_OBJECT_REPAIRED})
        bus->fire(event, "Gate", params);
    object<Game::Obstacle>("Gate").executeCommand(SCRIPT_ACTION_CLEAR, {});
    // Ten frames of one second are more than the tree's need_time of 5, so a clearing that took
    // its full time would be over as well.
    levelClock.step = 1.0f;
    frames(10);
    EXPECT_EQ(ghost.getState(), Ghost::STATE_PRESENT);
    EXPECT_TRUE(ghost.areNodesLocked());
    EXPECT_FALSE(roadOpen());
}

TEST_F(GhostTest, WhilePresentItBlocksAndAnswersAndOnceGoneItIsNeitherHoveredNorClicked)
{
    Ghost& ghost = open("inflictor=\"Store\"", store("1"));
    const Vector2 body(200, 210);
    EXPECT_TRUE(ghost.hitTest(body));
    EXPECT_FALSE(ghost.hitTest(Vector2(230, 200)));
    EXPECT_NE(ghost.getHintData()->getText().toUtf8().find("Phantom"), std::string::npos);
    EXPECT_NE(ghost.getHintData()->getText().toUtf8().find("Raise the store"), std::string::npos);
    EXPECT_EQ(ghost.getRefusalMessage().toUtf8(), "It will not let you pass");
    for (const char* event : {"cleared", "restored", "taken", "stolen"})
        EXPECT_TRUE(ghost.hasEvent(event)) << event;
    // No order to prepare: the player cannot work on it.
    ghost.orderWork();
    EXPECT_EQ(ghost.getWorkState(), Game::WORK_STATE_IDLE);
    EXPECT_FALSE(roadOpen());
    // The road is shut although the lock adds no weight to the node: the ghost closes the way
    // instead of making it dearer.
    EXPECT_EQ(world->getRoadGraph().getNodes()[2].lockWeight, 0.0f);
    // A refused order routed through its node makes it blink.
    std::vector<bool> route(6, false);
    // Routes are marked by node index, so node id 3 is entry 2 of the six.
    route[2] = true;
    ghost.blinkIfOnPath(route);
    EXPECT_TRUE(ghost.isBlinking());
    ghost.disable();
    EXPECT_FALSE(ghost.hitTest(body));
    // Enabled again before the ghost is lifted, so that the failed hit test further down is due to
    // its being gone and not to its being disabled.
    ghost.enable();

    object<Game::Building>("Store").executeCommand(SCRIPT_ACTION_BUILD, {});
    // Leaves the pictures time to disappear before they are checked at the end.
    frames(120);
    EXPECT_FALSE(ghost.hitTest(body));
    EXPECT_TRUE(roadOpen());
    // Six nodes from index 0 to 5 means the route runs through all of them, the one the ghost held
    // included.
    EXPECT_EQ(world->getRoadGraph().getRoute(0, 5, false).size(), 6u);
    // Ends the earlier blink first; otherwise the check below could not tell it from a new one.
    ghost.stopBlinking();
    ghost.blinkIfOnPath(route);
    EXPECT_FALSE(ghost.isBlinking());
    for (const cPictureFX* picture : ghost.getPictures()->getPictures())
        EXPECT_FALSE(picture->isVisible());
}

TEST_F(GhostTest, ItsPicturesLightUpWhileHoveredOrBlinkingInTheMatchingColour)
{
    Ghost& ghost = open("inflictor=\"Store\"", store("1"));
    // The colour is compared only on lit pictures, so callers may pass any colour together with
    // false.
    const auto lit = [&](bool on, const Color& colour, const char* label) {
        for (const cPictureFX* picture : ghost.getPictures()->getPictures())
        {
            EXPECT_EQ(picture->highlight, on) << label;
            if (on)
            {
                EXPECT_EQ(picture->highlightColor, colour) << label;
            }
        }
    };
    // The highlight is brought up to date by a frame, so one runs between each change and its
    // check.
    frame();
    lit(false, Color(), "idle");
    ghost.setHovered(true);
    frame();
    lit(true, Ghost::getHoverColor(), "hovered");
    // All six nodes are marked, the ghost's among them. Hover wins over the blink: the blink
    // colour shows only once the hover ends.
    std::vector<bool> route(6, true);
    ghost.blinkIfOnPath(route);
    frame();
    lit(true, Ghost::getHoverColor(), "hovered while blinking");
    ghost.setHovered(false);
    frame();
    ASSERT_TRUE(ghost.isBlinking());
    // If both colours were equal, the next check could not show that the blink had taken over from
    // the hover.
    ASSERT_NE(ghost.getBlinkColor(), Ghost::getHoverColor());
    lit(true, ghost.getBlinkColor(), "blinking");
    ghost.stopBlinking();
    frame();
    lit(false, Color(), "after the blink");
}

TEST_F(GhostTest, AMissingOrUnknownInflictorIsALoadError)
{
    // A missing attribute and an empty one give the same error. In the last case the store exists,
    // so the text after the colon is what fails: abc is not a level.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Inflictor should be set."},
        {"inflictor=\"\"", "Inflictor should be set."},
        {"inflictor=\"Nobody\"", "Can't find an inflictor 'Nobody'."},
        {"inflictor=\"Store:abc\"", "Bad inflictor level description: 'abc'."},
    };
    for (const auto& [attributes, error] : cases)
    {
        // The failure is wrapped with the name of the object being loaded, so the expected text is
        // that prefix, a line break and the case's own message.
        EXPECT_EQ(test::messageOf([&] { open(attributes, store("1")); }),
                  "The object \"Spook\" has thrown an error:\n" + error);
        closeWorld();
    }
}

} // namespace
