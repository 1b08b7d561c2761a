/*
 * Checks the exact markup that resource hints, trade hints and plain text hints return: a title,
 * then lines of pictures, counts and colour tags. A test sets the store, the world's characters
 * and the warehouse bonus through the fixture, fills a hint and compares the whole string, so one
 * changed space or tag fails it. Counts turn red by what the store and the world hold when the
 * text is asked for, which is why some tests change the stock between two calls on one hint. The
 * icons come from an ini file registered before a hint is made.
 */
#include "game/interface/HintDataResource.h"
#include "game/interface/HintDataText.h"
#include "game/interface/HintDataTrade.h"

#include "game/world/BoostCalculator.h"
#include "game/world/Storage.h"
#include "tests/common/FakeLocation.h"
#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::HintDataResource;

// The tests combine these with |, and pass 0 for a line without any of them.
constexpr unsigned kRedWhenLacking = HintDataResource::LINE_RED_WHEN_LACKING;
constexpr unsigned kAlwaysRed = HintDataResource::LINE_ALWAYS_RED;
constexpr unsigned kBonus = HintDataResource::LINE_WAREHOUSE_BONUS;
constexpr unsigned kKeep = HintDataResource::LINE_KEEP_WHEN_EMPTY;

// The icons "iw", "ic", "iwr" of the characters and "if", "iwood", "is", "im" of the resources
// ("xw", "xwood", ... in the extra campaign), the arrow "ia"; a store, the world's characters
// and the warehouse bonus of the test's setting.
class HintData : public test::LevelFixture
{
protected:
    HintData()
    {
        // The extra section has no arrow: trades are the hints that draw one, and they take their
        // icons from ICONS in the extra campaign too.
        resources.addIni("config/game/interface/hint_popup.ini",
                         "[ICONS]\ncharacter_worker = iw\ncharacter_clerk = ic\ncharacter_warrior = iwr\n"
                         "resource_food = if\nresource_wood = iwood\nresource_stone = is\nresource_money = im\n"
                         "change_arrow = ia\n"
                         "[ICONS_EXTRA]\ncharacter_worker = xw\ncharacter_clerk = xc\ncharacter_warrior = xwr\n"
                         "resource_food = xf\nresource_wood = xwood\nresource_stone = xs\nresource_money = xm\n");
        resources.addXml("levels/01/level.xml", "<level/>");
        for (const char* kind : {"worker", "clerk", "warrior"})
            resources.addIni(std::string("config/game/characters/") + kind + ".ini",
                             "[COMMON]\nmoving_speed_base = 1\nmoving_speed_max = 1\n");
        resources.addIni("config/game/skills.ini", "");
        resources.addIni("config/game/common.ini", "");
        // Held by pointer so that both are made here, with the files registered; plain members
        // would be built before this body runs.
        store = std::make_unique<Game::Storage>();
        boosts = std::make_unique<Game::BoostCalculator>();
    }
    void setBonus(int32_t bonus)
    {
        // The world gets its new value before the recompute. The calculator is called directly,
        // with EVENT_COUNT and empty arguments in place of a real event, and texts asked for
        // afterwards count the new bonus.
        world.warehouseBonuses = bonus;
        boosts->recomputeWarehouseBonus(EVENT_COUNT, RBS::String(), Game::ParamList::getEmpty());
    }
    static std::string text(Game::iHintData& data) { return data.getText().toUtf8(); }

    // Members go in reverse order, so the boosts and the store are destroyed while the world still
    // exists.
    test::FakeLocation world;
    std::unique_ptr<Game::Storage> store;
    std::unique_ptr<Game::BoostCalculator> boosts;
};

TEST_F(HintData, AResourceLineShowsItsCountsRedWhereTheBonusRaisedAmountIsLacking)
{
    // Resource lists run food, wood, stone, money; character lists run worker, clerk, warrior.
    // Here that is 9 food, 6 wood and one worker.
    store->stock = {9, 6, 0, 0};
    world.characters = {1, 0, 0};
    setBonus(2);
    HintDataResource hint;
    hint.setTitle("Hut");
    hint.addLine("Build:", {1, 0, 0}, {0, 5, 0, 0}, kRedWhenLacking | kBonus);
    const std::string head = "<color 127,0,0>Hut\n<color 0,0,0>Build:  <img src=iw valign=center><color 0,0,0>1</color>"
                             "  <img src=iwood valign=center>";
    // The line asks for 5 wood and the bonus adds 2. The raised count of 7 is both shown and
    // compared, and a stock of 6 is too little, so it is red. The one worker needed is there and
    // stays black.
    EXPECT_EQ(text(hint), head + "<color 176,0,0>7</color>");
    // The text follows the store, the characters and the bonus from one call to the next.
    store->stock[RESOURCE_WOOD] = 7;
    // A stock equal to the need is enough: 7 of 7 is black.
    EXPECT_EQ(text(hint), head + "<color 0,0,0>7</color>");
    setBonus(3);
    // With a bonus of 3 the need is 5 + 3 = 8 against a stock of 7, so it is red again.
    EXPECT_EQ(text(hint), head + "<color 176,0,0>8</color>");
    // Without a worker the character's count turns red as well. It still reads 1, since the bonus
    // raises resources and not characters.
    world.characters = {0, 0, 0};
    EXPECT_EQ(text(hint), "<color 127,0,0>Hut\n<color 0,0,0>Build:  <img src=iw valign=center><color 176,0,0>1</color>"
                          "  <img src=iwood valign=center><color 176,0,0>8</color>");
}

TEST_F(HintData, ResourceLinesByTheirFlags)
{
    // The cases sit on the edge of this stock: 5 of a resource and 2 of a character are just met,
    // 6 and 3 are just lacking. The bonus of 2 is in force for the whole table, so a line that
    // counted it without its flag would show 7 in place of 5.
    store->stock = {5, 5, 5, 5};
    world.characters = {2, 2, 2};
    setBonus(2);
    struct sCase
    {
        const char* title;
        Game::CharacterList characters;
        Game::ResourceList resources;
        unsigned flags;
        const char* expected;
    };
    // In the case with both the always-red and the bonus flag, 1 food becomes 1 + 2 = 3, red
    // although 5 are in store. A resource asked for with 0 is not raised to 2 by the bonus: the
    // zero lines below carry that flag and still show no count. An empty title leaves neither its
    // colour tag nor a newline.
    const sCase cases[] = {
        // Only strictly less is lacking; the bonus counts only with its flag.
        {"",
         {2, 0, 0},
         {5, 0, 0, 0},
         kRedWhenLacking,
         "<color 0,0,0>L  <img src=iw valign=center><color 0,0,0>2</color>"
         "  <img src=if valign=center><color 0,0,0>5</color>"},
        {"",
         {0, 0, 3},
         {0, 0, 0, 6},
         kRedWhenLacking,
         "<color 0,0,0>L  <img src=iwr valign=center><color 176,0,0>3</color>"
         "  <img src=im valign=center><color 176,0,0>6</color>"},
        // Lacking counts stay black without the red-when-lacking flag; always red is red with plenty.
        {"T",
         {0, 3, 0},
         {0, 0, 9, 0},
         0,
         "<color 127,0,0>T\n<color 0,0,0>L  <img src=ic valign=center><color 0,0,0>3"
         "</color>  <img src=is valign=center><color 0,0,0>9</color>"},
        {"T",
         {0, 1, 0},
         {1, 0, 0, 0},
         kAlwaysRed | kBonus,
         "<color 127,0,0>T\n<color 0,0,0>L  <img src=ic valign=center>"
         "<color 176,0,0>1</color>  <img src=if valign=center>"
         "<color 176,0,0>3</color>"},
        // A line of zeros leaves no trace unless kept.
        {"T", {0, 0, 0}, {0, 0, 0, 0}, kRedWhenLacking | kAlwaysRed | kBonus, "<color 127,0,0>T"},
        {"", {0, 0, 0}, {0, 0, 0, 0}, kAlwaysRed, ""},
        {"T", {0, 0, 0}, {0, 0, 0, 0}, kKeep | kAlwaysRed | kBonus, "<color 127,0,0>T\n<color 0,0,0>L"},
    };
    for (const sCase& test : cases)
    {
        HintDataResource hint;
        hint.setTitle(test.title);
        hint.addLine("L", test.characters, test.resources, test.flags);
        EXPECT_EQ(text(hint), test.expected) << test.expected;
        // Lines make it not empty, shown or not.
        EXPECT_FALSE(hint.isEmpty());
    }
}

TEST_F(HintData, SkippedLinesLeaveNoNewlineAndClearEmptiesTheHint)
{
    HintDataResource hint;
    EXPECT_TRUE(hint.isEmpty());
    // The two zero lines stand before and after a shown one, so a newline written for a skipped
    // line would turn up at the start or double in the middle.
    hint.addLine("Zero", {0, 0, 0}, {0, 0, 0, 0}, 0);
    hint.addLine("First", {0, 0, 0}, {0, 0, 1, 0}, 0);
    hint.addLine("Zero", {0, 0, 0}, {0, 0, 0, 0}, kRedWhenLacking);
    hint.addLine("Second", {0, 0, 0}, {0, 0, 0, 0}, kKeep);
    EXPECT_EQ(text(hint), "<color 0,0,0>First  <img src=is valign=center><color 0,0,0>1</color>\n<color 0,0,0>Second");
    hint.clear();
    EXPECT_TRUE(hint.isEmpty());
    EXPECT_EQ(text(hint), "");
    // A title set after the clear stands alone: none of the four earlier lines comes back.
    hint.setTitle("Again");
    EXPECT_EQ(text(hint), "<color 127,0,0>Again");
}

TEST_F(HintData, ATradeShowsThePaidSideRedWhileTheStoreHoldsLess)
{
    store->stock = {9, 0, 0, 0};
    Game::HintDataTrade trade;
    EXPECT_TRUE(trade.isEmpty());
    trade.setTitle("Trader");
    // The hint asks for 10 food and gives 3 money. The 9 food in store turn the 10 red; the money
    // side stays black although the store holds none.
    trade.setTrade(RESOURCE_FOOD, 10, RESOURCE_MONEY, 3);
    const std::string tail = "</color> <img src=ia valign=center> <img src=im valign=center><color 0,0,0>3</color>";
    EXPECT_EQ(text(trade), "<color 127,0,0>Trader\n<color 0,0,0><img src=if valign=center><color 176,0,0>10" + tail);
    // Exactly 10 in store is enough, as only a smaller stock counts as lacking.
    store->stock[RESOURCE_FOOD] = 10;
    EXPECT_EQ(text(trade), "<color 127,0,0>Trader\n<color 0,0,0><img src=if valign=center><color 0,0,0>10" + tail);
    trade.setTitle("");
    EXPECT_EQ(text(trade), "<color 0,0,0><img src=if valign=center><color 0,0,0>10" + tail);
}

TEST_F(HintData, ATradeWithoutACountOrResourceShowsItsTitleOnly)
{
    struct sCase
    {
        eResource need;
        int32_t needCount;
        eResource give;
        int32_t giveCount;
        bool empty;
    };
    // A trade without a title is empty when both counts are 0. One count alone makes it not empty,
    // yet its text stays blank, so isEmpty and a blank text are not the same test. The value 7
    // lies past the four resources the lists here hold and is treated like RESOURCE_NONE.
    const sCase cases[] = {
        {RESOURCE_FOOD, 0, RESOURCE_MONEY, 0, true},  {RESOURCE_FOOD, 0, RESOURCE_MONEY, 3, false},
        {RESOURCE_FOOD, 2, RESOURCE_MONEY, 0, false}, {RESOURCE_NONE, 2, RESOURCE_MONEY, 3, false},
        {RESOURCE_FOOD, 2, RESOURCE_NONE, 3, false},  {eResource(7), 2, RESOURCE_MONEY, 3, false},
    };
    for (const sCase& test : cases)
    {
        Game::HintDataTrade trade;
        trade.setTrade(test.need, test.needCount, test.give, test.giveCount);
        EXPECT_EQ(text(trade), "");
        EXPECT_EQ(trade.isEmpty(), test.empty);
        trade.setTitle("T");
        EXPECT_EQ(text(trade), "<color 127,0,0>T");
        EXPECT_FALSE(trade.isEmpty());
    }
}

TEST_F(HintData, TheExtraCampaignChangesTheResourceHintsIconsOnly)
{
    // Set before the hints are made, so that they find the campaign they are to draw for.
    user.campaign = CAMPAIGN_EXTRA;
    HintDataResource hint;
    hint.addLine("L", {1, 0, 0}, {0, 0, 0, 1}, 0);
    EXPECT_EQ(text(hint), "<color 0,0,0>L  <img src=xw valign=center><color 0,0,0>1</color>"
                          "  <img src=xm valign=center><color 0,0,0>1</color>");
    Game::HintDataTrade trade;
    // The store was given no stock here, so the 1 wood asked for is red; the icons are those of
    // the section ICONS.
    trade.setTrade(RESOURCE_WOOD, 1, RESOURCE_STONE, 2);
    EXPECT_EQ(text(trade), "<color 0,0,0><img src=iwood valign=center><color 176,0,0>1</color> <img src=ia "
                           "valign=center> <img src=is valign=center><color 0,0,0>2</color>");
}

TEST_F(HintData, PercentSignsInTitlesLabelsAndLinesShowAsTyped)
{
    store->stock = {0, 0, 0, 0};
    HintDataResource hint;
    // Sequences such as %1% and %d would be replaced or dropped if these texts were used as format
    // patterns. They have to come out unchanged in all three kinds of hint, and so does a tag
    // typed into a plain line.
    hint.setTitle("5%1% %d");
    hint.addLine("%s%%", {0, 0, 0}, {0, 0, 0, 0}, kKeep);
    EXPECT_EQ(text(hint), "<color 127,0,0>5%1% %d\n<color 0,0,0>%s%%");
    Game::HintDataText plain;
    plain.setTitle("5%1% %d");
    plain.addLine("%2% <b>");
    EXPECT_EQ(text(plain), "<color 127,0,0>5%1% %d\n<color 0,0,0>%2% <b>");
    Game::HintDataTrade trade;
    trade.setTitle("%%");
    EXPECT_EQ(text(trade), "<color 127,0,0>%%");
}

TEST_F(HintData, APlainHintIsItsTitleAndLines)
{
    Game::HintDataText hint;
    EXPECT_TRUE(hint.isEmpty());
    EXPECT_EQ(text(hint), "");
    hint.addLine("one");
    // An empty line is kept with its colour tag and newline, unlike a zero line of a resource
    // hint.
    hint.addLine("");
    hint.addLine("three");
    EXPECT_FALSE(hint.isEmpty());
    EXPECT_EQ(text(hint), "<color 0,0,0>one\n<color 0,0,0>\n<color 0,0,0>three");
    hint.setTitle("Well");
    EXPECT_EQ(text(hint), "<color 127,0,0>Well\n<color 0,0,0>one\n<color 0,0,0>\n<color 0,0,0>three");
    hint.clear();
    EXPECT_TRUE(hint.isEmpty());
    EXPECT_EQ(text(hint), "");
    hint.setTitle("T");
    EXPECT_FALSE(hint.isEmpty());
}

TEST_F(HintData, AMissingIconLeavesThePictureOutAndIsWarnedOnceByTheConstructor)
{
    // Takes the place of the fixture's file under the same name. The worker and the wood have no
    // key and the arrow has a key without a value; both ways count as having no icon.
    resources.addIni("config/game/interface/hint_popup.ini", "[ICONS]\nresource_food = if\nchange_arrow =\n"
                                                             "resource_money = im\ncharacter_clerk = ic\n"
                                                             "character_warrior = iwr\nresource_stone = is\n");
    HintDataResource hint;
    hint.addLine("L", {1, 0, 0}, {1, 1, 0, 0}, 0);
    Game::HintDataTrade trade;
    trade.setTrade(RESOURCE_WOOD, 1, RESOURCE_MONEY, 2);
    for (int call = 0; call < 2; ++call)
    {
        // Only the img tag is left out. The spaces around it stay, so the trade has two in a row
        // where its arrow would be.
        EXPECT_EQ(text(hint), "<color 0,0,0>L  <color 0,0,0>1</color>  <img src=if valign=center><color 0,0,0>1"
                              "</color>  <color 0,0,0>1</color>");
        EXPECT_EQ(text(trade),
                  "<color 0,0,0><color 176,0,0>1</color>  <img src=im valign=center><color 0,0,0>2</color>");
    }
    const std::string file = "'config/game/interface/hint_popup.ini': section \"ICONS\" has no icon ";
    const std::string rest = "; hints show its counts without a picture.";
    // Both texts were asked for twice, yet each hint warned once per icon: the resource hint of
    // the worker and the wood, then the trade of the wood and the arrow.
    EXPECT_EQ(logs.texts("game"), (std::vector<std::string>{"WARNING " + file + "\"character_worker\"" + rest,
                                                            "WARNING " + file + "\"resource_wood\"" + rest,
                                                            "WARNING " + file + "\"resource_wood\"" + rest,
                                                            "WARNING " + file + "\"change_arrow\"" + rest}));
}

} // namespace
