/*
 * Runs a window stack frame by frame and checks which panel is on top, how deep each is drawn,
 * which one takes input, and which events and sounds come out. A top window leaves the stack when
 * its disappear has ended and the manager updates; a covered one that is closed, or a deleted one,
 * leaves it at once. The fixture's panels fade over half a second or, without curves, change at
 * once. Sounds and events pile up in two lists, so tests empty these before the step they look at.
 */
#include "engine/ui/WindowManager.h"

#include "engine/ui/ControlFactory.h"
#include "tests/common/CountingPanel.h"
#include "tests/common/CurveFixture.h"
#include "tests/common/EventNotes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the sound callback is a plain function with no object to write to. It outlives a
// single test, so the fixture's constructor clears it.
std::vector<std::string> g_sounds;
void recordSound(const RBS::String& sound) { g_sounds.push_back(sound.toUtf8()); }

class WindowManager : public test::CurveFixture
{
protected:
    WindowManager()
    {
        g_sounds.clear();
        UI::setPlaySoundCallback(recordSound);
        // Half a second each way.
        resources.addCurveSet("panel.curve", test::curveFile({{"appear", {{"alpha", {{0, 0}, {0.5f, 255}}}}},
                                                              {"disappear", {{"alpha", {{0, 255}, {0.5f, 0}}}}}}));
        // Made first, so that it is updated before the panels in each pass.
        manager = UI::createControl<cWindowManager>(root);
        manager->onFirstWindowOpened.add(notes.delegate("first opened"));
        manager->onWindowsChanged.add(notes.delegate("changed"));
        manager->onAllWindowsClosed.add(notes.delegate("all closed"));
    }

    // A hidden panel at depth 5 that plays "in <name>" and "out <name>", along the curves or at once.
    test::CountingPanel* panel(const std::string& name, bool curves = true)
    {
        std::string keys =
            "visible = 0\ndeep = 5\nappear_sound = in " + name + "\ndisappear_sound = out " + name + "\n";
        if (curves)
            keys += "curve = panel.curve\nappear_folder = appear\ndisappear_folder = disappear\n";
        return loadControl<test::CountingPanel>(keys);
    }
    // The second argument lets the manager set the panel's depth, and the last one lets the panel
    // play its sound as it opens.
    void open(cGamePanel* window, bool hideWhenCovered = false)
    {
        manager->openWindow(window, true, hideWhenCovered, true);
    }
    // Enough frames for a half-second transition.
    void runTransition() { frames(12); }
    std::vector<cGamePanel*> stack() const
    {
        std::vector<cGamePanel*> panels;
        for (const cWindowManager::sWindow& window : manager->getWindows())
            panels.push_back(window.panel);
        return panels;
    }
    // Swapping empties the global list, so a call returns only the sounds since the one before it.
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> sounds;
        sounds.swap(g_sounds);
        return sounds;
    }

    cWindowManager* manager = nullptr;
    test::EventNotes notes;
};

TEST_F(WindowManager, StacksWindowsAtRisingDepthsAndGivesInputToTheTopOnceItHasAppeared)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    open(a);
    runTransition();
    EXPECT_TRUE(a->isEnabledInTree());
    open(b);
    EXPECT_EQ(stack(), (std::vector<cGamePanel*>{a, b}));
    EXPECT_EQ(manager->getTopWindow(), b);
    // Without a loaded section the first window is put at 8500 and the next one 100 higher.
    EXPECT_EQ(a->getEffectiveDepth(), 8500);
    EXPECT_EQ(b->getEffectiveDepth(), 8600);
    EXPECT_FALSE(a->isRelativeDepth()) << "the stack depth is absolute";
    EXPECT_FALSE(a->isEnabledInTree()) << "covered";
    EXPECT_FALSE(b->isEnabledInTree()) << "still appearing";
    runTransition();
    EXPECT_TRUE(b->isEnabledInTree());
    EXPECT_FALSE(a->isEnabledInTree());
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"in a", "in b"}));
}

TEST_F(WindowManager, AWindowOpenedWhileTheOneBelowStillAppearsKeepsTheInput)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b", false);
    open(a);
    open(b);
    EXPECT_TRUE(b->isEnabledInTree()) << "without curves it is ready at once";
    runTransition();
    EXPECT_EQ(a->appeared, 1);
    EXPECT_FALSE(a->isEnabledInTree()) << "the end of its appear does not give the covered window input";
    EXPECT_TRUE(b->isEnabledInTree());
}

TEST_F(WindowManager, AWindowThatDisappearsByItselfIsPoppedAtTheNextUpdate)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    open(a);
    open(b);
    runTransition();
    notes.take();
    b->disappear(false);
    // The loop stops in the very frame in which b finishes. A fixed number of frames could run
    // past the manager's next update, and b would be popped before the check below.
    for (int i = 0; i < 20 && !b->isFinished(); ++i)
        frame();
    ASSERT_TRUE(b->isFinished());
    EXPECT_EQ(manager->getTopWindow(), b) << "it disappeared after the manager's update of that pass";
    frame();
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    EXPECT_EQ(b->getDepth(), 5);
    EXPECT_TRUE(b->isRelativeDepth()) << "its own depth settings are back";
    EXPECT_EQ(notes.take(), std::vector<std::string>{"changed"});
    EXPECT_TRUE(a->isEnabledInTree());
}

TEST_F(WindowManager, TellsTheFirstOpenedTheChangesAndTheLastClosed)
{
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* b = panel("b", false);
    open(a);
    EXPECT_EQ(notes.take(), (std::vector<std::string>{"first opened", "changed"}));
    open(b);
    EXPECT_EQ(notes.take(), std::vector<std::string>{"changed"});
    b->disappear(false);
    frame();
    EXPECT_EQ(notes.take(), std::vector<std::string>{"changed"});
    a->disappear(false);
    frame();
    // The last pop reports "all closed" without a "changed", while opening the first window
    // reported both of its events.
    EXPECT_EQ(notes.take(), std::vector<std::string>{"all closed"});
    EXPECT_EQ(manager->getTopWindow(), nullptr);
}

TEST_F(WindowManager, TwoWindowsThatFinishTogetherArePoppedOnTwoFrames)
{
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* b = panel("b", false);
    open(a);
    open(b);
    a->disappear(false);
    b->disappear(false);
    // Both panels have finished by now, but this update pops only the top one, so a stays on the
    // stack for one more frame.
    frame();
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    frame();
    EXPECT_TRUE(stack().empty());
}

TEST_F(WindowManager, ACoveredWindowThatAsksForItHidesUntilItIsUncovered)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    // With its last argument false, a is silent both when it opens and when it hides under b.
    // Below, disappear(false) makes b go silently too, so "in a" is the only sound left to hear.
    manager->openWindow(a, true, true, false);
    runTransition();
    open(b);
    runTransition();
    EXPECT_FALSE(a->isVisibleInTree());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"in b"}) << "a's record plays no sound";
    b->disappear(false);
    runTransition();
    frame();
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    EXPECT_TRUE(a->isVisibleInTree());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"in a"}) << "uncovered, it appears with its sound";
    runTransition();
    EXPECT_TRUE(a->isEnabledInTree());
}

TEST_F(WindowManager, ACoveredWindowStillAppearingHidesOnceItsAppearEnds)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    manager->openWindow(a, true, true, true);
    open(b);
    EXPECT_TRUE(a->isVisibleInTree()) << "busy, it ignores the disappear";
    // The first run lets a finish appearing and the second lets it fade out, which can start only
    // then.
    runTransition();
    runTransition();
    EXPECT_FALSE(a->isVisibleInTree());
    EXPECT_FALSE(a->isEnabled());
}

TEST_F(WindowManager, ClosingACoveredWindowForgetsItAtOnce)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    open(a);
    open(b);
    runTransition();
    takeSounds();
    notes.take();
    // A covered window does not stay on the stack for its fade: its own depth comes back now, b
    // moves down from 8600 to 8500, and the fade goes on off the stack. No event is sent, as the
    // top window is still the same.
    manager->closeWindow(a);
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{b});
    EXPECT_EQ(a->getDepth(), 5);
    EXPECT_TRUE(a->isRelativeDepth());
    EXPECT_EQ(b->getEffectiveDepth(), 8500) << "re-arranged";
    EXPECT_TRUE(b->isEnabledInTree());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"out a"});
    EXPECT_TRUE(notes.take().empty());
    runTransition();
    EXPECT_FALSE(a->isVisibleInTree());
}

TEST_F(WindowManager, ClosingTheTopWindowWaitsForItsDisappear)
{
    test::CountingPanel* a = panel("a");
    open(a);
    runTransition();
    // Unlike a covered window, the top one keeps its place while it fades. Its own depth of 5
    // comes back only with the pop.
    manager->closeWindow(a);
    EXPECT_EQ(a->getEffectiveDepth(), 8500) << "drawn at its stack depth until popped";
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    runTransition();
    frame();
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(a->getEffectiveDepth(), 5);
}

TEST_F(WindowManager, ClosingTheTopWindowWhileItAppearsLeavesItOpen)
{
    test::CountingPanel* a = panel("a");
    open(a);
    frame();
    // The request is dropped, not kept for later: a is busy appearing, and two transitions later
    // it is still open, so it takes a second request to close it.
    manager->closeWindow(a);
    runTransition();
    runTransition();
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    EXPECT_TRUE(a->isVisibleInTree());
    EXPECT_EQ(a->getEffectiveDepth(), 8500);
    manager->closeWindow(a);
    runTransition();
    frame();
    EXPECT_TRUE(stack().empty()) << "closed again once it has appeared";
}

TEST_F(WindowManager, RequestsAboutPanelsNotOnTheStackOrAnEmptyStackChangeNothing)
{
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* stranger = panel("stranger", false);
    // With nothing to close, no "all closed" is sent.
    manager->closeAllWindows();
    EXPECT_TRUE(notes.take().empty());
    open(a);
    notes.take();
    manager->closeWindow(stranger);
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    EXPECT_EQ(stranger->getDepth(), 5);
    EXPECT_TRUE(notes.take().empty());
}

TEST_F(WindowManager, OpeningAWindowAlreadyOnTheStackAddsNoSecondRecord)
{
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* b = panel("b", false);
    open(a);
    open(b);
    notes.take();
    // a is neither raised above b nor recorded again. A second record would have saved the stack's
    // depth of 8500 as the panel's own, and the 5 expected at the end could be lost.
    open(a);
    EXPECT_EQ(stack(), (std::vector<cGamePanel*>{a, b}));
    EXPECT_TRUE(notes.take().empty());
    b->disappear(false);
    frame();
    a->disappear(false);
    frame();
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(a->getDepth(), 5) << "the first record's settings came back";
}

TEST_F(WindowManager, ClosingACoveredWindowStillAppearingClosesIt)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    open(a);
    open(b);
    // A covered window can be closed while it still appears, which the top window cannot. The two
    // runs leave time for the rest of its appear and for its disappear.
    manager->closeWindow(a);
    runTransition();
    runTransition();
    EXPECT_FALSE(a->isVisibleInTree());
    EXPECT_FALSE(a->isEnabledInTree());
    EXPECT_TRUE(a->isFinished());
    EXPECT_TRUE(b->isEnabledInTree());
}

TEST_F(WindowManager, ClosingAllWindowsClosesThemAllEvenWhileTheyAppear)
{
    test::CountingPanel* a = panel("a");
    test::CountingPanel* b = panel("b");
    open(a);
    runTransition();
    open(b);
    notes.take();
    takeSounds();
    // Both windows leave the stack without waiting for their fades, and one event stands for both.
    // The sounds come from the bottom of the stack upwards, and b goes too, although a single
    // close would be ignored while it appears.
    manager->closeAllWindows();
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(notes.take(), std::vector<std::string>{"all closed"});
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"out a", "out b"}));
    EXPECT_EQ(a->getDepth(), 5);
    EXPECT_TRUE(b->isRelativeDepth());
    runTransition();
    EXPECT_FALSE(a->isVisibleInTree());
    EXPECT_FALSE(b->isVisibleInTree());
    EXPECT_FALSE(b->isEnabledInTree());
}

TEST_F(WindowManager, APanelDeletedOnTheStackLeavesIt)
{
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* b = panel("b", false);
    test::CountingPanel* c = panel("c", false);
    open(a);
    open(b);
    open(c);
    notes.take();
    // The gap closes at once: c moves down from 8700 to 8600 without a frame in between.
    UI::deleteControl(b);
    EXPECT_EQ(stack(), (std::vector<cGamePanel*>{a, c}));
    EXPECT_EQ(c->getEffectiveDepth(), 8600);
    EXPECT_TRUE(notes.take().empty()) << "as a covered window closed";
    UI::deleteControl(c);
    EXPECT_EQ(stack(), std::vector<cGamePanel*>{a});
    EXPECT_EQ(notes.take(), std::vector<std::string>{"changed"}) << "as the top window popped";
    EXPECT_TRUE(a->isEnabledInTree());
    frames(2);
    UI::deleteControl(a);
    EXPECT_EQ(notes.take(), std::vector<std::string>{"all closed"});
    // One more update after the last deletion, in which the manager must not use a pointer to a
    // deleted panel.
    frame();
    EXPECT_EQ(manager->getTopWindow(), nullptr);
}

TEST_F(WindowManager, PanelsOutliveADeletedManager)
{
    test::CountingPanel* a = panel("a", false);
    open(a);
    // There is no expectation to compare: the test passes when a panel from the stack can still be
    // updated and then deleted after its manager is gone.
    UI::deleteControl(manager);
    frame();
    UI::deleteControl(a);
    frame();
}

TEST_F(WindowManager, ReadsItsDepthsFromItsSection)
{
    resources.addIni("window_manager.ini", "[COMMON]\nstart_deep = 100\ndeep_step = 10\n");
    manager->load(*resources.getIni("window_manager.ini"), "COMMON");
    test::CountingPanel* a = panel("a", false);
    test::CountingPanel* b = panel("b", false);
    open(a);
    // As the second window b would get 100 + 10 = 110 if the manager set its depth.
    manager->openWindow(b, false, false, false);
    EXPECT_EQ(a->getEffectiveDepth(), 100);
    EXPECT_EQ(b->getDepth(), 5) << "a window opened without setDepth keeps its own";
}

} // namespace
