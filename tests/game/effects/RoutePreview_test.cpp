/*
 * Checks the preview that lays a trail of dots along a route of graph nodes. Each test but the
 * first loads an FxPath from ini text, hands it node ids through setPath, advances time with
 * warmUp and reads back the live dots, which are linked from the oldest on. The default keys give
 * one dot per 0.1 s, 10 pixels at 100 a second, so counts and positions follow from the time
 * elapsed.
 */
#include "game/effects/FxPath.h"
#include "game/world/Makers.h"
#include "game/world/PathGraph.h"
#include "tests/game/effects/ParticleFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Nodes 100 pixels apart along x: the route 0 -> 1 -> 2 is 200 long.
const char* const kPathKeys = "max_particles = 64\npath_speed = 100\npoint_interval = 10\nlifetime = 1\n"
                              "fade_delay = 5\nstart_scale = 1\nend_scale = 0.5\n"
                              "passable_color = 0,255,0,255\nblocked_color = 255,0,0,255\n";

// Both readers below walk the dots from the oldest, so the n-th character of colours and the n-th
// value of dotsX belong to the same dot.
class RoutePreviewTest : public test::ParticleFixture
{
protected:
    // The given text replaces the default keys and is not merged with them, so a test with its own
    // keys leaves out whatever it doesn't list.
    Game::FxPath* preview(const std::string& keys = kPathKeys)
    {
        auto* path = UI::createControl<Game::FxPath>(world);
        path->load(sectionIni("COMMON", keys), "COMMON");
        return path;
    }
    // The colours of the live dots, oldest first: 'p' passable, 'b' blocked.
    static std::string colours(const Game::FxPath& path)
    {
        std::string result;
        for (const auto* dot = path.getOldest(); dot; dot = dot->links.next)
            result += dot->colour == path.getPassableColor() ? 'p' : dot->colour == path.getBlockedColor() ? 'b' : '?';
        return result;
    }
    std::vector<float> dotsX(const Game::FxPath& path)
    {
        std::vector<float> xs;
        for (const auto* dot = path.getOldest(); dot; dot = dot->links.next)
            xs.push_back(dot->position.x);
        return xs;
    }
};

TEST_F(RoutePreviewTest, TheWorldMakesItsRoutePreviewThroughTheMakersTable)
{
    Game::iRoutePreview* made = Game::Makers::get().routePreview(world);
    EXPECT_NE(dynamic_cast<Game::FxPath*>(made), nullptr);
    ASSERT_NE(world->getRoutePreview(), nullptr);
    EXPECT_NE(dynamic_cast<Game::FxPath*>(world->getRoutePreview()), nullptr) << "the world made one at init";
}

TEST_F(RoutePreviewTest, DotsFollowTheRouteAtItsSpeedOneIntervalApartAndStopAtItsEnd)
{
    Game::FxPath* path = preview();
    path->setPath({0, 1, 2});
    EXPECT_TRUE(path->isLaying());
    // One single step of 0.5 s has to lay all the dots that fall due in it, at 0, 0.1 and so on up
    // to 0.5 s.
    path->warmUp(0.5f, 1);
    EXPECT_EQ(path->getLiveCount(), 6u) << "the first dot at once, then one every 0.1 s";
    // This brings the time to 2.1 s, just past the 1.9 s at which the twentieth dot falls due.
    path->warmUp(1.6f, 1);
    EXPECT_FALSE(path->isLaying()) << "the route ended with its last point";
    const std::vector<float> xs = dotsX(*path);
    ASSERT_EQ(xs.size(), 20u);
    // The first dot lies one interval past node 0 at x = 100, and the last, 110 + 190 = 300, lies
    // on node 2.
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], 110.0f + 10.0f * float(i), 1e-3f) << i;
    EXPECT_EQ(colours(*path), std::string(20, 'p')) << "no node locked: passable to its end";
}

TEST_F(RoutePreviewTest, DotsFromTheFirstLockedNodeOnAreBlocked)
{
    struct sCase
    {
        int lockedNode;
        std::string colours;
    };
    // A dot exactly on the locked node is already blocked: with node 1 locked, the nine dots from
    // 110 to 190 are passable and the one at 200 starts the blocked part.
    for (const sCase& c : {sCase{0, std::string(20, 'b')}, sCase{1, std::string(9, 'p') + std::string(11, 'b')},
                           sCase{2, std::string(19, 'p') + "b"}})
    {
        Game::PathGraph& roads = world->getRoadGraph();
        roads.lockNode(c.lockedNode, 1.0f);
        Game::FxPath* path = preview();
        path->setPath({0, 1, 2});
        path->warmUp(2.5f, 1);
        EXPECT_EQ(colours(*path), c.colours) << c.lockedNode;
        // The graph belongs to the world and outlives the preview, so a lock left on node 0 would
        // block every dot of the next cases too.
        roads.unlockNode(c.lockedNode, 1.0f);
        UI::deleteControl(path);
    }
}

TEST_F(RoutePreviewTest, ANewRouteKeepsTheOldDotsWhichStopAgeingUntilTheFadeDelayHasPassedAgain)
{
    Game::FxPath* path = preview();
    path->setPath({0, 1, 2});
    path->warmUp(4.0f, 1);
    // At 5.5 s the delay of 5 s is over, yet the step that crosses it does not age the dots.
    path->warmUp(1.5f, 1);
    EXPECT_EQ(path->getOldest()->scale, 1.0f) << "before the fade delay the dots keep their size";
    // Half of the 1 s lifetime takes the scale from 1 halfway to 0.5, which is 0.75.
    path->warmUp(0.5f, 1);
    const float agedScale = path->getOldest()->scale;
    EXPECT_FLOAT_EQ(agedScale, 0.75f) << "half a lifetime past the fade delay";
    // The second route is 100 long; its 0.3 s give four dots, at 0, 0.1, 0.2 and 0.3 s, on top of
    // the 20 old ones.
    path->setPath({2, 1});
    path->warmUp(0.3f, 1);
    EXPECT_EQ(path->getOldest()->scale, agedScale) << "the old dot waits for the new delay";
    EXPECT_EQ(path->getLiveCount(), 20u + 4u);
    EXPECT_NEAR(path->getOldest()->links.next->position.x, 120.0f, 1e-3f) << "old dots stay where they were";
}

TEST_F(RoutePreviewTest, RoutesOfFewerThanTwoNodesOrOfUnknownNodesShowNothing)
{
    Game::FxPath* path = preview();
    for (const std::vector<int32_t>& route :
         {std::vector<int32_t>{}, std::vector<int32_t>{1}, std::vector<int32_t>{0, 7}, std::vector<int32_t>{-1, 0}})
    {
        path->setPath(route);
        path->warmUp(3.0f, 1);
        EXPECT_FALSE(path->isLaying());
        EXPECT_EQ(path->getLiveCount(), 0u);
    }
    // Only the routes with 7 and -1 log; the empty route and the single node are dropped silently.
    EXPECT_EQ(logs.texts("game").size(), 2u) << "a warning for each unknown node";
}

TEST_F(RoutePreviewTest, ASpeedOrIntervalOfZeroIsAWarningAndOneAndTheFrameReturns)
{
    for (const char* key : {"path_speed", "point_interval"})
    {
        logs.clear();
        Game::FxPath* path = preview(std::string("max_particles = 256\n") + key + " = 0\n");
        ASSERT_EQ(logs.texts("game").size(), 1u) << key;
        EXPECT_NE(logs.texts("game").front().find(key), std::string::npos);
        EXPECT_EQ(path->getEmitInterval(), 1.0f);
        path->setPath({0, 1, 2});
        // The fallback interval of 1 s also keeps this one long step finite: 1 + 10 dots.
        path->warmUp(10.0f, 1);
        EXPECT_EQ(path->getLiveCount(), 11u) << key << ": a dot at once, then one a second";
        UI::deleteControl(path);
    }
}

TEST_F(RoutePreviewTest, ALifetimeOfZeroRemovesDotsWithoutAnInfiniteScale)
{
    Game::FxPath* path = preview("max_particles = 8\npath_speed = 100\npoint_interval = 10\nlifetime = 0\n");
    path->setPath({0, 1});
    for (int step = 0; step < 5; ++step)
    {
        path->warmUp(0.1f, 1);
        EXPECT_LE(path->getLiveCount(), 2u) << "each dot goes in the step after it was laid";
        // The age is a share of the lifetime, so dividing by a lifetime of 0 would show up here as
        // an infinite or undefined scale.
        EXPECT_TRUE(std::isfinite(path->getOldest()->scale));
    }
}

} // namespace
