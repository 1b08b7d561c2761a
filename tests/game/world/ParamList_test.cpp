/*
 * Checks the named text parameters of ParamList and the text forms of resource and character
 * lists. The parsing cases read over a list that already holds values, which shows where reading
 * stops and that later entries keep what they had.
 */
#include "game/world/ParamList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game::CharacterList;
using Game::ResourceList;

TEST(ParamList, GetSetAndTheSharedEmptyList)
{
    Game::ParamList params;
    // set() can be chained, and a second value for the same name replaces the first.
    params.set("resource", "wood").set("change", "-5").set("resource", "stone");
    EXPECT_EQ(params.get("resource"), "stone");
    EXPECT_EQ(params.get("change"), "-5");
    EXPECT_EQ(params.get("Change"), "");
    EXPECT_EQ(Game::ParamList::getEmpty().get("anything"), "");
    EXPECT_EQ(&Game::ParamList::getEmpty(), &Game::ParamList::getEmpty());

    params.set("product", "1,0,2,0").set("characters", "0,3");
    EXPECT_EQ(params.getResources("product"), (ResourceList{1, 0, 2, 0}));
    EXPECT_EQ(params.getResources("absent"), (ResourceList{0, 0, 0, 0}));
    EXPECT_EQ(params.getCharacters("characters"), (CharacterList{0, 3, 0}));
}

TEST(ParamList, ResourceListTexts)
{
    struct sCase
    {
        const char* text;
        ResourceList expected; // read over 9,9,9,9
    };
    // Reading stops at the first entry that is not a plain number: "3,-1,4,5" changes only the
    // first entry, and the 4 is never reached. 4294967295 is the largest 32-bit unsigned value;
    // one more does not fit and stops the reading too. Leading zeros are decimal, so 00012 is 12.
    const sCase cases[] = {
        {"1,2", {1, 2, 9, 9}},
        {"", {9, 9, 9, 9}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"1, 2,\t3 ,4", {1, 2, 3, 9}}, // the blank after 3 is its separator; the "," then stops
        {"0;10|0/5", {0, 10, 0, 5}},   // any one character separates
        {"-1", {9, 9, 9, 9}},
        {"3,-1,4,5", {3, 9, 9, 9}},
        {"4294967295,4294967296,1,1", {4294967295u, 9, 9, 9}},
        {"7,x,1,1", {7, 9, 9, 9}},
        {"1,2,3,4,5", {1, 2, 3, 4}},
        {"00012,000", {12, 0, 9, 9}},
    };
    for (const sCase& test : cases)
    {
        ResourceList list{9, 9, 9, 9};
        Game::parseResourceList(list, test.text);
        EXPECT_EQ(list, test.expected) << "\"" << test.text << "\"";
    }
}

TEST(ParamList, CharacterListTextsAndZeroTests)
{
    CharacterList characters{9, 9, 9};
    Game::parseCharacterList(characters, "2,0");
    EXPECT_EQ(characters, (CharacterList{2, 0, 9}));
    // The very first entry is refused, so the two valid ones after it change nothing.
    Game::parseCharacterList(characters, "-1,1,1");
    EXPECT_EQ(characters, (CharacterList{2, 0, 9}));
    EXPECT_EQ(Game::charactersToString(characters), "2,0,9");
    EXPECT_FALSE(Game::isZeroCharacterList(characters));
    EXPECT_TRUE(Game::isZeroCharacterList(CharacterList{}));

    EXPECT_EQ(Game::resourcesToString(ResourceList{}), "0,0,0,0");
    EXPECT_EQ(Game::resourcesToString(ResourceList{0, 10, 0, 5}), "0,10,0,5");
    EXPECT_EQ(Game::resourcesToString(ResourceList{4294967295u, 0, 0, 1}), "4294967295,0,0,1");
    EXPECT_TRUE(Game::isZeroResourceList(ResourceList{}));
    EXPECT_FALSE(Game::isZeroResourceList(ResourceList{0, 0, 0, 1}));

    // A list survives its own text form.
    const ResourceList original{3, 0, 4294967295u, 17};
    // Zeroed, so a reading that stopped early would differ from the original in the last entry,
    // 17.
    ResourceList copy{};
    Game::parseResourceList(copy, Game::resourcesToString(original));
    EXPECT_EQ(copy, original);
}

} // namespace
