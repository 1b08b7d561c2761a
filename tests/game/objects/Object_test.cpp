/*
 * Tests what Game::Object gives to each kind of object: loading, depth, parsing of node and
 * inflictor texts, load errors, the outline cheat and the level time. A JournalObject stands in
 * for a real kind and writes each hook it gets into steps, which lets the tests check the order of
 * the calls. Most tests make an object, run a table of cases through one method and compare either
 * the result or the error text. Load errors begin with a line that names the object, so the tables
 * hold just the part after it.
 */
#include "game/objects/Object.h"

#include "game/world/ParamList.h"
#include "tests/common/JournalObject.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Objects in a world of three road nodes (ids 1, 2, 3).
class ObjectBase : public test::WorldFixture
{
protected:
    // Node ids in texts count from 1 and the indices in the code from 0, so the valid indices here
    // are 0, 1 and 2.
    ObjectBase() { openWorld(test::kThreeNodes); }

    // A journal object made and initialised as the loader makes objects, placed by the element.
    test::JournalObject* make(const std::string& placement = "<o name=\"Hut\"/>")
    {
        // init() has to come before the load. The steps of loading are wiped at the end, so a test
        // sees what its own calls add.
        auto* object = new test::JournalObject(steps);
        object->init();
        object->loadFromNode(*element(placement));
        steps.clear();
        return object;
    }

    // Shared by the objects of a test, which write into it through the reference they were given.
    Journal steps;
};

TEST_F(ObjectBase, TheDepthFollowsTheIndexAndTheGroundBand)
{
    struct sCase
    {
        const char* layer;
        uint32_t index;
        float depth;
        float overlay;
    };
    // Each index adds 10 to the depth. Layers up to -51 start at -900 and those from -50 on at
    // 100, so layer 0 with index 3 gives 100 + 30 = 130 and layer -60 with index 2 gives -900 + 20
    // = -880. The overlay depth ignores the layer: 3000 + 10 times the index. An empty layer
    // leaves the default, which lies in the upper band.
    const sCase cases[] = {
        {"-51", 0, -900.0f, 3000.0f}, {"-50", 0, 100.0f, 3000.0f}, {"0", 3, 130.0f, 3030.0f},
        {"-60", 2, -880.0f, 3020.0f}, {"", 0, 100.0f, 3000.0f},
    };
    for (const sCase& c : cases)
    {
        test::JournalObject* object = make(std::string("<o layer=\"") + c.layer + "\"/>");
        object->setDepthIndex(c.index);
        EXPECT_EQ(steps, Journal{"depth " + std::to_string(c.index)}) << c.layer;
        EXPECT_FLOAT_EQ(object->getDepth(), c.depth) << c.layer;
        EXPECT_FLOAT_EQ(object->getOverlayDepth(), c.overlay) << c.layer;
        UI::deleteControl(object);
    }
}

TEST_F(ObjectBase, LoadsRulesLooksAndPlacementInThatOrder)
{
    strings.strings["name_hut"] = "Hut of the clan";
    resources.addIni("rules.ini", "[HUT]\n");
    resources.addIni("hut.ini", "[OBJECT]\nstring = name_hut\n");
    auto* object = new test::JournalObject(steps);
    object->init();
    // Rules come first, then the looks from the ini file, then the placement from the element, and
    // the final hook runs when all of it is in place. A kind may rely on its rules while it reads
    // its placement.
    object->load("HUT", resources.getIni("rules.ini"), *resources.getIni("hut.ini"),
                 *element("<o name=\"Hut\" layer=\"-7\" position=\"12.5,40\"/>"));
    EXPECT_EQ(steps, (Journal{"parameters rules.ini [HUT]", "appearance hut.ini", "placement Hut", "loaded"}));
    EXPECT_EQ(object->getDisplayName().toUtf8(), "Hut of the clan");
    EXPECT_EQ(object->getLayer(), -7);
    EXPECT_EQ(object->getPosition(), Vector2(12.5f, 40.0f));
    EXPECT_TRUE(world->isSortRequested());

    steps.clear();
    // Without a rules file the parameters hook is left out and the rest keeps its order. A second
    // load also shows how absent attributes differ: the layer stays as it was, while the position
    // falls back to 0,0.
    object->load("HUT", nullptr, *resources.getIni("hut.ini"), *element("<o/>"));
    EXPECT_EQ(steps, (Journal{"appearance hut.ini", "placement ", "loaded"}));
    EXPECT_EQ(object->getLayer(), -7) << "an absent layer keeps the value";
    EXPECT_EQ(object->getPosition(), Vector2(0.0f, 0.0f));
}

TEST_F(ObjectBase, NodeIdsAndListsAnswerWithTheRoleWord)
{
    test::JournalObject* object = make();
    const std::string prefix = "The object \"Hut\" has thrown an error:\n";
    struct sCase
    {
        const char* text;
        bool allowMissing;
        std::string expected; // the index, or the error after the prefix
    };
    // allowMissing excuses an empty text and nothing else: "9" and "x" fail with it too. The index
    // for no node is -1, but the text "-1" isn't accepted for it. 4294967296 is 2 to the power of
    // 32 and would become 0 if it were cut to 32 bits, so the range has to be checked before
    // narrowing.
    const sCase single[] = {
        {"", true, "-1"},
        {"", false, "The door node is incorrect."},
        {"2", false, "1"},
        {" 3 ", false, "2"},
        {"9", true, "The door node 9 is not exist."},
        {"x", true, "The door node is incorrect."},
        {"-1", true, "The door node is incorrect."},
        {"4294967296", true, "The door node is incorrect."},
    };
    for (const sCase& c : single)
    {
        std::string result;
        const std::string error =
            test::messageOf([&] { result = std::to_string(object->parseNodeIndex(c.text, c.allowMissing, "door")); });
        // One check covers both outcomes: without an exception the index is compared, otherwise
        // the text with the prefix put in front.
        EXPECT_EQ(error == "no exception" ? result : error, error == "no exception" ? c.expected : prefix + c.expected)
            << c.text;
    }

    struct sListCase
    {
        const char* text;
        bool allowEmpty;
        std::string expected; // the indices joined by spaces, or the error after the prefix
    };
    // One comma at the end is allowed, but a gap between two commas is an entry without an id.
    // Allowing an empty list doesn't excuse an unknown node.
    const sListCase lists[] = {
        {"1, 3", false, "0 2"},
        {"1,3,", false, "0 2"},
        {"", true, ""},
        {"", false, "The work node list can't be empty."},
        {"1,,3", false, "The work node is incorrect."},
        {"1,7", true, "The work node 7 is not exist."},
    };
    for (const sListCase& c : lists)
    {
        // The 42 marks the old content. It has to vanish on success, even for an empty list, and
        // to survive a failure, so the list must not be filled until the whole text has been
        // parsed.
        std::vector<int> indices{42};
        const std::string error =
            test::messageOf([&] { object->parseNodeList(indices, c.text, c.allowEmpty, "work"); });
        std::string joined;
        for (const int index : indices)
            joined += (joined.empty() ? "" : " ") + std::to_string(index);
        if (error == "no exception")
            EXPECT_EQ(joined, c.expected) << c.text;
        else
        {
            EXPECT_EQ(error, prefix + c.expected) << c.text;
            EXPECT_EQ(joined, "42") << "a failed list leaves the old one: " << c.text;
        }
    }
}

TEST_F(ObjectBase, TheNodeCountCountsEachNodeOnce)
{
    test::JournalObject* object = make();
    struct sCase
    {
        std::vector<int> nodes;
        Game::CharacterList needs;
        std::string error;
    };
    // The needs of the three character kinds are added up and compared with the number of
    // different nodes. The nodes 0, 1, 1 are two places, enough for 1 + 0 + 1 characters; no nodes
    // are fine when no one is needed.
    const sCase cases[] = {
        {{0, 1}, {1, 1, 0}, ""},
        {{0, 1}, {2, 1, 0}, "The object has 2 of build nodes, but 3 characters are required for this task."},
        // "3,3": one place for two characters would strand the second one.
        {{2, 2}, {2, 0, 0}, "The object has 1 of build nodes, but 2 characters are required for this task."},
        {{0, 1, 1}, {1, 0, 1}, ""},
        {{}, {0, 0, 0}, ""},
    };
    for (const sCase& c : cases)
    {
        Game::WorkParams work;
        work.workNodes = c.nodes;
        work.characters = c.needs;
        const std::string error = test::messageOf([&] { object->checkNodeCount(work, "build"); });
        EXPECT_EQ(error, c.error.empty() ? "no exception" : "The object \"Hut\" has thrown an error:\n" + c.error);
    }
}

TEST_F(ObjectBase, InflictorTextsSplitAtTheColon)
{
    test::JournalObject* object = make();
    struct sCase
    {
        const char* text;
        bool askLevel;
        const char* name;
        int32_t level; // 7 is the level before the call
        const char* error;
    };
    // The name replaces the text in place, trimmed, and the level is written when there is one
    // after the colon. Without a colon the caller's level stays, so it can hold a default. A colon
    // with nothing behind it is an error and not a missing level.
    const sCase cases[] = {
        {"Tower", true, "Tower", 7, nullptr},
        {"Tower:2", true, "Tower", 2, nullptr},
        {" Tower : 3 ", true, "Tower", 3, nullptr},
        {"Tower:", true, nullptr, 7, "Bad inflictor level description: ''."},
        {"Tower:x", true, nullptr, 7, "Bad inflictor level description: 'x'."},
        {"Tower:x", false, "Tower", 7, nullptr},
    };
    for (const sCase& c : cases)
    {
        RBS::String text = c.text;
        int32_t level = 7;
        // A null level means that the caller doesn't want one: the part after the colon is then
        // dropped unread, which is why "Tower:x" passes in that case.
        const std::string error = test::messageOf([&] { object->parseInflictor(text, c.askLevel ? &level : nullptr); });
        if (c.error)
            EXPECT_EQ(error, std::string("The object \"Hut\" has thrown an error:\n") + c.error) << c.text;
        else
            EXPECT_EQ(text.toUtf8(), c.name) << c.text;
        EXPECT_EQ(level, c.level) << c.text;
    }
}

TEST_F(ObjectBase, AnInflictorLevelAcceptsOnlyTheEventsThatReportIt)
{
    struct sCase
    {
        int32_t inflictorLevel;
        const char* level; // nullptr: the event has no "level"
        bool accepted;
    };
    // -1 accepts any event, with or without a level, while 0 is a level like the others. From 0 on
    // the event must report exactly that number, blanks around it aside. 4294967298 is 2 to the
    // power of 32 plus 2 and must not pass as 2 by losing its upper bits.
    const sCase cases[] = {
        {-1, nullptr, true}, {-1, "3", true}, {2, "2", true},   {2, " 2 ", true}, {2, "3", false},
        {2, nullptr, false}, {2, "", false},  {2, "2x", false}, {0, "0", true},   {2, "4294967298", false},
    };
    for (const sCase& c : cases)
    {
        Game::ParamList params;
        if (c.level)
            params.set("level", c.level);
        EXPECT_EQ(Game::Object::acceptsInflictorLevel(c.inflictorLevel, params), c.accepted)
            << c.inflictorLevel << " " << (c.level ? c.level : "none");
    }
}

TEST_F(ObjectBase, NamesAndMessagesShowAsTyped)
{
    // Names come from level data and may hold percent signs. They must reach the error text
    // unchanged, so neither the name, the message nor the role word may be used as a format
    // string.
    test::JournalObject* object = make("<o name=\"%1%%s%n\"/>");
    EXPECT_EQ(test::messageOf([&] { object->raiseLoadError("50%d %2% done"); }),
              "The object \"%1%%s%n\" has thrown an error:\n50%d %2% done");
    EXPECT_EQ(test::messageOf([&] { object->parseNodeIndex("9", true, "%s%n"); }),
              "The object \"%1%%s%n\" has thrown an error:\nThe %s%n node 9 is not exist.");
    EXPECT_TRUE(object->ensure(true, "unused"));
}

TEST_F(ObjectBase, TheCheatDOTogglesEveryOutlineUntilTheLastObjectGoes)
{
    test::JournalObject* first = make();
    test::JournalObject* second = make();
    // The cheat is shared: typing it once switches the outline of both objects, in either case of
    // letters, and typing it again switches them back.
    typeCheat("do");
    EXPECT_TRUE(first->isDebugOutlineOn());
    EXPECT_TRUE(second->isDebugOutlineOn());
    typeCheat("do");
    EXPECT_FALSE(first->isDebugOutlineOn());
    EXPECT_FALSE(second->isDebugOutlineOn());
    // The cheat belongs to the objects as a group. It outlives the first deletion because one
    // object is left, and goes with the second, so nothing remains registered that could reach a
    // deleted object.
    UI::deleteControl(first);
    EXPECT_TRUE(cheats->hasCheat("DO"));
    UI::deleteControl(second);
    EXPECT_FALSE(cheats->hasCheat("DO"));
}

TEST_F(ObjectBase, StartsInertAndShowDoesNotEnable)
{
    test::JournalObject* object = make();
    EXPECT_FALSE(object->isVisible());
    EXPECT_FALSE(object->isEnabled());
    EXPECT_FALSE(object->isActive());
    // The object hangs under the terrain right after loading, before any script shows it.
    EXPECT_EQ(object->getParent(), &terrain());
    // Visible, enabled and active are separate states. Showing changes the first alone, so a
    // script that shows an object doesn't make it react to input.
    object->executeCommand(SCRIPT_ACTION_SHOW, {});
    EXPECT_TRUE(object->isVisible());
    EXPECT_FALSE(object->isEnabled());
    EXPECT_FALSE(object->isActive());
    // Locking isn't hiding: the object stays on screen until the hide command.
    object->executeCommand(SCRIPT_ACTION_LOCK, {"1"});
    EXPECT_TRUE(object->isVisible());
    object->executeCommand(SCRIPT_ACTION_HIDE, {});
    EXPECT_FALSE(object->isVisible());
}

TEST_F(ObjectBase, TheLevelTimeStepComesFromTheLevelClock)
{
    // A step unlike 0 is needed here, because 0 is also the answer when no level runs.
    levelClock.step = 0.25f;
    EXPECT_FLOAT_EQ(Game::Object::getLevelTimeStep(), 0.25f);
}

// Uses no fixture on purpose: with no world open there is no clock to ask, and the static call has
// to answer 0 instead of failing.
TEST(ObjectLevelTime, IsZeroWithoutALevelLoop) { EXPECT_EQ(Game::Object::getLevelTimeStep(), 0.0f); }

} // namespace
