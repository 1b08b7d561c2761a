/*
 * Checks the player's stock of food, wood, stone and money, from the start amounts in the level
 * file to each later change. A storage reads its level file when created, and giving, taking or
 * spending then changes the stock and fires an event for each resource changed. The tests compare
 * the stock with the journal of these events, including what happens when a listener interferes in
 * the middle of a spend. Since one storage may exist at a time, each must be destroyed before the
 * next is created.
 */
#include "game/world/Storage.h"

#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::ResourceList;
using Journal = std::vector<std::string>;

class StorageTest : public test::LevelFixture
{
protected:
    // A level file for the current level with the params element's attributes, or none.
    std::unique_ptr<Game::Storage> storageOn(const std::string& params, unsigned level = 1)
    {
        // The storage looks for the file of the user's current level, so the level and the path
        // below must agree: level 3 gives "levels/03/level.xml".
        user.level = level;
        char path[32];
        std::snprintf(path, sizeof(path), "levels/%02u/level.xml", level);
        resources.addXml(path, "<level>" + (params.empty() ? "" : "<params " + params + "/>") + "</level>");
        auto storage = std::make_unique<Game::Storage>();
        record(EVENT_STORAGE_CHANGED, "", "changed", {"resource", "change"});
        return storage;
    }
};

TEST_F(StorageTest, StartAmountsComeFromTheCurrentLevelsParams)
{
    struct sCase
    {
        const char* params;
        ResourceList stock;
    };
    // Amounts are food, wood, stone, money. The largest 32-bit value, 4294967295, is kept, while
    // -1, one more than the largest and a word all give 0. Blanks around a number are ignored, but
    // the attribute's case counts, so "start_Stone" is not read.
    const sCase cases[] = {
        {"start_wood=\"10\"", {0, 10, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"start_food=\"1\" start_wood=\"2\" start_stone=\"3\" start_money=\"4\" time_gold=\"60\"", {1, 2, 3, 4}},
        {"start_food=\"-1\" start_money=\"4294967296\" start_stone=\"4294967295\"", {0, 0, 4294967295u, 0}},
        {"start_food=\" 7 \" start_wood=\"many\" start_Stone=\"5\"", {7, 0, 0, 0}},
    };
    for (const sCase& test : cases)
    {
        // The storage is a temporary that dies with this statement, which makes room for the next
        // case.
        EXPECT_EQ(storageOn(test.params, 3)->stock, test.stock) << test.params;
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(StorageTest, TheSecondCampaignReadsItsOwnLevelFile)
{
    // Campaign 1 has its files below "ce/"; no plain file is added, so the 8 can come from nowhere
    // else.
    user.campaign = 1;
    user.level = 2;
    resources.addXml("ce/levels/02/level.xml", "<level><params start_money=\"8\"/></level>");
    EXPECT_EQ(Game::Storage().stock, (ResourceList{0, 0, 0, 8}));
}

TEST_F(StorageTest, WithoutTheLevelFileTheStorageCannotStart)
{
    try
    {
        Game::Storage storage;
        FAIL() << "no exception";
    }
    catch (const Debug::Exception& error)
    {
        EXPECT_EQ(error.getMessage(), "The resource 'levels/01/level.xml' is not loaded.");
    }
}

TEST_F(StorageTest, SpendingPaysTheWholeCostOrNothing)
{
    auto storage = storageOn("start_wood=\"5\" start_money=\"2\"");
    // The wood would do but the money is one short, so neither is touched and no event is fired.
    EXPECT_FALSE(storage->spendResources({0, 5, 0, 3}));
    EXPECT_EQ(storage->stock, (ResourceList{0, 5, 0, 2}));
    EXPECT_TRUE(journal.empty());

    EXPECT_TRUE(storage->hasResources({0, 5, 0, 2}));
    // A cost equal to the stock can be paid. Food and stone cost nothing and therefore fire no
    // event.
    EXPECT_TRUE(storage->spendResources({0, 5, 0, 2}));
    EXPECT_EQ(storage->stock, (ResourceList{0, 0, 0, 0}));
    EXPECT_EQ(journal, (Journal{"changed:storage_changed: resource=wood change=-5",
                                "changed:storage_changed: resource=money change=-2"}));
}

TEST_F(StorageTest, AListenerTakingStockMidSpendNeverLeavesACostPartlyPaid)
{
    auto storage = storageOn("start_wood=\"5\" start_money=\"2\"");
    bool tookMoney = false;
    // Runs inside the spend, first at the wood event. If the money were still unpaid then, the
    // listener could take 1 of the 2 and the cost could no longer be met.
    bus->subscribe(EVENT_STORAGE_CHANGED, "", new test::EventRecorder(journal, "thief", {"resource"}, [&] {
                       if (!tookMoney)
                           tookMoney = storage->takeResource(RESOURCE_MONEY, 1);
                   }));
    EXPECT_TRUE(storage->spendResources({0, 5, 0, 2}));
    EXPECT_FALSE(tookMoney); // the money was paid before any listener ran
    EXPECT_EQ(storage->stock, (ResourceList{0, 0, 0, 0}));
}

TEST_F(StorageTest, GivingAndTakingFireOneEventPerChange)
{
    auto storage = storageOn("start_stone=\"3\"");
    // An empty list succeeds without an event; likewise the zeros in the next list are passed
    // over.
    EXPECT_TRUE(storage->addResources({}));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(storage->addResources({1, 0, 2, 0}));
    // 3 + 2 stone are there, so taking 6 fails without a change and taking 5 empties the stock.
    EXPECT_FALSE(storage->takeResource(RESOURCE_STONE, 6));
    EXPECT_TRUE(storage->takeResource(RESOURCE_STONE, 5));
    // Giving a single resource fires even for an amount of 0, unlike a zero in a list.
    EXPECT_TRUE(storage->giveResource(RESOURCE_MONEY, 0));
    EXPECT_EQ(storage->stock, (ResourceList{1, 0, 0, 0}));
    EXPECT_EQ(storage->getAmount(RESOURCE_FOOD), 1u);
    // No resource reads as an amount of 0 and cannot be given.
    EXPECT_EQ(storage->getAmount(RESOURCE_NONE), 0u);
    EXPECT_FALSE(storage->giveResource(RESOURCE_NONE, 1));
    EXPECT_EQ(journal, (Journal{"changed:storage_changed: resource=food change=1",
                                "changed:storage_changed: resource=stone change=2",
                                "changed:storage_changed: resource=stone change=-5",
                                "changed:storage_changed: resource=money change=0"}));
}

TEST_F(StorageTest, TheLargestAmountsStayExact)
{
    auto storage = storageOn("start_wood=\"4294967290\"");
    // In 32 bits the sum would wrap round to 94. The event reports the 5 really added, not the 100
    // asked for.
    EXPECT_TRUE(storage->giveResource(RESOURCE_WOOD, 100)); // holds at the largest amount
    EXPECT_EQ(storage->getAmount(RESOURCE_WOOD), 4294967295u);
    // The change of -4294967295 does not fit a signed 32-bit number, so the event must carry it in
    // a wider form.
    EXPECT_TRUE(storage->takeResource(RESOURCE_WOOD, 4294967295u));
    EXPECT_EQ(journal, (Journal{"changed:storage_changed: resource=wood change=5",
                                "changed:storage_changed: resource=wood change=-4294967295"}));
}

TEST_F(StorageTest, OneStorageAtATime)
{
    // Kept in a variable so that it is still alive when the second one is tried.
    auto storage = storageOn("");
    EXPECT_THROW(Game::Storage(), Debug::Exception);
}

} // namespace
