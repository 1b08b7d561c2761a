/*
 * Takes a panel through its hidden, appearing, shown, disappearing and closed states and checks
 * its flags, sounds, hooks and pose at each. A test loads the panel from ini keys, asks it to
 * appear or disappear, then runs frames while a controller moves it along curves. The boolean
 * passed to these requests decides whether the sound named in the ini is played. Transitions last
 * half a second, or no time when the panel has no curves.
 */
#include "engine/ui/GamePanel.h"

#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "tests/common/CountingPanel.h"
#include "tests/common/CurveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sound callback is a free function with no object behind it, so its log is a global. The
// fixture's constructor clears it, which keeps one test's sounds out of the next.
std::vector<std::string> g_sounds;
void recordSound(const RBS::String& sound) { g_sounds.push_back(sound.toUtf8()); }

// The bounds are a 10 x 10 square measured from the panel's position, so at rest they cover (100,
// 50) to (110, 60) on the screen.
const char* const kPanelKeys = "visible = 0\nposition = 100, 50\ncurve = panel.curve\nappear_folder = appear\n"
                               "disappear_folder = disappear\nappear_sound = whoosh\ndisappear_sound = swish\n"
                               "bounds = 0,0, 10,0, 10,10, 0,10\n";

class GamePanel : public test::CurveFixture
{
protected:
    GamePanel()
    {
        g_sounds.clear();
        UI::setPlaySoundCallback(recordSound);
        // Half a second each: the appear rises from 100 below with alpha and scale growing; the
        // disappear sinks by 100 and fades.
        resources.addCurveSet(
            "panel.curve",
            test::curveFile({{"appear",
                              {{"pos_y", {{0, 100}, {0.5f, 0}}},
                               {"alpha", {{0, 0}, {0.5f, 255}}},
                               {"scale", {{0, 50}, {0.5f, 100}}}}},
                             {"disappear", {{"pos_y", {{0, 0}, {0.5f, 100}}}, {"alpha", {{0, 255}, {0.5f, 0}}}}}}));
    }

    test::CountingPanel* loadPanel(const std::string& keys = kPanelKeys)
    {
        return loadControl<test::CountingPanel>(keys);
    }
    // Enough frames for a half-second transition.
    void runTransition() { frames(12); }
};

// The five flags are compared as one value, so a single expectation checks a whole state and a
// flag that changes by mistake cannot go unnoticed.
struct sPanelState
{
    bool visible, active, enabled, ready, finished;
    bool operator==(const sPanelState&) const = default;
};
// GoogleTest uses this operator to print both states by name when a comparison fails.
std::ostream& operator<<(std::ostream& out, const sPanelState& s)
{
    return out << "visible " << s.visible << " active " << s.active << " enabled " << s.enabled << " ready " << s.ready
               << " finished " << s.finished;
}
sPanelState stateOf(const cGamePanel& panel)
{
    return {panel.isVisibleInTree(), panel.isActiveInTree(), panel.isEnabledInTree(), panel.isReady(),
            panel.isFinished()};
}

TEST_F(GamePanel, MovesThroughItsStates)
{
    test::CountingPanel* panel = loadPanel();
    // Both transitions share one set of flags: the panel is visible but disabled and not ready. A
    // closed panel differs from a freshly loaded one by being inactive, disabled and finished,
    // though both are hidden and ready.
    const sPanelState hidden{false, true, true, true, false};
    const sPanelState moving{true, true, false, false, false};
    const sPanelState shown{true, true, true, true, false};
    const sPanelState closed{false, false, false, true, true};
    EXPECT_EQ(stateOf(*panel), hidden) << "hidden: active and enabled as loaded";
    panel->appear(true);
    EXPECT_EQ(stateOf(*panel), moving) << "appearing";
    runTransition();
    EXPECT_EQ(stateOf(*panel), shown) << "shown";
    EXPECT_EQ(panel->appeared, 1);
    EXPECT_TRUE(panel->enabledWhenAppeared);
    panel->disappear(true);
    EXPECT_EQ(stateOf(*panel), moving) << "disappearing";
    runTransition();
    EXPECT_EQ(stateOf(*panel), closed) << "closed";
    EXPECT_EQ(panel->disappeared, 1);
    EXPECT_FALSE(panel->readyWhenDisappeared) << "ready only after the hook";
    panel->appear(false);
    EXPECT_EQ(stateOf(*panel), moving) << "a closed panel appears again, no longer finished";
    // Two sounds after three requests: the last appear was passed false and stays silent.
    EXPECT_EQ(g_sounds, (std::vector<std::string>{"whoosh", "swish"}));
}

TEST_F(GamePanel, IgnoresRequestsOutOfTurn)
{
    // These keys leave out visible = 0, so the panel is visible from the start and has nothing to
    // appear from. No controller may be made for it.
    test::CountingPanel* visible = loadPanel("curve = panel.curve\nappear_folder = appear\nappear_sound = whoosh\n");
    visible->appear(true);
    EXPECT_TRUE(g_sounds.empty()) << "a visible panel ignores appear, sound included";
    EXPECT_EQ(visible->getController(), nullptr);

    test::CountingPanel* panel = loadPanel();
    panel->disappear(true);
    EXPECT_TRUE(g_sounds.empty()) << "a hidden panel ignores disappear";
    panel->appear(false);
    runTransition();
    panel->disappear(false);
    // Two frames are 0.1 s of the half second, so the disappear is still running when the appear
    // is asked for.
    frames(2);
    panel->appear(true);
    EXPECT_TRUE(g_sounds.empty()) << "appear during a disappear is ignored";
    // Still not ready, and hidden after the frames that follow: the disappear ran to its end as if
    // nothing had been asked.
    EXPECT_FALSE(panel->isReady());
    runTransition();
    EXPECT_FALSE(panel->isVisibleInTree());
    panel->appear(true);
    EXPECT_EQ(g_sounds, std::vector<std::string>{"whoosh"}) << "after the disappear it works";
}

TEST_F(GamePanel, WithoutCurvesBothTransitionsCompleteBeforeTheyReturn)
{
    // A folder is named but no curve file, so there is nothing to play. No frame runs in this
    // test, which shows that the hooks and the final flags come from inside the two calls.
    test::CountingPanel* panel = loadPanel("visible = 0\nappear_folder = appear\nappear_sound = whoosh\n");
    panel->appear(true);
    EXPECT_EQ(panel->appeared, 1);
    EXPECT_TRUE(panel->isReady());
    EXPECT_TRUE(panel->isEnabledInTree());
    EXPECT_EQ(g_sounds, std::vector<std::string>{"whoosh"});
    panel->disappear(true);
    EXPECT_EQ(panel->disappeared, 1);
    EXPECT_FALSE(panel->isVisibleInTree());
    EXPECT_TRUE(panel->isFinished());
    EXPECT_EQ(g_sounds.size(), 1u) << "no disappear sound named";
}

TEST_F(GamePanel, AppearsAlongTheCurvesFromItsRestPose)
{
    test::CountingPanel* panel = loadPanel(std::string(kPanelKeys) + "scale = 2, 2\nalpha = 0.5\n");
    EXPECT_EQ(panel->getRest().alpha, 0.5f) << "the rest alpha is read as 0..1";
    // Moves the hidden panel away without changing its rest pose. The appear must start from the
    // rest position and ignore this one.
    panel->setPosition(Vector2(900, 900));
    panel->appear(false);
    frame();
    // One frame of 0.05 s is a tenth of the curve. The offset has gone from 100 to 90 and the
    // scale from 50 to 55 percent, which is multiplied by the rest scale of 2.
    EXPECT_NEAR(panel->getPosition().y, 50 + 90, 0.01f) << "relative to the rest position";
    EXPECT_NEAR(panel->getScale().x, 2 * 0.55f, 1e-4f);
    runTransition();
    EXPECT_EQ(panel->getPosition(), Vector2(100, 50));
    EXPECT_EQ(panel->getScale(), Vector2(2, 2));
    // The curve ends at 255, which stands for the full rest alpha, so the panel stops at 0.5 and
    // not at 1.
    EXPECT_FLOAT_EQ(panel->getAlpha(), 0.5f);
    EXPECT_TRUE(panel->getChildren().empty()) << "the controller is gone";
}

TEST_F(GamePanel, DisappearsFromWhereItIsNow)
{
    test::CountingPanel* panel = loadPanel();
    panel->appear(false);
    runTransition();
    // Unlike the appear, the disappear takes the current position as its base, so x stays 130
    // instead of returning to 100. Five frames are half of the curve: y is 50 + 50 = 100.
    panel->setPosition(Vector2(130, 50));
    panel->disappear(false);
    frames(5);
    EXPECT_NEAR(panel->getPosition().x, 130, 0.01f);
    EXPECT_NEAR(panel->getPosition().y, 100, 0.01f);
}

TEST_F(GamePanel, ItsChildrenTakeNoInputDuringTheAppear)
{
    test::CountingPanel* panel = loadPanel();
    test::JournalControl* button = makeLive(panel, "button");
    panel->appear(false);
    // Checked before any frame: the appear call itself disables the children, so there is no
    // moment in which a click could reach the button.
    EXPECT_FALSE(button->isEnabledInTree());
    frames(3);
    EXPECT_FALSE(button->isEnabledInTree());
    runTransition();
    EXPECT_TRUE(button->isEnabledInTree());
}

TEST_F(GamePanel, FinishAnimationCompletesTheRunningTransitionAtOnce)
{
    test::CountingPanel* panel = loadPanel();
    panel->finishAnimation();
    EXPECT_EQ(panel->appeared + panel->disappeared, 0) << "nothing runs";
    panel->appear(false);
    frame();
    // The curves are a tenth of the way here. The call puts the panel in its end pose, runs the
    // hook and lets the controller go, while the controller's place among the children is empty
    // after the next frame.
    panel->finishAnimation();
    EXPECT_EQ(panel->appeared, 1);
    EXPECT_TRUE(panel->isReady());
    EXPECT_EQ(panel->getController(), nullptr);
    EXPECT_EQ(panel->getPosition(), Vector2(100, 50));
    EXPECT_FLOAT_EQ(panel->getAlpha(), 1.0f);
    frame();
    EXPECT_TRUE(panel->getChildren().empty());
    // The frame after the forced end must not complete the same transition a second time.
    EXPECT_EQ(panel->appeared, 1);
}

TEST_F(GamePanel, ContainsPointsOfItsBoundsWhileVisible)
{
    test::CountingPanel* panel = loadPanel();
    EXPECT_FALSE(panel->containsPoint(Vector2(105, 55))) << "hidden";
    panel->appear(false);
    panel->finishAnimation();
    EXPECT_TRUE(panel->containsPoint(Vector2(105, 55)));
    // x = 95 is 5 to the left of the square. In the next check x = 125 would be inside if the
    // scale of 3 stretched the square to 130.
    EXPECT_FALSE(panel->containsPoint(Vector2(95, 55)));
    panel->setScale(Vector2(3, 3));
    EXPECT_FALSE(panel->containsPoint(Vector2(125, 55))) << "scale is not applied to the bounds";
}

TEST_F(GamePanel, TheNextAppearStartsFromThePlaceOfTheNewDisplayMode)
{
    // The panel is loaded in the smaller mode, where its right-aligned place is 1280 - 200 = 1080.
    // After the change and the device's restore it is 1920 - 200 = 1720, and the next appear must
    // use that.
    graphics.setGameSize(1280, 800);
    test::CountingPanel* panel =
        loadPanel("visible = 0\nalign_hor = RIGHT\nposition = -200, 50\ncurve = panel.curve\nappear_folder = appear\n");
    graphics.setGameSize(1920, 1080);
    graphics.restoreDevice();
    EXPECT_EQ(panel->getRest().position.x, 1720);
    panel->appear(false);
    frame();
    EXPECT_EQ(panel->getPosition().x, 1720);
}

} // namespace
