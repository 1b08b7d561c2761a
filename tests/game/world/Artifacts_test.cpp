/*
 * Checks how artifact slots follow from the campaign, the level number and the artifacts ini, and
 * how deliveries raise the collected count. Each test sets up the ini, starts the artifacts for a
 * level and reads a slot as short text such as "1/3". Deliveries are sent as bus events, the way a
 * building would report them.
 */
#include "game/world/Artifacts.h"

#include "tests/common/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ArtifactsTest : public test::LevelFixture
{
protected:
    // The constructor takes no arguments, so the campaign and level must be set on the user before
    // it runs.
    std::unique_ptr<Game::Artifacts> start(unsigned campaign, unsigned level)
    {
        user.campaign = campaign;
        user.level = level;
        return std::make_unique<Game::Artifacts>();
    }
    // The storage panel's view of the artifact: "collected/total", or "-" without a slot.
    static std::string slot(const Game::Artifacts& artifacts, eArtifact artifact)
    {
        if (!artifacts.isActive(artifact))
            return "-";
        return std::to_string(artifacts.getCollected(artifact)) + "/" + std::to_string(artifacts.getTotal(artifact));
    }
    void deliver(const char* artifact)
    {
        // "Hut" is the sender's name, which the warning for an unknown artifact repeats.
        bus->fire(EVENT_ARTIFACT_COLLECTED, "Hut", Game::ParamList().set("artifact", artifact));
    }
};

TEST_F(ArtifactsTest, SlotsFollowTheLevelNumber)
{
    resources.addIni("config/game/artifacts.ini", "[CRYSTAL]\nappear_levels = 3,7,12\nlast_level = 14\n"
                                                  "[SWORD]\nappear_levels = 12, 2\nlast_level = 20\n");
    struct sCase
    {
        unsigned level;
        const char* crystal;
        const char* sword;
    };
    // Listed levels below the current one count as collected. At level 12 the crystal has 3 and 7
    // behind it, so "2/3", and the sword has 2, so "1/2". Level 15 is past the crystal's last
    // level 14 and closes its slot.
    const sCase cases[] = {
        {2, "-", "-"}, // the first listed level, not the smallest, opens the slot
        {3, "0/3", "-"}, {7, "1/3", "-"}, {12, "2/3", "1/2"}, {13, "3/3", "2/2"}, {15, "-", "2/2"},
    };
    for (const sCase& test : cases)
    {
        const auto artifacts = start(0, test.level);
        EXPECT_EQ(slot(*artifacts, ARTIFACT_CRYSTAL), test.crystal) << "level " << test.level;
        EXPECT_EQ(slot(*artifacts, ARTIFACT_SWORD), test.sword) << "level " << test.level;
        EXPECT_EQ(slot(*artifacts, ARTIFACT_ICE_KEY), "-"); // no section: never shown
    }
    // In campaign 1 no slot opens, though level 7 is listed for the crystal. An inactive artifact
    // reports 0 of 1.
    const auto extra = start(1, 7);
    for (eArtifact artifact : {ARTIFACT_CRYSTAL, ARTIFACT_ICE_KEY, ARTIFACT_SWORD})
    {
        EXPECT_FALSE(extra->isActive(artifact));
        EXPECT_EQ(extra->getCollected(artifact), 0);
        EXPECT_EQ(extra->getTotal(artifact), 1);
    }
}

TEST_F(ArtifactsTest, EachDeliveryCountsAtOnce)
{
    resources.addIni("config/game/artifacts.ini", "[ICE_KEY]\nappear_levels = 3,7,12\nlast_level = 14\n");
    const auto artifacts = start(0, 7);
    std::string shownOnDelivery;
    // The callback reads the slot while the event is still being delivered. Level 7 starts at
    // "1/3", so one delivery must already show "2/3".
    bus->subscribe(EVENT_ARTIFACT_COLLECTED, "*", new test::EventRecorder(journal, "panel", {}, [&] {
                       shownOnDelivery = slot(*artifacts, ARTIFACT_ICE_KEY);
                   }));
    deliver("ice_key");
    EXPECT_EQ(shownOnDelivery, "2/3"); // counted before later listeners hear the event
    deliver("ice_key");
    EXPECT_EQ(slot(*artifacts, ARTIFACT_ICE_KEY), "3/3");
}

TEST_F(ArtifactsTest, UnknownArtifactsAreIgnoredAndLogged)
{
    resources.addIni("config/game/artifacts.ini", "[CRYSTAL]\nappear_levels = 1\nlast_level = 1\n");
    const auto artifacts = start(0, 1);
    // Names must match exactly: "Crystal" with a capital is as unknown as an empty name. Each one
    // logs its own warning.
    for (const char* name : {"Crystal", "", "helmet"})
        deliver(name);
    EXPECT_EQ(slot(*artifacts, ARTIFACT_CRYSTAL), "0/1");
    // ARTIFACT_COUNT is no artifact itself, and asking for it gives 0.
    EXPECT_EQ(artifacts->getCollected(ARTIFACT_COUNT), 0);
    ASSERT_EQ(logs.texts("game").size(), 3u);
    EXPECT_EQ(logs.texts("game")[2],
              "WARNING A collected artifact \"helmet\" (from \"Hut\") is none of the artifacts; ignored");
}

TEST_F(ArtifactsTest, WithoutItsIniTheArtifactsCannotStartInEitherCampaign)
{
    // Campaign 1 shows no slots but needs the ini all the same.
    for (unsigned campaign : {0u, 1u})
    {
        try
        {
            start(campaign, 1);
            ADD_FAILURE() << "no exception in campaign " << campaign;
        }
        catch (const Debug::Exception& error)
        {
            EXPECT_EQ(error.getMessage(), "The resource 'config/game/artifacts.ini' is not loaded.");
        }
    }
    // The failed starts must leave no listener on the bus, since it would point to an object that
    // was never finished.
    EXPECT_FALSE(bus->hasList(EVENT_ARTIFACT_COLLECTED, "*"));
}

} // namespace
