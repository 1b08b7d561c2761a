/*
 * Checks the tutorial window's whole cycle: setup, appear, button press or dismissal, disappear
 * and the closing signal. One window is made per fixture and set up again for each showing, so the
 * tests also cover what a new setup replaces. The two signals write into one list of strings,
 * which lets a test compare their order and number at once. Time advances by hand in half-curve
 * steps, as the closing signal comes only when the disappear has ended.
 */
#include "game/interface/TutorialPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window at base position (300, 200), its button 60 below the centre; the text 40 wide beside
// the button, 90 wide without. The window appears and disappears along alpha curves of 0.25 s;
// frames of 0.125 s on the application clock.
class TutorialPanelTest : public test::ButtonFixture
{
protected:
    TutorialPanelTest()
    {
        resources.addCurveSet("window.curve", test::curveFile({{"in", {{"alpha", {{0.0f, 0.0f}, {0.25f, 255.0f}}}}},
                                                               {"out", {{"alpha", {{0.0f, 255.0f}, {0.25f, 0.0f}}}}}}));
        // The two text sections differ only in width, 40 against 90, so the wrap width alone tells
        // which layout was chosen.
        resources.addIni("config/game/interface/panel_tutorial.ini",
                         "[COMMON]\nvisible = 0\ncurve = window.curve\nappear_folder = in\ndisappear_folder = out\n"
                         "appear_sound = open.wav\ndisappear_sound = close.wav\nbounds = -100,-80, 100,-80, "
                         "100,80, -100,80\n"
                         "[BUTTON]\nbutton_type = button\nposition = 0, 60\nsize = 100, 40\n" +
                             faceKeys() +
                             "[TEXT_WITH_BUTTON]\nfont = test\ntext_width = 40\n"
                             "[TEXT_WITHOUT_BUTTON]\nfont = test\ntext_width = 90\n");
        window = UI::createControl<Game::TutorialPanel>(root);
        window->buttonPressed.add(new MethodDelegate0<TutorialPanelTest, void>(this, &TutorialPanelTest::notePressed));
    }
    // The delegates point at this fixture, so the controls are deleted while its members still
    // exist.
    ~TutorialPanelTest() override { deleteControls(); }

    void step()
    {
        // 100 ms at speed 1.25 gives 0.125 s, so two steps complete a curve.
        clock.setAppSpeed(1.25f);
        frame(100);
    }
    // Set up with a delegate that notes "closed", brought on screen to the end of its appear.
    void open(bool withButton)
    {
        // Every call passes a new delegate, and setup must come before appear so that position,
        // text and layout are in place.
        window->setup(Vector2(300.0f, 200.0f), RBS::String::fromUtf8("Hello"), withButton, closedNote());
        window->appear(true);
        step();
        step();
        // A failure here returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(window->isReady());
    }
    // The window's state is read during the signal itself, so the string records whether the press
    // came before the disappear began.
    void notePressed() { events.push_back(window->canDisappear() ? "pressed while shown" : "pressed while leaving"); }
    void noteClosed() { events.push_back("closed"); }
    iDelegate0<void>* closedNote()
    {
        return new MethodDelegate0<TutorialPanelTest, void>(this, &TutorialPanelTest::noteClosed);
    }
    // With the window at (300, 200) and the button 60 below, the click lands at (300, 260),
    // whether or not the button is shown.
    void clickButton() { clickAt(window->getButton()->getWorldPosition()); }

    Game::TutorialPanel* window = nullptr;
    std::vector<std::string> events;
};

TEST_F(TutorialPanelTest, TheButtonSignalComesBeforeTheDisappearAndClosedOnceAfterIt)
{
    open(true);
    EXPECT_EQ(window->getPosition(), Vector2(300.0f, 200.0f));
    clickButton();
    // Only the press is noted so far; "closed" has to wait for the end of the disappear.
    EXPECT_EQ(events, std::vector<std::string>{"pressed while shown"});
    EXPECT_TRUE(window->isVisible()) << "disappearing";
    step();
    step();
    step();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"pressed while shown", "closed"}));
    EXPECT_EQ(namedSounds(), (std::vector<std::string>{"open.wav", "close.wav"}));

    // The next setup's delegate alone hears the next close.
    events.clear();
    // A single "closed" at the end shows that the second setup replaced the first delegate: had
    // both stayed, the list would hold two.
    open(true);
    window->finishAnimation();
    window->disappear(true);
    step();
    step();
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(TutorialPanelTest, TheButtonsPresenceChoosesTheTextLayout)
{
    // The third case returns to the first layout, which shows that the same window can switch in
    // both directions.
    const struct
    {
        bool withButton;
        float wrapWidth;
    } cases[] = {{true, 40.0f}, {false, 90.0f}, {true, 40.0f}};
    for (const auto& c : cases)
    {
        open(c.withButton);
        EXPECT_EQ(window->getButton()->isVisibleInTree(), c.withButton);
        EXPECT_EQ(window->getText()->getWrapWidth(), c.wrapWidth);
        EXPECT_EQ(window->getText()->getText().toUtf8(), "Hello");
        window->finishAnimation();
        window->disappear(false);
        step();
        step();
    }
    // One entry for each of the three passes, and no press among them, since the windows were
    // closed by direct calls.
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "closed", "closed"}));
}

TEST_F(TutorialPanelTest, WithoutButtonAClickThereDoesNothing)
{
    open(false);
    // Three steps are 0.375 s, longer than the 0.25 s disappear, so a click that had closed the
    // window would be noticed below.
    clickButton();
    step();
    step();
    step();
    EXPECT_TRUE(window->isReady());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(events.empty());
}

TEST_F(TutorialPanelTest, DismissTakesTheWindowDownWithoutCallingItsOwner)
{
    open(true);
    // Drops what the opening played, so the later check for silence covers the dismissal alone.
    played().clear();
    window->dismiss();
    // The delegate is already gone when dismiss() returns, before the disappear has finished, so
    // its end has nobody to call.
    EXPECT_TRUE(window->closed.isEmpty());
    EXPECT_FALSE(window->isReady()) << "disappearing";
    step();
    step();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(namedSounds().empty());

    // Also in the middle of its appear: the appear ends, the disappear runs.
    window->setup(Vector2(), RBS::String(), true, closedNote());
    window->appear(false);
    step();
    // The setup above put a delegate back, so the empty list below tests this dismissal too. One
    // step leaves the appear half done, and alpha of 1.0 straight after the call shows that it was
    // completed before the two steps of disappear.
    window->dismiss();
    EXPECT_EQ(window->getAlpha(), 1.0f);
    step();
    step();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(events.empty());
}

} // namespace
