/*
 * Loads small levels written as XML into a world and checks how objects are made, ordered, found,
 * linked, removed and torn down. Tests with plain objects call openWorld, which leaves the level
 * loaded. Tests with journal objects call makeWorld, plugJournalObjects and world->init() in that
 * order, because loading makes the objects and needs the creator by then. Journal objects write
 * what happens to them into steps, which the tests compare.
 */
#include "game/world/Location.h"

#include "game/objects/Decor.h"
#include "tests/common/CallCounter.h"
#include "tests/common/JournalObject.h"
#include "tests/common/MessageOf.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A world whose level names its objects; the object kind "custom" is a journal object.
class World : public test::WorldFixture
{
protected:
    // An element that names this ini file gets the type custom and so reaches the creator set by
    // plugJournalObjects.
    World() { addIniFile("config/game/objects/journal.ini", "[OBJECT]\ntype = custom\nname = JOURNAL\n"); }

    // The loader makes journal objects for "custom", locking the node when one is given.
    // Each links to the object named by link.
    void plugJournalObjects(int32_t lockNode = -1, const std::string& link = std::string())
    {
        // The captures are copies because the creator runs later, during world->init(). The link
        // is set before init() so that the object has it from the start.
        loader->setCreator(OBJECT_TYPE_CUSTOM, [this, lockNode, link]() -> Game::Object* {
            auto* object = new test::JournalObject(steps, lockNode);
            object->link = link;
            object->init();
            return object;
        });
    }
    // Names in the world's list order.
    Names listed() const
    {
        Names names;
        for (const Game::Object* object : world->getObjects())
            names.push_back(object->getName().toUtf8());
        return names;
    }
    // Names in creation order.
    Names created() const
    {
        // Sorts a copy, so the world's own list keeps its draw order.
        std::vector<Game::Object*> objects = world->getObjects();
        std::sort(objects.begin(), objects.end(), [](const Game::Object* a, const Game::Object* b) {
            return a->getCreationNumber() < b->getCreationNumber();
        });
        Names names;
        for (const Game::Object* object : objects)
            names.push_back(object->getName().toUtf8());
        return names;
    }
    std::vector<float> depths() const
    {
        std::vector<float> result;
        for (const Game::Object* object : world->getObjects())
            result.push_back(object->getDepth());
        return result;
    }

    std::vector<std::string> steps;
};

TEST_F(World, MakesObjectsByTagThenInDocumentOrder)
{
    openWorld(std::string(test::kThreeNodes) +
              "<objects><zeta name=\"z1\" position=\"0,10\"/><alpha name=\"a1\" position=\"0,40\"/>"
              "<zeta name=\"z2\" position=\"0,30\"/><alpha name=\"a2\" position=\"0,20\"/></objects>\n");
    // Tag alpha goes before zeta although the document starts with zeta; document order counts
    // only within a tag. The list goes by y instead: z1 at 10, a2 at 20, z2 at 30, a1 at 40.
    EXPECT_EQ(created(), (Names{"a1", "a2", "z1", "z2"}));
    EXPECT_EQ(listed(), (Names{"z1", "a2", "z2", "a1"}));
    // Depth starts at 100 and grows by 10 for each place in the list.
    EXPECT_EQ(depths(), (std::vector<float>{100.0f, 110.0f, 120.0f, 130.0f}));
    EXPECT_FALSE(world->isSortRequested());
    for (const Game::Object* object : world->getObjects())
        EXPECT_EQ(object->getParent(), &terrain());
}

TEST_F(World, DrawsLowLayersFirstThenByYWithFixedTies)
{
    openWorld(std::string(test::kThreeNodes) +
              "<objects><d name=\"front\" position=\"0,500\"/><d name=\"ground\" layer=\"-60\" position=\"0,900\"/>"
              "<d name=\"tieA\" position=\"50,200\"/><d name=\"tieB\" position=\"10,200\"/>"
              "<d name=\"top\" layer=\"3\" position=\"0,0\"/></objects>\n");
    // Layer comes before y: ground has the largest y but layer -60 puts it first, and top has y 0
    // but layer 3 puts it last. The ties share y 200 and keep document order, although tieB has
    // the smaller x.
    const Names order{"ground", "tieA", "tieB", "front", "top"};
    EXPECT_EQ(listed(), order);
    EXPECT_EQ(depths(), (std::vector<float>{-900.0f, 110.0f, 120.0f, 130.0f, 140.0f}));
    for (int pass = 0; pass < 3; ++pass)
    {
        // Sorting again with nothing moved must not swap the two ties.
        world->requestSort(nullptr);
        frame();
        EXPECT_EQ(listed(), order) << "pass " << pass;
    }
    Game::Object* front = world->findObject("front");
    // From y 500 to 100, front passes both ties: fourth place to second, depth 130 to 110 after
    // the next frame. Its picture must follow.
    front->setPosition(Vector2(0.0f, 100.0f));
    EXPECT_TRUE(world->isSortRequested());
    frame();
    EXPECT_EQ(listed(), (Names{"ground", "front", "tieA", "tieB", "top"}));
    EXPECT_FLOAT_EQ(front->getDepth(), 110.0f);
    EXPECT_FLOAT_EQ(static_cast<Game::Decor*>(front)->getPicture()->getDepth(), 110.0f);
}

TEST_F(World, FindsTheFirstObjectOfAnExactName)
{
    openWorld(std::string(test::kThreeNodes) +
              "<objects><d name=\"Well\" position=\"0,9\"/><d name=\"Well\" position=\"0,1\"/></objects>\n");
    // The list is sorted by y, so the first match is the second element of the document, at y 1.
    EXPECT_EQ(world->findObject("Well"), world->getObjects()[0]);
    EXPECT_FLOAT_EQ(world->findObject("Well")->getPosition().y, 1.0f);
    EXPECT_EQ(world->findObject("well"), nullptr);
    EXPECT_EQ(world->findObject(""), nullptr);
}

TEST_F(World, LinksResolveAfterEveryObjectExists)
{
    makeWorld(std::string(test::kThreeNodes) + "<objects><a ini=\"config/game/objects/journal.ini\" name=\"first\"/>"
                                               "<b name=\"later\"/></objects>\n");
    // Tag a is made before tag b, so the object the link names does not exist yet when first is
    // made and initialised.
    plugJournalObjects(-1, "later");
    world->init();
    const Game::Object* first = world->findObject("first");
    const Game::Object* later = world->findObject("later");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    EXPECT_LT(first->getCreationNumber(), later->getCreationNumber());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "linked later"), 1) << "the link found the later object";
}

TEST_F(World, RemovingAnObjectTellsEveryOtherOnce)
{
    makeWorld(std::string(test::kThreeNodes) + "<objects><a ini=\"config/game/objects/journal.ini\" name=\"j1\"/>"
                                               "<a ini=\"config/game/objects/journal.ini\" name=\"j2\"/>"
                                               "<b name=\"decor\"/></objects>\n");
    plugJournalObjects();
    world->init();
    test::CallRecorder<Game::Object*> removals;
    world->objectRemoved.add(removals.delegate());
    Game::Object* decor = world->findObject("decor");
    // Drops what loading wrote, so steps holds only the effects of the removals.
    steps.clear();
    world->removeObject(decor);
    // The second removal finds decor gone from the list and tells nobody. The two entries in steps
    // are one from j1 and one from j2.
    world->removeObject(decor);
    EXPECT_EQ(removals.calls, (std::vector<Game::Object*>{decor}));
    EXPECT_EQ(steps, (Names{"released decor", "released decor"}));
    EXPECT_EQ(listed(), (Names{"j1", "j2"}));
    EXPECT_TRUE(world->isSortRequested());
    // Removal does not delete the object, so the same pointer can be added back; adding it twice
    // lists it once.
    world->addObject(decor);
    world->addObject(decor);
    EXPECT_EQ(listed(), (Names{"j1", "j2", "decor"}));
}

TEST_F(World, AnObjectRemovedAgainWhileItIsReleasedLeavesOnce)
{
    makeWorld(std::string(test::kThreeNodes) + "<objects><a ini=\"config/game/objects/journal.ini\" name=\"j1\"/>"
                                               "<a ini=\"config/game/objects/journal.ini\" name=\"j2\"/>"
                                               "<b name=\"decor\"/></objects>\n");
    plugJournalObjects();
    world->init();
    auto* listener = dynamic_cast<test::JournalObject*>(world->findObject("j1"));
    ASSERT_NE(listener, nullptr);
    // j1 now removes decor again from inside the first removal's round of release calls. The inner
    // call must not fire objectRemoved a second time.
    listener->removesWhatIsReleased = true;
    test::CallRecorder<Game::Object*> removals;
    world->objectRemoved.add(removals.delegate());
    Game::Object* decor = world->findObject("decor");
    world->removeObject(decor);
    EXPECT_EQ(removals.calls, (std::vector<Game::Object*>{decor}));
    EXPECT_EQ(listed(), (Names{"j1", "j2"}));
}

TEST_F(World, TheRoadGraphOutlivesTheObjectsThatUnlockInTheirDeinit)
{
    makeWorld(std::string(test::kThreeNodes) +
              "<objects><a ini=\"config/game/objects/journal.ini\" name=\"gate\"/></objects>\n");
    // The gate locks node 1 and gives it back in its deinit, so the graph has to live until then.
    plugJournalObjects(1);
    world->init();
    EXPECT_TRUE(world->getRoadGraph().isLocked(1));
    // The deletion pass deinitialises the world before its objects: the unlock must find the graph.
    closeWorld();
    EXPECT_EQ(tree.getLiveControlCount(), 1u) << "only the root is left";
}

TEST_F(World, AFailedLoadLeavesNoObjectBehind)
{
    // Tags a and b are made before c fails on its ini file, so there are finished objects to take
    // back.
    makeWorld(std::string(test::kThreeNodes) +
              "<objects><a ini=\"config/game/objects/journal.ini\" name=\"j1\"/>\n<b name=\"decor\"/>\n"
              "<c ini=\"missing.ini\" name=\"broken\"/></objects>\n");
    plugJournalObjects(0);
    const size_t controlsBefore = tree.getLiveControlCount();
    EXPECT_EQ(test::messageOf([&] { world->init(); }), "The resource 'missing.ini' is not loaded.");
    // Deleted controls stay until the flush, so the live count below is right only after it.
    UI::flushDeletedControls();
    EXPECT_TRUE(world->getObjects().empty());
    EXPECT_FALSE(cheats->hasCheat("DO"));
    EXPECT_FALSE(world->getRoadGraph().isLocked(0)) << "the objects' deinit ran";
    // The terrain and its pictures are all that is left under the world.
    EXPECT_EQ(tree.getLiveControlCount(), controlsBefore + 3);
    // The line number comes from the line breaks in the level text, so changing those in the XML
    // above can shift the expected 7.
    const std::vector<std::string> lines = logs.texts("game");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ERROR 'levels/01/level.xml', line 7: the level's objects could not be loaded."),
              lines.end())
        << testing::PrintToString(lines);
}

TEST_F(World, TheCheatDRDrawsTheRoads)
{
    openWorld(test::kThreeNodes);
    world->getRoadGraph().lockNode(2, 1.0f);
    frame();
    EXPECT_TRUE(graphics.debugLines.empty());
    typeCheat("dr");
    graphics.clear();
    frame();
    ASSERT_EQ(graphics.debugLines.size(), 5u) << "two edges and three nodes";
    EXPECT_EQ(graphics.debugLines[0].from, Vector2(100.0f, 100.0f));
    EXPECT_EQ(graphics.debugLines[0].to, Vector2(200.0f, 100.0f));
    EXPECT_EQ(graphics.debugLines[4].argb, 0xFFFF0000u) << "the locked node is red";
    EXPECT_EQ(graphics.debugLines[2].argb, 0xFF000000u);
    closeWorld();
    EXPECT_FALSE(cheats->hasCheat("DR"));
}

} // namespace
