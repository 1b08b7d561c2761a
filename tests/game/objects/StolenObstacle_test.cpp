#include "engine/base/Exception.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/PictureFX.h"
#include "game/effects/iFxObstacle.h"
#include "game/objects/Obstacle.h"
#include "tests/game/objects/EnemyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Game::Obstacle;

// The collapse of a tree from the curve set given, with its dust puff.
std::string collapseEffects(const std::string& curveFile)
{
    return "[COLLAPSE]\neffect_type = collapse\ndebris = intact\ncurve_file = " + curveFile +
           "\nobstacle_folder = fade_old\ndebris_folder = fade_old\n"
           "[CLEANUP_DUST]\npicture = intact\nmax_particles = 4\ncurve_file = objects.curve\n"
           "curve_speed = dust.speed\ncurve_scale = dust.scale\ncurve_alpha = dust.alpha\n";
}

// A tree on the enemies' road that collapses when it is cleared (also when it is stolen), and a
// thief sent at it. The world is taken down by the fixture, whatever the test left running:
// the leak check of the test run sees whatever that leaves behind.
class StolenTree : public test::EnemyFixture
{
protected:
    StolenTree()
    {
        addIniFile("config/game/objects/objects_trees.ini", "[TREE]\nneed_time = 5\nneed_worker = 1\ngives_wood = 3\n");
        resources.addIni("tree.ini", "[OBJECT]\ntype = obstacle\nname = TREE\nstring = TREE\n[COMMON]\n"
                                     "click_area = -20,-20,20,-20,20,20,-20,20\nhide_effect = COLLAPSE\n"
                                     "[PICTURE_STAND_1]\npicture = intact\n[PICTURE_CLEAN_1]\npicture = ruined\n");
    }
    Obstacle& openWithThief()
    {
        makeWorld(std::string("<params start_money=\"25\"/>\n") + kEnemyRoads +
                  "<objects><obstacle ini=\"tree.ini\" name=\"Oak\" position=\"200,60\" work_nodes=\"4\"/>"
                  "</objects>\n");
        storage = std::make_unique<Game::Storage>();
        world->init();
        auto& oak = object<Obstacle>("Oak");
        auto* thief = new Game::Enemy("THIEF", 1, Game::Enemy::Targets{&oak});
        thief->init();
        world->addObject(thief);
        return oak;
    }
    bool standShown(const Obstacle& obstacle) const
    {
        return obstacle.getStandPictures()->getPictures().front()->isVisible();
    }
};

TEST_F(StolenTree, AStolenTreeCollapsesAndTheWorldMayCloseWhileItPlays)
{
    resources.addIni(Obstacle::kEffectsIni, collapseEffects("objects.curve"));
    Obstacle& oak = openWithThief();
    ASSERT_TRUE(runUntil([&] { return oak.getState() == Obstacle::STATE_CLEARED; }));
    ASSERT_NE(oak.getRunningEffect(Obstacle::EFFECT_HIDE), nullptr);
    EXPECT_FALSE(standShown(oak)) << "the collapse stands in for the tree";
}

TEST_F(StolenTree, ACollapseThatCannotLoadPassesItsErrorOnAndLeavesNothingBehind)
{
    resources.addIni(Obstacle::kEffectsIni, collapseEffects("missing.curve"));
    Obstacle& oak = openWithThief();
    // The finish handler made for the collapse goes with the failed load (the leak check sees it
    // otherwise).
    try
    {
        runUntil([&] { return oak.getState() == Obstacle::STATE_CLEARED; });
        ADD_FAILURE() << "the theft loaded the collapse from a curve set that is not there";
    }
    catch (const Debug::Exception& error)
    {
        EXPECT_NE(error.getMessage().toUtf8().find("missing.curve"), std::string::npos) << error.getMessage().toUtf8();
    }
    EXPECT_EQ(oak.getRunningEffect(Obstacle::EFFECT_HIDE), nullptr);
}

} // namespace
