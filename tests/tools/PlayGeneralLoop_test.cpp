#include "tools/play_level/PlayGeneralLoop.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/WindowManager.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CallCounter.h"
#include "tests/common/CurveFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The stand-in over the real window manager, its message and question boxes and panels of their
// own, each appearing and disappearing along a fifth-of-a-second curve, with 20 ms frames.
class PlayGeneralLoopTest : public test::ButtonFixture
{
protected:
    PlayGeneralLoopTest()
    {
        resources.addCurveSet("panel.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                              {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
        resources.addIni("config/common/window_manager.ini", "[COMMON]\n");
        const std::string button = faceKeys() + "text = b_ok\n";
        resources.addIni("config/common/panel_message.ini",
                         "[COMMON]\n" + std::string(kPanel) + "[TEXT]\nfont = test\n[BUTTON]\n" + button);
        resources.addIni("config/common/panel_confirm.ini", "[COMMON]\n" + std::string(kPanel) +
                                                                "[MESSAGE]\nfont = test\n[BUTTON_YES]\n" + button +
                                                                "[BUTTON_NO]\n" + button);
        loop = UI::createControl<PlayGeneralLoop>(root);
        loop->getFirstWindowOpenedEvent().add(firstOpened.delegate());
        loop->getAllWindowsClosedEvent().add(allClosed.delegate());
    }
    ~PlayGeneralLoopTest() override { deleteControls(); }

    cGamePanel* makePanel() { return loadControl<cGamePanel>(kPanel); }

    static bool isShown(const cGamePanel& panel) { return panel.isVisibleInTree() && panel.isReady(); }

    // Frames until the panel has been shown and then no longer is; the run times of both, or none
    // when that takes more than five seconds.
    std::optional<std::pair<uint32_t, uint32_t>> shownAndClosed(const cGamePanel& panel)
    {
        std::optional<uint32_t> shownAt;
        for (uint32_t now = 0; now < 5000; now += 20)
        {
            frame(20);
            if (!shownAt && isShown(panel))
                shownAt = clock.getFrameTime();
            else if (shownAt && !isShown(panel))
                return std::make_pair(*shownAt, clock.getFrameTime());
        }
        return std::nullopt;
    }

    static constexpr const char* kPanel = "visible = 0\nposition = 512, 384\ncurve = panel.curve\n"
                                          "appear_folder = appear\ndisappear_folder = disappear\n";
    PlayGeneralLoop* loop = nullptr;
    test::CallCounter firstOpened;
    test::CallCounter allClosed;
};

// A window closes half a second after its appear has ended, not before; the one below it then
// gets its own half second once it is on top again, and the stack's first-open and all-closed
// events come once each.
TEST_F(PlayGeneralLoopTest, ClosesEachTopWindowHalfASecondAfterItIsReady)
{
    cGamePanel* lower = makePanel();
    cGamePanel* upper = makePanel();
    loop->openWindow(lower);
    frame(20);
    loop->openWindow(upper);
    const auto upperTimes = shownAndClosed(*upper);
    ASSERT_TRUE(upperTimes);
    EXPECT_GE(upperTimes->second - upperTimes->first, PlayGeneralLoop::kCloseDelay);
    EXPECT_LE(upperTimes->second - upperTimes->first, PlayGeneralLoop::kCloseDelay + 40);
    EXPECT_TRUE(isShown(*lower));
    EXPECT_EQ(allClosed.calls, 0);
    // The lower window is on top once the upper one has disappeared and been popped.
    while (loop->getWindowManager().getTopWindow() != lower)
        frame(20);
    const uint32_t onTop = clock.getFrameTime();
    while (isShown(*lower))
        frame(20);
    EXPECT_GE(clock.getFrameTime() - onTop, PlayGeneralLoop::kCloseDelay);
    EXPECT_LE(clock.getFrameTime() - onTop, PlayGeneralLoop::kCloseDelay + 40);
    for (int i = 0; i < 20; ++i)
        frame(20);
    EXPECT_EQ(loop->getWindowManager().getTopWindow(), nullptr);
    EXPECT_FALSE(lower->isVisibleInTree());
    EXPECT_FALSE(upper->isVisibleInTree());
    EXPECT_EQ(firstOpened.calls, 1);
    EXPECT_EQ(allClosed.calls, 1);
}

// A message box closes the same way, as its button would: its close delegate is told once.
TEST_F(PlayGeneralLoopTest, ClosesAMessageAsItsButtonWouldTellingItsDelegate)
{
    test::CallCounter closed;
    loop->showMessage("Thanks for playing", "Quit", closed.delegate());
    const cGamePanel* message = loop->getWindowManager().getTopWindow();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(shownAndClosed(*message));
    EXPECT_EQ(closed.calls, 1);
    EXPECT_FALSE(loop->isBeta());
    EXPECT_EQ(loop->getCurrentLoop(), iGeneralLoop::kGameLoop);
}

} // namespace
