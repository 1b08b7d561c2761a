/*
 * Checks the two effects that move across the terrain: the take, which flies from a control to a
 * target, and the product, which follows a move curve from a world object to a picture. The
 * helpers take and product construct, initialise, load and listen to an effect, in that order, and
 * the tests then step frames and compare place, depth, alpha and the reports in finishedCalls.
 * Both effects lay a particle trail that is a control of its own on the terrain and outlasts the
 * flight, so several tests look for it there. Speeds, delays and frame lengths are chosen together
 * so that the expected frame counts can be worked out by hand.
 */
#include "game/effects/FxObstacleProduct.h"
#include "game/effects/FxObstacleTake.h"
#include "tests/common/JournalObject.h"
#include "tests/game/effects/ObstacleEffectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A take of the trail's keys, with the delay and speed given.
std::string takeIni(const std::string& keys)
{
    // The keys are appended to the open [TAKE] section, so a caller adds plain key lines without a
    // header.
    return "[TAKE]\npicture = dust\nmax_particles = 256\nemit_speed = 100\nfade_time = 1\n" + keys;
}

// The tests swap the move curve by replacing the nine characters of move.line, so that name has to
// keep its length and its first occurrence here.
const char* const kProductIni = "[PRODUCT]\ncurve_file = obstacle.curve\ncurve_move = move.line\n"
                                "folder_jump = jump\n"
                                "[PRODUCT_PARTICLES]\nmax_particles = 64\nemit_speed = 20\nfade_time = 0.5\n";

class ObstacleFlightsTest : public test::ObstacleEffectFixture
{
protected:
    Game::FxObstacleTake* take(UI::cControl* source, UI::cControl* target, const std::string& keys)
    {
        // Built with plain new and not with createControl, so init has to be called by hand, and
        // before load. The effect finds its place under the terrain itself, as the first test
        // checks through getParent.
        auto* effect = new Game::FxObstacleTake(source, target);
        effect->init();
        effect->load(effectsIni(takeIni(keys)), "TAKE");
        hear(*effect);
        return effect;
    }
    Game::FxObstacleProduct* product(const Game::Object& source, UI::cControl* picture, const std::string& ini)
    {
        // The effect gets the address of the source, so the object passed in has to be one that
        // stays alive, such as those from worldObject.
        auto* effect = new Game::FxObstacleProduct(&source, picture);
        effect->init();
        effect->load(effectsIni(ini), "PRODUCT");
        hear(*effect);
        return effect;
    }
    // An object of the world at the place, at the depth of the depth index.
    test::JournalObject& worldObject(const Vector2& at, uint32_t depthIndex = 0)
    {
        // Taking the object out of the world does not delete it: a test that removes one also
        // calls deleteControl on it.
        auto* object = new test::JournalObject(journal);
        object->init();
        object->setPosition(at);
        world->addObject(object);
        object->setDepthIndex(depthIndex);
        return *object;
    }
    UI::cControl* target(const Vector2& at)
    {
        auto* control = UI::createControl<UI::cControl>(&terrain());
        control->setPosition(at);
        return control;
    }

    // Whether the control is still a child of the terrain (compared by address only).
    bool onTerrain(const UI::cControl* control)
    {
        const auto& children = terrain().getChildren();
        return std::find(children.begin(), children.end(), control) != children.end();
    }

    // Handed by reference to each object from worldObject; the tests here do not read it.
    std::vector<std::string> journal;
};

TEST_F(ObstacleFlightsTest, ATakeBesideItsTargetEndsInTheFirstFrameAfterItsDelayAndTellsItsOwnerOnce)
{
    UI::cPicture* source = ownerPicture(Vector2(100, 100));
    // The target is only 4 pixels away, so a single flight step reaches it and the frame count
    // depends on the delay alone.
    Game::FxObstacleTake* effect = take(source, target(Vector2(104, 100)), "fly_delay = 0.1\n");
    EXPECT_EQ(effect->getParent(), &terrain());
    EXPECT_TRUE(effect->hidesStandPicture());
    EXPECT_FALSE(effect->hidesCleanPicture());
    EXPECT_EQ(effect->getCopy()->getPictureName(), RBS::String("dust"));
    // 30 ms frames: the delay runs out in the fourth, the flight's first step is the fifth.
    EXPECT_EQ(framesUntilOver(*effect, 20, 30), 5);
    frames(5);
    EXPECT_EQ(finishedCalls.calls, (std::vector<Game::iFxObstacle*>{effect})) << "once, while the owner waits";
}

TEST_F(ObstacleFlightsTest, ATakeFliesAtItsSpeedFadingOnTheWayAndLaysATrailDotEveryTenthOfItsSpeed)
{
    UI::cPicture* source = ownerPicture(Vector2(0, 0));
    Game::FxObstacleTake* effect = take(source, target(Vector2(1000, 0)), "fly_delay = 0.1\nfly_speed = 1000\n");
    Game::FxObstacleTakeParticles* trail = effect->getTrail();
    // The depth changes to 2901 when the delay is over, which is how the test finds the start of
    // the flight; at 17 ms a frame the 0.1 s run out in the sixth.
    while (effect->getDepth() != 2901.0f)
        frame(17);
    EXPECT_TRUE(trail->isActiveInTree()) << "the trail starts with the flight";
    // The negative start value makes the check below fail if the copy never crosses the middle.
    float halfWayAlpha = -1.0f;
    int flightFrames = 0;
    while (!effect->isOver() && flightFrames < 200)
    {
        const bool beforeHalf = effect->getPosition().x < 500.0f;
        frame(17);
        // Only flight frames are counted here; those of the delay were used up by the loop above.
        ++flightFrames;
        if (beforeHalf && effect->getPosition().x >= 500.0f)
            halfWayAlpha = effect->getAlpha();
    }
    // 1000 pixels at 17 pixels a frame, then the frame that finds the copy arrived.
    EXPECT_NEAR(flightFrames, 60, 2);
    // One frame covers 17 of 1000 pixels, so the first sample past the middle can be off by up to
    // 0.017, which the tolerance takes in.
    EXPECT_NEAR(halfWayAlpha, 0.5f, 0.02f);
    std::vector<float> dots;
    // At full speed; the last frame's shorter move spreads its dots closer.
    for (const auto* dot = trail->getOldest(); dot && dot->position.x < 980.0f; dot = dot->links.next)
        dots.push_back(dot->position.x);
    // Without enough dots the spacing loop would pass while checking next to nothing.
    ASSERT_GT(dots.size(), 20u);
    // At 1000 pixels and 100 dots a second the dots lie 10 pixels apart. A frame moves the copy 17
    // pixels, so even spacing shows that dots are placed along the way and not just at each
    // frame's end.
    for (size_t i = 1; i < dots.size(); ++i)
        EXPECT_NEAR(dots[i] - dots[i - 1], 10.0f, 0.5f) << i;
}

TEST_F(ObstacleFlightsTest, ATakeFollowsAMovingTargetAndEndsWhereATargetThatLeftTheWorldWasLast)
{
    UI::cPicture* source = ownerPicture(Vector2(0, 0));
    UI::cControl* moving = target(Vector2(600, 0));
    Game::FxObstacleTake* chase = take(source, moving, "fly_delay = 0\nfly_speed = 1000\n");
    frames(4);
    // The target jumps in mid-flight; ending near the new place shows that the take aims again
    // during the flight and does not keep its first goal.
    moving->setPosition(Vector2(0, 600));
    framesUntilOver(*chase, 100, 20);
    ASSERT_TRUE(chase->isOver());
    EXPECT_LT((chase->getPosition() - Vector2(0, 600)).length(), 5.0f);

    test::JournalObject& leaving = worldObject(Vector2(800, 0));
    Game::FxObstacleTake* effect = take(source, &leaving, "fly_delay = 0\nfly_speed = 500\n");
    frames(10);
    // No frame runs between this move and the removal, so the expected end is the place the object
    // had when it left, not the one it had in the last frame.
    leaving.setPosition(Vector2(800, 300));
    world->removeObject(&leaving);
    UI::deleteControl(&leaving);
    frames(2);
    EXPECT_FALSE(effect->isOver()) << "the flight goes on to the last point";
    framesUntilOver(*effect, 200, 20);
    ASSERT_TRUE(effect->isOver());
    EXPECT_LT((effect->getPosition() - Vector2(800, 300)).length(), 5.0f);
}

TEST_F(ObstacleFlightsTest, TheTrailOutlivesItsTakeFadesOutAndDeletesItself)
{
    UI::cPicture* source = ownerPicture(Vector2(0, 0));
    Game::FxObstacleTake* effect = take(source, target(Vector2(300, 0)), "fly_delay = 0\nfly_speed = 1000\n");
    // The pointer is fetched now because getTrail returns null once the take is over.
    Game::FxObstacleTakeParticles* trail = effect->getTrail();
    framesUntilOver(*effect, 100, 20);
    ASSERT_TRUE(effect->isOver());
    EXPECT_EQ(effect->getTrail(), nullptr) << "the effect lets go of its stopped trail";
    UI::deleteControl(effect);
    frame(20);
    ASSERT_TRUE(onTerrain(trail));
    EXPECT_GT(trail->getLiveCount(), 0u);
    // These frames last longer than the fade_time of 1 s, so even the dot laid last has faded.
    frames(60);
    EXPECT_FALSE(onTerrain(trail)) << "every dot faded within its second, then the trail went";

    // An owner that deletes its take during the delay stops the trail too.
    Game::FxObstacleTake* early = take(source, target(Vector2(300, 0)), "fly_delay = 1\n");
    Game::FxObstacleTakeParticles* unused = early->getTrail();
    UI::deleteControl(early);
    frame(20);
    EXPECT_FALSE(onTerrain(unused));
}

TEST_F(ObstacleFlightsTest, AProductTravelsAlongItsMoveCurveWithItsValuesClampedToTheWaysEnds)
{
    test::JournalObject& factory = worldObject(Vector2(0, 0));
    UI::cPicture* pile = ownerPicture(Vector2(400, 200));
    Game::FxObstacleProduct* effect = product(factory, pile, kProductIni);
    EXPECT_TRUE(effect->hidesStandPicture());
    EXPECT_EQ(effect->getPosition(), Vector2(0, 0));
    // 40 ms frames: 1.48 s after 37 of them, 1.52 s after 38.
    EXPECT_EQ(framesUntilOver(*effect, 100, 40), 38);
    EXPECT_EQ(effect->getPosition(), Vector2(400, 200));
    frames(3);
    EXPECT_EQ(finishedCalls.calls.size(), 1u);

    // Both names in the curve set stay as they are; only this copy of the text is changed. The
    // position comes from a second temporary string with the same content, which works because
    // find gives an index.
    const std::string clamped =
        std::string(kProductIni).replace(std::string(kProductIni).find("move.line"), 9, "move.clamped");
    Game::FxObstacleProduct* outside = product(factory, pile, clamped);
    std::vector<Vector2> places;
    for (int step = 0; step < 10; ++step)
    {
        frame(100);
        places.push_back(outside->getPosition());
    }
    // Index 3 is the place after four frames, 0.4 s; index 6 below is the place after 0.7 s.
    EXPECT_EQ(places[3], Vector2(0, 0)) << "-20 % holds it at the start";
    EXPECT_EQ(places[6], Vector2(400, 200)) << "130 % holds it at the end";
}

TEST_F(ObstacleFlightsTest, AProductFromADeeperSourceFliesAboveItAndTakesThePilesDepthOnLanding)
{
    test::JournalObject& factory = worldObject(Vector2(0, 0), 5);
    UI::cPicture* pile = ownerPicture(Vector2(300, 0), 50.0f);
    Game::FxObstacleProduct* effect = product(factory, pile, kProductIni);
    EXPECT_EQ(effect->getStartDepth(), 155.0f);
    EXPECT_EQ(effect->getEndDepth(), 50.0f);
    std::vector<float> depths;
    std::vector<float> shares;
    // The limit of 100 frames, 4 s, is far beyond the travel time and only ends the loop if the
    // product never lands.
    while (!effect->isOver() && depths.size() < 100)
    {
        frame(40);
        depths.push_back(effect->getDepth());
        shares.push_back(effect->getPosition().x / 300.0f);
    }
    // Up to 99 % of the 300 pixels, x below 297, the product has to keep its flight depth of 155;
    // from there on it has the pile's 50. The change is a jump, with no depth in between.
    for (size_t i = 0; i < depths.size(); ++i)
        EXPECT_EQ(depths[i], shares[i] >= 0.99f ? 50.0f : 155.0f) << i;
    EXPECT_EQ(depths.back(), 50.0f);
    // The trail is looked up by type among the terrain's children, since it belongs to the terrain
    // and not to the product.
    Game::FxObstacleProductParticles* trail = nullptr;
    for (UI::cControl* child : terrain().getChildren())
        if (auto* found = dynamic_cast<Game::FxObstacleProductParticles*>(child))
            trail = found;
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->isStopped());
    EXPECT_GT(trail->getLiveCount(), 0u) << "the trail laid dots along the way";
}

TEST_F(ObstacleFlightsTest, AMoveCurveTheSetLacksIsAWarningAndTheProductLandsAtOnce)
{
    test::JournalObject& factory = worldObject(Vector2(0, 0));
    UI::cPicture* pile = ownerPicture(Vector2(300, 0));
    const std::string missing =
        std::string(kProductIni).replace(std::string(kProductIni).find("move.line"), 9, "move.none");
    // Without its curve the product has no way to follow, yet it still has to end and report, or
    // its owner would wait for ever.
    Game::FxObstacleProduct* effect = product(factory, pile, missing);
    EXPECT_TRUE(warned("move.none"));
    frame(20);
    EXPECT_TRUE(effect->isOver());
    EXPECT_EQ(finishedCalls.calls.size(), 1u);
}

} // namespace
