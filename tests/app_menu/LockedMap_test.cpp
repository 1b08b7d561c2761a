/*
 * Builds the locked-map screen from layout text held in memory and checks that its message keeps
 * swinging, that it works without a message, that the menu's maker table creates it, and that a
 * layout without BUTTON_BACK is refused. putScreen has to run before the screen is created,
 * because creation reads the layout. open then creates the screen, makes it appear and steps five
 * frames, so a test starts from a screen that has had time to settle.
 */
#include "app/UserData.h"
#include "app/menu/LockedMap.h"
#include "app/menu/MenuLoop.h"
#include "engine/files/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/ScreenFrame.h"
#include "tests/common/CurveFile.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The locked-map screen at (512, 384) with BUTTON_BACK 100 below its centre; the message, when
// there, 100 above it, swinging 10 to the right and back along a looped one-second curve.
class LockedMapTest : public test::DialogFixture
{
protected:
    LockedMapTest()
    {
        resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = icon.png\n");
        // The horizontal offset is 0 at the start, 10 after half a second and 0 again after one
        // second, so the loop joins its end to its start without a jump.
        resources.addCurveSet("lock.curve", test::curveFile({{"swing", {{"pos_x", {{0, 0}, {0.5f, 10}, {1, 0}}}}}}));
    }
    ~LockedMapTest() override { deleteControls(); }

    void putScreen(bool withMessage)
    {
        std::string text = "[COMMON]\nposition = 512, 384\ncurve = panel.curve\nappear_folder = appear\n"
                           "disappear_folder = disappear\n[FRAME]\n"
                           "[BUTTON_BACK]\ncontrol = button\nposition = 0, 100\n" +
                           faceKeys();
        if (withMessage)
            text += "[TEXT_LOCK_MESSAGE]\ncontrol = text\nfont = test\ntext = locked\nposition = 0, -100\n"
                    "curve = lock.curve\nfolder = swing\n";
        resources.addIni(Menu::LockedMap::kFile, text);
    }
    Menu::LockedMap* open()
    {
        auto* screen = UI::createControl<Menu::LockedMap>(root);
        screen->appear(true);
        for (int i = 0; i < 5; ++i)
            frame(100);
        return screen;
    }

    cPrefs prefs{true};
    UserData userData;
};

TEST_F(LockedMapTest, TheMessageSwingsEndlesslyAlongItsCurve)
{
    putScreen(true);
    Menu::LockedMap* screen = open();
    const cCurveController* movement = screen->getMessageMovement();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(movement->getFlags() & cCurveController::FLAG_LOOPED);
    const UI::cControl& message = *movement->getParent();
    std::vector<float> places;
    // Thirty frames of 100 ms make three seconds, which is three runs of the one-second curve.
    for (int i = 0; i < 30; ++i)
    {
        frame(100);
        places.push_back(message.getPosition().x);
    }
    EXPECT_GT(*std::max_element(places.begin(), places.end()), 5.0f);
    // Samples 20 to 29 belong to the third run. A message stuck at its peak would stay near 10
    // there, so a value under 5 shows that it still comes back; isFinished below covers a stop at
    // rest.
    EXPECT_LT(*std::min_element(places.begin() + 20, places.end()), 5.0f) << "still swinging after three runs";
    EXPECT_FALSE(movement->isFinished());
}

TEST_F(LockedMapTest, WithoutAMessageTheScreenWorksAndBackLeavesTheCampaignLocked)
{
    putScreen(false);
    Menu::LockedMap* screen = open();
    EXPECT_EQ(screen->getMessageMovement(), nullptr);
    EXPECT_NE(screen->getScreenFrame(), nullptr);
    ASSERT_TRUE(screen->isEnabledInTree());
    played().clear();
    // The centre of the back button: 384 for the screen plus 100 for the button gives 484.
    clickAt(Vector2(512, 484));
    for (int i = 0; i < 5; ++i)
        frame(100);
    EXPECT_FALSE(screen->isVisibleInTree());
    EXPECT_TRUE(screen->isFinished());
    EXPECT_TRUE(userData.isCampaignLocked(CAMPAIGN_EXTRA));
}

TEST_F(LockedMapTest, TheMenuMakesTheScreenInItsLockedMapSlot)
{
    putScreen(false);
    // The maker is called straight from the table with the root as parent, so no menu loop has to
    // exist.
    cGamePanel* screen = Menu::Loop::screenMakers().extras[Menu::Loop::EXTRA_LOCKED_MAP](root);
    EXPECT_NE(dynamic_cast<Menu::LockedMap*>(screen), nullptr);
}

TEST_F(LockedMapTest, AScreenWithoutBackIsTheLayoutsErrorNamingTheFile)
{
    resources.addIni(Menu::LockedMap::kFile, "[COMMON]\n[FRAME]\n");
    // Creating the screen is what raises the error, so its text is caught here and must name both
    // the file and the control.
    const std::string message = test::messageOf([this] { UI::createControl<Menu::LockedMap>(root); });
    EXPECT_NE(message.find(Menu::LockedMap::kFile), std::string::npos) << message;
    EXPECT_NE(message.find("BUTTON_BACK"), std::string::npos) << message;
}

} // namespace
