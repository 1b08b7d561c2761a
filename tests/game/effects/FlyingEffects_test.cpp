/*
 * Follows short-lived effects from creation until they remove themselves: a flying score, a flying
 * ship, a batch of resource lines and a wrong click mark. The fixture registers their ini files
 * with short test curves, so a lifetime can be counted in frames, such as 5 frames of 100 ms for a
 * curve of 0.5 s. The tests detect the end by looking for the control's address among its parent's
 * children, since the control itself may no longer exist. The batch tests also check the markup of
 * the lines and how each new line pushes the earlier ones.
 */
#include "engine/ui/CurveController.h"
#include "engine/ui/Text.h"
#include "game/effects/FxFlyingScore.h"
#include "game/effects/FxFlyingShip.h"
#include "game/effects/FxResourceBatch.h"
#include "game/effects/FxWrongClick.h"
#include "tests/common/FakeLevel.h"
#include "tests/game/effects/ObstacleEffectFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The curve controllers of the control by name.
size_t controllersNamed(const UI::cControl& control, const char* name)
{
    // Curve controllers are children of the control they move, so counting the matching children
    // gives the number of curves attached to it. Children of another type fail the cast and are
    // passed over.
    return size_t(
        std::count_if(control.getChildren().begin(), control.getChildren().end(), [name](UI::cControl* child) {
            auto* controller = dynamic_cast<cCurveController*>(child);
            return controller && controller->getName() == RBS::String(name);
        }));
}

class FlyingEffectsTest : public test::ObstacleEffectFixture
{
protected:
    FlyingEffectsTest()
    {
        strings.strings["counter_add"] = "+%1%";
        resources.addIni("config/game/effects/flying_score.ini",
                         "[COMMON]\n[TEXT]\n[CURVE]\ncurve = obstacle.curve\nfolder = short\n");
        resources.addIni("config/game/effects/flying_ship.ini",
                         "[COMMON]\n[PICTURE_SHIP]\npicture = dust\n[PICTURE_FLAG]\npicture = spark\n"
                         "[CURVES]\ncurve = obstacle.curve\nfolder = long\n");
        resources.addIni("config/game/effects/wrong_click.ini",
                         "[COMMON]\npicture = spark\ncurve = obstacle.curve\nfolder = short\n");
        batchIni("resource_wood = wood_icon\nresource_stone = stone_icon\nresource_money = money_icon\n");
    }
    // Registers the whole ini again with other icons, replacing the one from the constructor. It
    // must be called before the batch is made.
    void batchIni(const std::string& icons)
    {
        resources.addIni("config/game/effects/resource_batch.ini",
                         "[COMMON]\ncurve_file = obstacle.curve\ncurve_folder_alpha = short\n"
                         "curve_folder_fly = jump\ncurve_folder_push = jump\ncolor_add = 255,255,255,255\n"
                         "color_sub = 255,64,0,255\nitem_delay = 0.5\n[TEXT]\n[ICONS]\n" +
                             icons);
    }
    // Whether the control is still a child of the parent (compared by address only).
    static bool isChildOf(const UI::cControl* control, const UI::cControl& parent)
    {
        // The pointer may belong to a deleted control, so it must not be followed here, not even
        // to ask for its parent.
        const auto& children = parent.getChildren();
        return std::find(children.begin(), children.end(), control) != children.end();
    }
    // 100 ms frames until the control has left the parent; the count run (at most the limit).
    int framesUntilGone(const UI::cControl* control, const UI::cControl& parent, int limit = 100)
    {
        int count = 0;
        // The limit turns an effect that never ends into a wrong count instead of an endless loop.
        while (isChildOf(control, parent) && count < limit)
        {
            frame(100);
            ++count;
        }
        return count;
    }
};

TEST_F(FlyingEffectsTest, AFlyingScoreShowsItsValueThroughCounterAddAndGoesWithItsCurve)
{
    auto* score = UI::createControl<Game::FxFlyingScore>(&terrain(), Vector2(40, 30), 250u);
    EXPECT_EQ(score->getPosition(), Vector2(40, 30));
    EXPECT_EQ(score->getText()->getText(), RBS::String("+250"));
    EXPECT_EQ(framesUntilGone(score, terrain()), 5) << "gone in the frame its 0.5 s curve ends";
}

TEST_F(FlyingEffectsTest, AFlyingShipCountsInTheLevelWhileItFliesAndGivesItsCountBackOnce)
{
    // The ship reports to the level as soon as it is created, so the level has to exist first and
    // outlive it.
    test::FakeLevel level;
    auto* ship = UI::createControl<Game::FxFlyingShip>(&terrain(), Vector2(300, 200));
    EXPECT_EQ(level.flyingShips, 1);
    EXPECT_EQ(ship->getDepth(), 4900.0f);
    EXPECT_EQ(ship->getShip()->getPictureName(), RBS::String("dust"));
    int flightFrames = 0;
    while (isChildOf(ship, terrain()) && flightFrames < 100)
    {
        // Checked before each frame, so the count has to hold for as long as the ship is in the
        // tree.
        EXPECT_EQ(level.flyingShips, 1) << flightFrames;
        frame(50);
        ++flightFrames;
    }
    // Two seconds in frames of 50 ms make 40.
    EXPECT_NEAR(flightFrames, 40, 1) << "its two seconds of curves on the game clock";
    EXPECT_EQ(level.flyingShips, 0);

    auto* sunk = UI::createControl<Game::FxFlyingShip>(&terrain(), Vector2(300, 200));
    frames(5);
    UI::deleteControl(sunk);
    frames(30);
    EXPECT_EQ(level.flyingShips, 0) << "deleted midway, it gave its count back once";
}

TEST_F(FlyingEffectsTest, AnEmptyBatchGoesInItsFirstUpdateWithoutShowingAnything)
{
    // With no amounts and no score there is no line to wait for, so the batch must not depend on a
    // last line ending to remove itself.
    auto* batch = new Game::FxResourceBatch(Vector2(10, 10), Game::ResourceList{0, 0, 0, 0}, 0, true);
    batch->init();
    EXPECT_TRUE(batch->getItems().empty());
    EXPECT_EQ(batch->getParent(), &terrain());
    frame(20);
    EXPECT_FALSE(isChildOf(batch, terrain()));
}

TEST_F(FlyingEffectsTest, ABatchShowsALinePerResourceAndTheScoreEachPushingTheEarlierOnes)
{
    auto* batch = new Game::FxResourceBatch(Vector2(10, 10), Game::ResourceList{0, 5, 2, 7}, 40, true);
    batch->init();
    EXPECT_EQ(batch->getDepth(), 4900.0f);
    // The amounts stand in the order food, wood, stone, money. Food is 0 and gets no line, and the
    // score comes last as plain text without colour or icon.
    ASSERT_EQ(batch->getItems().size(), 4u);
    std::vector<std::string> lines;
    for (const UI::cText* item : batch->getItems())
        lines.push_back(item->getText().toUtf8());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"<color 255,255,255>+5</color><img src=wood_icon valign=center>",
                                        "<color 255,255,255>+2</color><img src=stone_icon valign=center>",
                                        "<color 255,255,255>+7</color><img src=money_icon valign=center>", "+40"}));
    frame(100);
    EXPECT_EQ(batch->getShownCount(), 1u) << "the first line in the first update";
    EXPECT_TRUE(batch->getItems()[0]->isVisible());
    EXPECT_FALSE(batch->getItems()[1]->isVisible());
    int frames = 0;
    while (batch->getShownCount() < 4 && frames < 100)
    {
        frame(100);
        ++frames;
    }
    // The first line is already up, so three more at 0.5 s each take 1.5 s, or 15 frames of 100
    // ms.
    EXPECT_EQ(frames, 15) << "three item delays of 0.5 s";
    // Each new line gives every earlier one another push, so the first of four has 3 and the last
    // has none. The oldest push is 1 s old here and its curve lasts 1.5 s, so none has run out
    // yet.
    EXPECT_EQ(controllersNamed(*batch->getItems()[0], "push"), 3u);
    EXPECT_EQ(controllersNamed(*batch->getItems()[2], "push"), 1u);
    EXPECT_EQ(controllersNamed(*batch->getItems()[3], "push"), 0u);
    EXPECT_EQ(controllersNamed(*batch->getItems()[3], "fly"), 1u);
    // The item delay and the alpha curve both last 0.5 s in this ini, so changing either value may
    // change this count.
    EXPECT_EQ(framesUntilGone(batch, terrain()), 5) << "gone once the last line has appeared";
}

TEST_F(FlyingEffectsTest, ATakenBatchUsesItsColourAndRefusesIconsThatWouldBreakItsMarkup)
{
    batchIni("resource_food = food_icon\nresource_wood = <b>wood\n");
    auto* batch = new Game::FxResourceBatch(Vector2(), Game::ResourceList{3, 4, 0, 0}, 0, false);
    batch->init();
    ASSERT_EQ(batch->getItems().size(), 2u);
    // The last argument, false, selects color_sub and the minus sign. The markup takes the first
    // three colour numbers and leaves out the fourth.
    EXPECT_EQ(batch->getItems()[0]->getText(),
              RBS::String("<color 255,64,0>-3</color><img src=food_icon valign=center>"));
    // An icon name holding markup costs the line only its image. The amount is still shown, and
    // the warning quotes the refused name.
    EXPECT_EQ(batch->getItems()[1]->getText(), RBS::String("<color 255,64,0>-4</color>"));
    EXPECT_TRUE(warned("<b>wood"));
}

TEST_F(FlyingEffectsTest, ABatchWhoseCurveSetIsNotLoadedFailsAtInitNotWhenALineShows)
{
    resources.addIni("config/game/effects/resource_batch.ini", "[COMMON]\ncurve_file = gone.curve\n");
    auto* batch = new Game::FxResourceBatch(Vector2(), Game::ResourceList{1, 0, 0, 0}, 0, true);
    // The curve set is looked up in init, so a wrong name shows at once and not half a second
    // later in some frame.
    EXPECT_THROW(batch->init(), Debug::Exception);
    // The failed init leaves the batch alive, so the test deletes it, and the frames after that
    // check that nothing still refers to it.
    UI::deleteControl(batch);
    frames(3);
}

TEST_F(FlyingEffectsTest, AWrongClickMarkSitsAtItsPlaceWithAnAbsoluteDepthAndGoesWithItsCurve)
{
    UI::cPicture* object = ownerPicture(Vector2(200, 100), 300.0f);
    auto* mark = UI::createControl<Game::FxWrongClick>(object, Vector2(-3, -15));
    EXPECT_EQ(mark->getPosition(), Vector2(-3, -15));
    // The owner lies at depth 300. A relative depth would be added to that, while the position
    // stays an offset from the owner.
    EXPECT_FALSE(mark->isRelativeDepth());
    EXPECT_EQ(mark->getPictureName(), RBS::String("spark"));
    EXPECT_EQ(framesUntilGone(mark, *object), 5);
}

} // namespace
