/*
 * Checks an action icon's picture, animation, click area and position as its state changes. The
 * icon takes its settings from the shared objects ini when it is created, so a test that needs
 * other settings must replace that ini before it creates the icon. State set through the setters
 * shows in the picture name and the two animations at once, while animation time and the move away
 * from an edge need frames to run.
 */
#include "game/interface/ActionIcon.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/CurveController.h"
#include "tests/common/MessageOf.h"
#include "tests/game/objects/BuildingFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ActionIconTest : public test::BuildingFixture
{
protected:
    // The icon hangs directly under the root and starts with no action set. Creation can throw
    // when the ini names a picture that isn't loaded.
    Game::ActionIcon& makeIcon()
    {
        auto* icon = UI::createControl<Game::ActionIcon>(root);
        icon->show();
        icon->enable();
        icon->activate();
        return *icon;
    }
    static std::string pictureOf(const Game::ActionIcon& icon) { return icon.getPictureName().toUtf8(); }
};

TEST_F(ActionIconTest, DisabledWinsOverHoveredWhichWinsOverNormal)
{
    Game::ActionIcon& icon = makeIcon();
    EXPECT_EQ(pictureOf(icon), "");
    const struct
    {
        int action;
        bool hovered;
        bool disabled;
        const char* picture;
    } cases[] = {
        {WORK_ACTION_BUILD, false, false, "build"},          {WORK_ACTION_BUILD, true, false, "build_lit"},
        {WORK_ACTION_BUILD, true, true, "build_off"},        {WORK_ACTION_UPGRADE, false, true, "upgrade_off"},
        {WORK_ACTION_UPGRADE, true, false, "upgrade_lit"},   {WORK_ACTION_REPAIR, false, false, "repair"},
        {WORK_ACTION_RESEARCH, true, false, "research_lit"}, {Game::ActionIcon::kNoAction, true, true, ""},
    };
    // One icon goes through all the rows, so a row also fails if something of the row before it
    // sticks. The last row sets both flags without an action, and the picture name must be empty
    // again.
    for (const auto& c : cases)
    {
        icon.setAction(c.action);
        icon.setHovered(c.hovered);
        icon.setDisabled(c.disabled);
        EXPECT_EQ(pictureOf(icon), c.picture) << c.action << c.hovered << c.disabled;
    }
}

TEST_F(ActionIconTest, TheAnimationFollowsTheDisabledStateAndARepeatedSetRestartsNothing)
{
    Game::ActionIcon& icon = makeIcon();
    icon.setAction(WORK_ACTION_BUILD);
    EXPECT_TRUE(icon.getActiveAnimation()->isActive());
    EXPECT_FALSE(icon.getInactiveAnimation()->isActive());
    frames(4);
    const float played = icon.getActiveAnimation()->getTime();
    EXPECT_GT(played, 0.0f);
    // These three calls set the values the icon already has. No frame runs before the check, so
    // the time must be exactly equal; a restart would put it back to 0.
    icon.setDisabled(false);
    icon.setHovered(false);
    icon.setAction(WORK_ACTION_BUILD);
    EXPECT_EQ(icon.getActiveAnimation()->getTime(), played);
    icon.setDisabled(true);
    EXPECT_FALSE(icon.getActiveAnimation()->isActive());
    EXPECT_TRUE(icon.getInactiveAnimation()->isActive());
    EXPECT_EQ(icon.getInactiveAnimation()->getTime(), 0.0f);
}

TEST_F(ActionIconTest, TheClickAreaAnswersWithoutAPictureAndAnEmptyAreaNever)
{
    Game::ActionIcon& icon = makeIcon();
    // No action has been set, so the hit depends on the click area alone and not on a picture.
    EXPECT_TRUE(icon.hitTest(Vector2(0.0f, 0.0f)));
    EXPECT_FALSE(icon.hitTest(Vector2(10.0f, 0.0f)));
    EXPECT_FALSE(icon.hitTest(Vector2(30.0f, 0.0f)));
    std::string common = test::kCommonObjectsIni;
    // Cuts everything from the click area up to the curve keys. If "click_area" is no longer in
    // the shared text, erase throws and the test fails instead of quietly checking the unchanged
    // settings.
    common.erase(common.find("click_area"),
                 common.find("curve_file = objects.curve\ncurve_folder_active") - common.find("click_area"));
    resources.addIni("config/game/objects/common.ini", common);
    Game::ActionIcon& empty = makeIcon();
    for (const Vector2& point : {Vector2(0.0f, 0.0f), Vector2(-1.0f, 2.0f)})
        EXPECT_FALSE(empty.hitTest(point));
}

TEST_F(ActionIconTest, PicturesAreFetchedAtInitAndAMissingCurveFileMeansNoAnimation)
{
    std::string common = test::kCommonObjectsIni;
    // The 10 is the length of "repair_lit" and must change along with that name.
    common.replace(common.find("repair_lit"), 10, "repair_gone");
    resources.addIni("config/game/objects/common.ini", common);
    // No action is set here, so the error comes from creating the icon and not from the first time
    // the repair picture is needed.
    EXPECT_EQ(test::messageOf([&] { makeIcon(); }),
              "The picture 'repair_gone' of [ACTION_ICON] \"picture_repair_hover\" in "
              "'config/game/objects/common.ini' is not loaded.");
    // Starts again from the shared text, which brings the repair picture back. The erase below has
    // no length, so it cuts from the curve file to the end of the text.
    common = test::kCommonObjectsIni;
    common.erase(common.find("curve_file = objects.curve\ncurve_folder_active"));
    resources.addIni("config/game/objects/common.ini", common);
    Game::ActionIcon& still = makeIcon();
    still.setAction(WORK_ACTION_BUILD);
    frames(3);
    EXPECT_EQ(still.getScale(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(pictureOf(still), "build");
}

// With "keep_inside" the icon's centre keeps that far from the edges of the 1024 x 768 game area:
// an icon over an owner by the edge moves in at the next update, on one axis or both; one well
// inside stays where its owner put it.
TEST_F(ActionIconTest, KeepInsideMovesAnIconByTheEdgeIntoThePlayArea)
{
    std::string common = test::kCommonObjectsIni;
    // Inserted just before the click area so that the key lands in the same section.
    common.insert(common.find("click_area"), "keep_inside = 60\n");
    resources.addIni("config/game/objects/common.ini", common);
    auto* owner = UI::createControl<UI::cControl>(root);
    owner->show();
    owner->enable();
    owner->activate();
    // The limits are 60 and 1024 - 60 = 964 across, 60 and 768 - 60 = 708 down. The owner at
    // (1000, 740) puts its icon at (1010, 760), which moves to (964, 708). The last row lies
    // exactly on the upper limit and must not move.
    const struct
    {
        Vector2 owner;
        Vector2 icon;
        Vector2 world;
    } cases[] = {
        {{500, 100}, {0, -84}, {500, 60}},   {{500, 300}, {0, -84}, {500, 216}}, {{20, 30}, {0, -10}, {60, 60}},
        {{1000, 740}, {10, 20}, {964, 708}}, {{300, 60}, {0, 0}, {300, 60}},
    };
    for (const auto& c : cases)
    {
        owner->setPosition(c.owner);
        auto* icon = UI::createControl<Game::ActionIcon>(owner);
        icon->show();
        icon->enable();
        icon->activate();
        icon->setPosition(c.icon);
        // The move happens in the icon's update, so the world position is right only after a
        // frame.
        frames(1);
        EXPECT_EQ(icon->getWorldPosition(), c.world) << c.owner.x << "," << c.owner.y;
        frames(2);
        EXPECT_EQ(icon->getWorldPosition(), c.world) << "it stays put once inside";
        UI::deleteControl(icon);
    }
}

TEST_F(ActionIconTest, WithoutKeepInsideAnIconStaysWhereItsOwnerPutsIt)
{
    Game::ActionIcon& icon = makeIcon();
    // This point lies above the game area, so an icon that had a distance to keep would be moved.
    icon.setPosition(Vector2(5, -20));
    frames(2);
    EXPECT_EQ(icon.getWorldPosition(), Vector2(5, -20));
}

} // namespace
