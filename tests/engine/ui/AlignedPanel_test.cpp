/*
 * Checks where a panel lands when each of its axes can be anchored to the screen. loadPanel builds
 * a panel from key text, and the tests compare its world position with numbers worked out from the
 * screen size. Later tests change that size or the settings and expect the panel to follow.
 */
#include "engine/ui/AlignedPanel.h"

#include "engine/ui/ControlFactory.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AlignedPanel : public test::PictureFixture
{
protected:
    AlignedPanel() { graphics.setGameSize(1280, 800); }

    cAlignedPanel* loadPanel(const std::string& keys, UI::cControl* parent = nullptr)
    {
        return loadControl<cAlignedPanel>(keys, parent);
    }
};

TEST_F(AlignedPanel, LandsAtItsAnchorPlusItsPositionWhateverItsParent)
{
    // Without settings the design size is 1024 x 768, centred on the screen: (1280 - 1024) / 2 +
    // 100 = 228 and (800 - 768) / 2 + 50 = 66. An aligned axis ignores the parent. A word the axis
    // does not know, such as lower-case center or LEFT for align_ver, leaves it relative to the
    // parent: 70 + 6 = 76.
    const struct
    {
        std::string keys;
        Vector2 parentAt;
        Vector2 world;
    } cases[] = {
        {"align_hor = NORMALIZED\nposition = 100, 50", {0, 0}, {228, 50}},
        {"align_hor = RIGHT\nposition = -200, 0", {0, 0}, {1080, 0}},
        {"align_hor = center\nposition = 30, 40", {0, 0}, {30, 40}},
        {"align_hor = LEFT\nposition = 10, 0", {300, 0}, {10, 0}},
        {"align_hor = CENTER\nalign_ver = CENTER\nposition = 0, 0", {0, 0}, {640, 400}},
        {"align_ver = BOTTOM\nposition = 5, -20", {0, 0}, {5, 780}},
        {"align_ver = NORMALIZED\nposition = 5, 50", {0, 70}, {5, 66}},
        {"align_ver = TOP\nposition = 5, 6", {0, 70}, {5, 6}},
        {"align_ver = LEFT\nposition = 5, 6", {0, 70}, {5, 76}},
        {"position = 7, 8", {0, 0}, {7, 8}},
    };
    for (const auto& c : cases)
    {
        UI::cControl* parent = makeLive(root, "parent");
        parent->setPosition(c.parentAt);
        const cAlignedPanel* panel = loadPanel(c.keys, parent);
        EXPECT_EQ(panel->getWorldPosition(), c.world) << c.keys;
        UI::deleteControl(parent);
    }
}

TEST_F(AlignedPanel, TheDesignSizeComesFromTheSettings)
{
    // The panel is not handed the settings, so they must be in place before it loads. The offsets
    // become (1280 - 1280) / 2 = 0 and (800 - 600) / 2 = 100.
    test::FakeSettings settings;
    settings.set("Graphics", "base_width", "1280");
    settings.set("Graphics", "base_height", "600");
    const cAlignedPanel* panel = loadPanel("align_hor = NORMALIZED\nalign_ver = NORMALIZED\nposition = 100, 50");
    EXPECT_EQ(panel->getWorldPosition(), Vector2(100, 150));
}

TEST_F(AlignedPanel, PlacesItselfAgainAfterADeviceResetAndWhenShown)
{
    cAlignedPanel* right = loadPanel("align_hor = RIGHT\nalign_ver = BOTTOM\nposition = -200, -100");
    cAlignedPanel* gone = loadPanel("align_hor = RIGHT\nposition = -200, 0");
    UI::deleteControl(gone);
    UI::flushDeletedControls();
    graphics.setGameSize(1920, 1080);
    graphics.restoreDevice(); // a deleted panel is no longer called
    EXPECT_EQ(right->getWorldPosition(), Vector2(1720, 980));

    right->hide();
    graphics.setGameSize(1024, 768);
    // No device reset follows the new size, so the move to 1024 - 200 = 824 and 768 - 100 = 668
    // must come from show.
    right->show();
    EXPECT_EQ(right->getWorldPosition(), Vector2(824, 668));
}

TEST_F(AlignedPanel, AnEmptyAlignmentKeepsTheAxis)
{
    resources.addIni("two.ini",
                     "[FIRST]\nalign_hor = RIGHT\nalign_ver = BOTTOM\n[SECOND]\nalign_ver =\nalign_hor = nonsense\n");
    auto* panel = UI::createControl<cAlignedPanel>(root);
    panel->load(*resources.getIni("two.ini"), "FIRST");
    // An empty value leaves what the first load set, while an unknown word resets its axis to
    // ALIGN_NONE.
    panel->load(*resources.getIni("two.ini"), "SECOND");
    EXPECT_EQ(panel->getAlignVer(), UI::ALIGN_BOTTOM);
    EXPECT_EQ(panel->getAlignHor(), UI::ALIGN_NONE);
}

} // namespace
