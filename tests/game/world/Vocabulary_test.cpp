/*
 * Pins the words that level and script texts use for the game's enums, together with the rules for
 * reading and printing them. Each enum has a registry that maps values to names; fromString() and
 * parseScriptAction() turn text into values, toString() and RBS::format() turn values into text.
 * Renaming, reordering or inserting a value shows up here as a changed list or count. The "none"
 * values follow no common rule: some have a name, one has the empty name, and others have no name
 * and print as numbers.
 */
#include "game/world/Vocabulary.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For a value without a name this gives its number as text, so a test that must know whether a
// name exists asks hasName() instead.
template <class E>
std::string nameOf(E value)
{
    return EnumRegistry<E>::get().toName(value).toUtf8();
}

// The names of the values 0 to count - 1; each one parses back to its value.
template <class E>
std::vector<std::string> namesInOrder(int count)
{
    std::vector<std::string> names;
    for (int value = 0; value < count; ++value)
    {
        EXPECT_TRUE(EnumRegistry<E>::get().hasName(E(value))) << value;
        names.push_back(nameOf(E(value)));
        // Starts from a value other than the expected one. Parsing leaves its target alone when
        // the name is unknown, so starting from the right value would hide a name that does not
        // parse.
        E parsed = E(value == 0 ? 1 : 0);
        fromString(parsed, EnumRegistry<E>::get().toName(E(value)));
        EXPECT_EQ(parsed, E(value)) << names.back();
    }
    return names;
}

// The tables are filled before main: no test here fills them.
TEST(Vocabulary, EveryTableHasItsNamesInValueOrder)
{
    // The returned list is as long as the count passed in, so comparing its size really pins the
    // enum's constant: EVENT_COUNT must be 27. The check of each single name happens inside
    // namesInOrder().
    EXPECT_EQ(namesInOrder<eEvent>(EVENT_COUNT).size(), 27u);
    EXPECT_EQ(namesInOrder<eEvent>(EVENT_COUNT).back(), "tutorial_enemy_defeated");
    EXPECT_EQ(nameOf(EVENT_STORAGE_CHANGED), "storage_changed");
    // The end markers must stay nameless, or a text could be parsed into a value that stands for
    // no event, action or object type.
    EXPECT_FALSE(EnumRegistry<eEvent>::get().hasName(EVENT_COUNT));
    EXPECT_FALSE(EnumRegistry<eScriptAction>::get().hasName(SCRIPT_ACTION_NONE));
    EXPECT_FALSE(EnumRegistry<eObjectType>::get().hasName(OBJECT_TYPE_NONE));
    EXPECT_EQ(namesInOrder<eScriptAction>(SCRIPT_ACTION_NONE).size(), 20u);
    EXPECT_EQ(nameOf(SCRIPT_ACTION_ACTIVATE_INFINITE_SKILLS), "activate_infinite_skills");
    EXPECT_EQ(namesInOrder<eObjectType>(OBJECT_TYPE_NONE).size(), 24u);
    EXPECT_EQ(nameOf(OBJECT_TYPE_CYCLOCLOPE_ACTOR), "cycloclope_actor");
    EXPECT_EQ(nameOf(OBJECT_TYPE_DECOR), "decor");
    // The fifth resource, "no resource", is registered under the empty name, so it takes part in
    // the round trip like the others.
    EXPECT_EQ(namesInOrder<eResource>(5), (std::vector<std::string>{"food", "wood", "stone", "money", ""}));
    EXPECT_EQ(namesInOrder<eCharacter>(3), (std::vector<std::string>{"worker", "clerk", "warrior"}));
    EXPECT_EQ(namesInOrder<eSkill>(4), (std::vector<std::string>{"work", "fight", "run", "produce"}));
    // Checked on its own because it lies outside the run of 0 to 3 that is tested above.
    EXPECT_EQ(nameOf(SKILL_ALL), "all");
    EXPECT_EQ(namesInOrder<eArtifact>(3), (std::vector<std::string>{"crystal", "ice_key", "sword"}));
    // Here "none" is a real name with the value 3, unlike the nameless SKILL_NONE.
    EXPECT_EQ(namesInOrder<eMedal>(4), (std::vector<std::string>{"gold", "silver", "bronze", "none"}));
    EXPECT_EQ(namesInOrder<eCampaign>(2), (std::vector<std::string>{"normal", "extra"}));
    EXPECT_EQ(namesInOrder<eLevelState>(3), (std::vector<std::string>{"locked", "unlocked", "passed"}));
    const std::vector<std::string> trophies = namesInOrder<eTrophy>(TROPHY_COUNT);
    // Stops the test on a wrong count, because the lines below index up to 35.
    ASSERT_EQ(trophies.size(), 36u);
    EXPECT_EQ(trophies[0], "diligent_apprentice");
    EXPECT_EQ(trophies[16], "magic_discovery");
    EXPECT_EQ(trophies[20], "skill_sovereign");
    EXPECT_EQ(trophies[35], "the_invader");
    EXPECT_EQ(namesInOrder<eBlinkReason>(5),
              (std::vector<std::string>{"start", "available", "blocking", "resource", "goal"}));
    EXPECT_EQ(namesInOrder<eWorkAction>(4), (std::vector<std::string>{"build", "upgrade", "repair", "research"}));
    EXPECT_EQ(namesInOrder<eAvailability>(3), (std::vector<std::string>{"hidden", "locked", "available"}));
    EXPECT_EQ(namesInOrder<eEnemyLogic>(3), (std::vector<std::string>{"destroyer", "thief", "tutorial"}));
    EXPECT_EQ(namesInOrder<eInflictorAction>(3), (std::vector<std::string>{"switch", "appear", "disappear"}));
    EXPECT_EQ(namesInOrder<eSoundQueue>(4),
              (std::vector<std::string>{"cycloclope", "thief", "trader_male", "trader_female"}));
    EXPECT_EQ(namesInOrder<eBlendMode>(3), (std::vector<std::string>{"normal", "additive", "overlay"}));
    EXPECT_EQ(namesInOrder<eDirection>(4), (std::vector<std::string>{"left", "right", "up", "down"}));
    EXPECT_EQ(namesInOrder<eCursorMode>(1), (std::vector<std::string>{"normal"}));
}

TEST(Vocabulary, ParsingFollowsTheStrictRules)
{
    eResource resource = RESOURCE_FOOD;
    // Spaces, tabs and line ends around a word are ignored.
    fromString(resource, " \twood\r\n");
    EXPECT_EQ(resource, RESOURCE_WOOD);
    fromString(resource, "Wood"); // case counts: unknown, the target stays
    EXPECT_EQ(resource, RESOURCE_WOOD);
    fromString(resource, ""); // the empty name is "no resource"
    EXPECT_EQ(resource, RESOURCE_NONE);

    // The empty text is no name of this enum, so it counts as unknown and the old value stays. For
    // resources the same text is a name and does change the target.
    eCharacter character = CHARACTER_CLERK;
    fromString(character, "");
    EXPECT_EQ(character, CHARACTER_CLERK);

    eSkill skill = SKILL_WORK;
    fromString(skill, "all");
    EXPECT_EQ(skill, SKILL_ALL);
    EXPECT_FALSE(EnumRegistry<eSkill>::get().hasName(SKILL_NONE));
}

TEST(Vocabulary, ScriptWordsParseWithADefault)
{
    EXPECT_EQ(Game::parseScriptAction("give_trophy", SCRIPT_ACTION_NONE), SCRIPT_ACTION_GIVE_TROPHY);
    EXPECT_EQ(Game::parseScriptAction(" pause ", SCRIPT_ACTION_NONE), SCRIPT_ACTION_PAUSE);
    EXPECT_EQ(Game::parseScriptAction("jump", SCRIPT_ACTION_NONE), SCRIPT_ACTION_NONE);
    EXPECT_EQ(Game::parseScriptAction("", SCRIPT_ACTION_NONE), SCRIPT_ACTION_NONE);
    // "Show" with a capital is unknown. The fallback differs from SCRIPT_ACTION_NONE here to prove
    // that the caller's own default comes back, not a fixed value.
    EXPECT_EQ(Game::parseScriptAction("Show", SCRIPT_ACTION_HIDE), SCRIPT_ACTION_HIDE);
}

TEST(Vocabulary, ToStringGivesTheRegisteredName)
{
    EXPECT_EQ(toString(MEDAL_SILVER).toUtf8(), "silver");
    EXPECT_EQ(toString(OBJECT_TYPE_DECOR).toUtf8(), "decor");
    // An empty result is this value's registered name and not a failure; the next line shows what
    // a missing name looks like.
    EXPECT_EQ(toString(RESOURCE_NONE).toUtf8(), "");
    EXPECT_EQ(toString(SKILL_NONE).toUtf8(), "4") << "a value without a name prints its number";
    EXPECT_EQ(("win_" + toString(MEDAL_BRONZE)).toUtf8(), "win_bronze");
}

TEST(Vocabulary, UnnamedValuesPrintAsTheirNumbers)
{
    EXPECT_EQ(nameOf(SKILL_NONE), "4");
    EXPECT_EQ(nameOf(SCRIPT_ACTION_NONE), "20");
    EXPECT_EQ(nameOf(OBJECT_TYPE_NONE), "24");
    // Formatting an enum with %s takes the same path to the number as the registry does.
    EXPECT_EQ(RBS::format("skill %s", SKILL_NONE).toUtf8(), "skill 4");
}

TEST(Vocabulary, KeysBuiltFromMedalNamesComeInValueOrder)
{
    std::vector<std::string> keys;
    // Ends before MEDAL_NONE: that value has the name "none" and would otherwise add a key
    // "time_none".
    for (int medal = MEDAL_GOLD; medal < MEDAL_NONE; ++medal)
        keys.push_back(RBS::format("time_%s", eMedal(medal)).toUtf8());
    EXPECT_EQ(keys, (std::vector<std::string>{"time_gold", "time_silver", "time_bronze"}));
}

} // namespace
