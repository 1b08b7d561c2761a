/*
 * Tests two readers of level XML attributes on Game::Object: readNameList, which splits a comma
 * list into names, and readEnumName, which turns a name into an enum value. The list test needs
 * only an element, while the enum test opens a world and loads a placement first, because the
 * expected warning names the object and its place in the level file.
 */
#include "game/objects/Object.h"

#include "tests/common/JournalObject.h"
#include "tests/common/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class LevelForms : public test::WorldFixture
{
protected:
    static Names nameList(const std::string& value)
    {
        const auto xml = element("<oak names=\"" + value + "\"/>");
        Names names;
        for (const RBS::String& name : Game::Object::readNameList(*xml, "names"))
            names.push_back(name.toUtf8());
        return names;
    }
};

TEST_F(LevelForms, NameListsAreTrimmedPiecesBetweenCommas)
{
    EXPECT_EQ(nameList(" Oak1 , Oak2,,Berries ,"), (Names{"Oak1", "Oak2", "Berries"}));
    EXPECT_EQ(nameList("Well"), Names{"Well"});
    // A piece that trims to nothing is dropped, so a lone separator gives an empty list, not two
    // empty names.
    EXPECT_EQ(nameList(" , "), Names{});
    EXPECT_EQ(nameList(""), Names{});
}

TEST_F(LevelForms, AnEnumNameOutsideItsTableKeepsTheDefaultWithAWarning)
{
    openWorld(test::kThreeNodes);
    std::vector<std::string> steps;
    // Under the terrain: the world deletes it.
    auto* figure = new test::JournalObject(steps);
    figure->init();
    test::JournalObject& object = *figure;
    const auto xml = element("<oak name=\"Oak\"\n action=\" disappear \" bad=\"Swap\" empty=\"\" food=\"food\"/>");
    object.loadPlacement(*xml);
    // Drops whatever loading logged, so that the checks below see only what readEnumName writes.
    logs.clear();
    eInflictorAction action = INFLICTOR_ACTION_APPEAR;
    object.readEnumName(action, *xml, "action");
    EXPECT_EQ(action, INFLICTOR_ACTION_DISAPPEAR);
    object.readEnumName(action, *xml, "empty");
    object.readEnumName(action, *xml, "absent");
    EXPECT_EQ(action, INFLICTOR_ACTION_DISAPPEAR);
    EXPECT_TRUE(logs.lines("game").empty());
    object.readEnumName(action, *xml, "bad");
    EXPECT_EQ(action, INFLICTOR_ACTION_DISAPPEAR);
    EXPECT_EQ(logs.texts("game"),
              std::vector<std::string>{"WARNING 'levels/01/level.xml', line 1: the object \"Oak\" "
                                       "has no value named 'Swap' for \"bad\"; its default stays."});
    eResource resource = RESOURCE_WOOD;
    object.readEnumName(resource, *xml, "empty");
    EXPECT_EQ(resource, RESOURCE_WOOD) << "the empty name of the resources is no name here";
    object.readEnumName(resource, *xml, "food");
    EXPECT_EQ(resource, RESOURCE_FOOD);
}

} // namespace
