/*
 * Checks the tutorial's panels by simulated frames and clicks. A Tutorial is made from ini text,
 * the skip and restart panels are built after it, and a click on a panel's button asks a question
 * that the test answers through the fake general loop. A confirmed skip ends the tutorial and the
 * hints, and the restart panel then comes through the level loop. The order of making and deleting
 * matters, because a tutorial may have begun before the skip panel exists and may go before or
 * after it. Other tests cover the step window, the start message and builds that fail for want of
 * curves.
 */
#include "engine/files/Ini.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/RestartTutorialPanel.h"
#include "game/interface/SkipTutorialPanel.h"
#include "game/interface/StartTutorialPanel.h"
#include "game/interface/Tutorial.h"
#include "game/interface/TutorialFile.h"
#include "game/interface/TutorialPanel.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakeGeneralLoop.h"
#include "tests/common/FakeLevel.h"
#include "tests/common/FakeLevelLoop.h"
#include "tests/common/FakeTutorialHints.h"
#include "tests/common/FakeUserData.h"
#include "tests/common/MessageOf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::Tutorial;

// The level loop, bringing the real restart panel as the level loop does.
class RestartPanelLoop : public test::FakeLevelLoop
{
public:
    void showRestartTutorialPanel() override
    {
        // Counted before the check, so a call is noted even when there is no panel to bring.
        ++restartPanelsShown;
        if (restartPanel)
            restartPanel->appear(false);
    }

    // Not owned, and not cleared when the controls are deleted; makePanels sets it anew.
    cGamePanel* restartPanel = nullptr;
    int restartPanelsShown = 0;
};

// The start, skip and restart panels of level 1 over fakes of the level (its control the root), its
// loop, the general loop, the hints and the files; the skip panel's tutorial is the real one. Panels
// appear and disappear along alpha curves of 0.25 s unless a test takes the curves away; frames of
// 0.125 s on the application clock.
class TutorialPanelsTest : public test::ButtonFixture
{
protected:
    TutorialPanelsTest()
    {
        level.control = root;
        strings.strings["skip_sure"] = "Skip it?";
        strings.strings["restart_sure"] = "Again?";
        strings.strings["hello"] = "Hello, %1%!";
        // Loaded before any panel is built, because a panel whose file names a missing curve set
        // fails at its build. Two frames of 0.125 s run either curve to its end at 0.25 s.
        resources.addCurveSet("panel.curve", test::curveFile({{"in", {{"alpha", {{0.0f, 0.0f}, {0.25f, 255.0f}}}}},
                                                              {"out", {{"alpha", {{0.0f, 255.0f}, {0.25f, 0.0f}}}}}}));
        // The step window names no curve, so its disappear call ends the running step before it
        // returns and no frame is needed in between.
        resources.addIni("config/game/interface/panel_tutorial.ini",
                         "[COMMON]\nvisible = 0\n[BUTTON]\nbutton_type = button\nsize = 100, 40\n" + faceKeys() +
                             "[TEXT_WITH_BUTTON]\nfont = test\n[TEXT_WITHOUT_BUTTON]\nfont = test\n");
        putPanelIni("config/game/interface/panel_skip_tutorial.ini", "BUTTON_SKIP_TUTORIAL", "skip_sure", true);
        putPanelIni("config/game/interface/panel_restart_tutorial.ini", "BUTTON_RESTART_TUTORIAL", "restart_sure",
                    true);
    }
    ~TutorialPanelsTest() override
    {
        // The panels go while the tutorial still exists, so the finish fired by its destructor
        // reaches none of them. Tests that have already deleted either come through here again
        // with nothing left to delete.
        deleteControls();
        tutorial.reset();
    }

    // Writes the file of a panel with one button. Adding a name again replaces its text, which the
    // skip test uses to take the curves away for its second pass.
    void putPanelIni(const std::string& name, const std::string& buttonSection, const std::string& confirm, bool curves)
    {
        const std::string curveKeys = curves ? "curve = panel.curve\nappear_folder = in\ndisappear_folder = out\n" : "";
        // The confirm key names an entry of the strings, so "skip_sure" makes the question read
        // "Skip it?".
        resources.addIni(name, "[PANEL]\nvisible = 0\nposition = 500, 60\n" + curveKeys + "[" + buttonSection +
                                   "]\nbutton_type = button\nsize = 100, 40\nconfirm = " + confirm + "\n" + faceKeys());
    }
    void step()
    {
        // A frame of 100 ms at speed 1.25 gives the 0.125 s of application time that the tests
        // count in.
        clock.setAppSpeed(1.25f);
        frame(100);
    }
    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            step();
    }
    // The tutorial of level 1 with that file, made before the panels as the level loop makes it.
    void startTutorial(const std::string& text)
    {
        // The text must stand under this name both as a file and as an ini resource before the
        // tutorial is made, since its constructor already begins the first step.
        files.setFile("levels/01/tutorial.ini", text);
        resources.addIni("levels/01/tutorial.ini", text);
        tutorial = std::make_unique<Tutorial>();
    }
    // The skip and restart panels as the level loop makes them.
    void makePanels()
    {
        // Both panels start hidden by their files. The skip panel shows itself during its creation
        // if the tutorial has already started.
        skip = UI::createControl<Game::SkipTutorialPanel>(root);
        restart = UI::createControl<Game::RestartTutorialPanel>(root);
        loop.restartPanel = restart;
    }
    // Uses the world position because the button lies inside a panel that is itself placed at 500,
    // 60.
    void clickButton(const UI::iButton& button) { clickAt(button.getWorldPosition()); }
    // Answers the last question asked.
    void answer(bool yes)
    {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_FALSE(general.confirms.empty());
        const auto& dialog = general.confirms.back();
        const auto& chosen = yes ? dialog.onYes : dialog.onNo;
        // A question may come without a delegate for one of its answers, and that answer then does
        // nothing.
        if (chosen)
            chosen->invoke();
    }

    test::FakeUserData user{0, 1};
    test::FakeFileManager files;
    test::FakeLevel level;
    RestartPanelLoop loop;
    test::FakeGeneralLoop general;
    test::FakeTutorialHints hints;
    std::unique_ptr<Tutorial> tutorial;
    Game::SkipTutorialPanel* skip = nullptr;
    Game::RestartTutorialPanel* restart = nullptr;
};

// Gives createControl the plain function shape that the table of builds in the last test holds.
// The result is dropped because the build is expected to fail there.
template <class Panel>
void makePanel(UI::cControl* parent)
{
    UI::createControl<Panel>(parent);
}

// The same shape for the start panel, which must also be told its file.
void makeStartMessage(UI::cControl* parent)
{
    UI::createControl<Game::StartTutorialPanel>(parent, RBS::String("levels/01/start_message.ini"));
}

// Two steps with buttons, the first begun in the tutorial's constructor.
const char* const kTwoSteps = "[STEP_1]\nwindow_text = hello\nnext_steps = 2\n[STEP_2]\n";

TEST_F(TutorialPanelsTest, SkipPanelComesWithAStepBegunBeforeItWasMadeAndGoesWhenTheTutorialEnds)
{
    startTutorial(kTwoSteps);
    ASSERT_TRUE(tutorial->hasStarted());
    makePanels();
    EXPECT_TRUE(skip->isVisible()) << "the tutorial's started fired before the panel existed";
    steps(2);
    EXPECT_TRUE(skip->isReady());

    // The last step ends: the skip panel goes, the restart panel stays hidden.
    tutorial->getWindow()->disappear(false);
    // Closing the first window only ends its step; the second one begins in the tutorial's next
    // update.
    tutorial->update(0.125f);
    tutorial->getWindow()->disappear(false);
    ASSERT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
    steps(2);
    EXPECT_FALSE(skip->isVisible());
    EXPECT_FALSE(restart->isVisible());
    // A tutorial played to its end offers no restart; only a skipped one does.
    EXPECT_EQ(loop.restartPanelsShown, 0);
    EXPECT_EQ(hints.skipped, 0);
}

TEST_F(TutorialPanelsTest, SkipConfirmedEndsTutorialAndHintsThenTheRestartPanelComes)
{
    // With and without a disappear curve: without one the panel goes inside the skip itself.
    for (const bool curves : {true, false})
    {
        // Only the skip panel loses its curves in the second pass. The restart panel keeps fading
        // in, so the waits below serve both passes.
        putPanelIni("config/game/interface/panel_skip_tutorial.ini", "BUTTON_SKIP_TUTORIAL", "skip_sure", curves);
        startTutorial(kTwoSteps);
        makePanels();
        steps(2);
        clickButton(*skip->getButton());
        ASSERT_EQ(general.confirms.size(), 1u);
        EXPECT_EQ(general.confirms.back().text, "Skip it?");
        answer(true);
        EXPECT_EQ(hints.skipped, 1);
        // With curves the skip panel needs two of these frames to fade out before the restart
        // panel can come.
        steps(3);
        EXPECT_EQ(tutorial->getState(), Tutorial::STATE_FINISHED);
        EXPECT_FALSE(skip->isVisible()) << curves;
        EXPECT_TRUE(restart->isVisible()) << curves;
        EXPECT_EQ(loop.restartPanelsShown, 1);

        // The restart panel asks, and yes restarts the level; it stays meanwhile.
        steps(2);
        clickButton(*restart->getButton());
        // The questions pile up within a pass: the skip's is the first, the restart's the second.
        ASSERT_EQ(general.confirms.size(), 2u);
        EXPECT_EQ(general.confirms.back().text, "Again?");
        EXPECT_TRUE(loop.exits.empty());
        answer(true);
        EXPECT_EQ(loop.exits, std::vector<std::string>{"restart"});
        steps(3);
        EXPECT_TRUE(restart->isVisible());

        // The next pass compares exact counts again, so the panels, the tutorial and what the
        // fakes recorded are cleared.
        deleteControls();
        tutorial.reset();
        general.confirms.clear();
        loop.exits.clear();
        loop.restartPanelsShown = 0;
        hints.skipped = 0;
    }
}

TEST_F(TutorialPanelsTest, DecliningTheSkipChangesNothing)
{
    startTutorial(kTwoSteps);
    makePanels();
    steps(2);
    clickButton(*skip->getButton());
    answer(false);
    steps(3);
    EXPECT_EQ(tutorial->getState(), Tutorial::STATE_RUNNING);
    // Steps are counted from 0, so this is still STEP_1.
    EXPECT_EQ(tutorial->getCurrentStep(), 0);
    EXPECT_TRUE(skip->isVisible());
    EXPECT_FALSE(restart->isVisible());
    EXPECT_EQ(hints.skipped, 0);
}

TEST_F(TutorialPanelsTest, WithoutTutorialStepsNeitherPanelShowsAndTheTutorialCanGoFirst)
{
    // The file has a STEP_2 but no STEP_1 to begin with, so the tutorial never starts.
    startTutorial("[STEP_2]\nwindow_text = hello\n");
    makePanels();
    steps(3);
    EXPECT_FALSE(skip->isVisible());
    EXPECT_FALSE(restart->isVisible());
    // The tutorial dies before the panels: the skip panel's deinit finds none to let go of.
    tutorial.reset();
    deleteControls();
}

TEST_F(TutorialPanelsTest, APanelGoneBeforeTheTutorialIsNotCalledByItsLastFinish)
{
    startTutorial(kTwoSteps);
    makePanels();
    deleteControls();
    UI::flushDeletedControls();
    // The running step finishes in the destructor and the tutorial fires finished to nobody.
    tutorial.reset();
    EXPECT_EQ(loop.restartPanelsShown, 0);
}

TEST_F(TutorialPanelsTest, ThePlayersNameShowsAsWrittenInTheStepWindow)
{
    // Tags, a line break and a placeholder in the name stay characters; the text is formatted once.
    auto* window = UI::createControl<Game::TutorialPanel>(root);
    window->setup(Vector2(), Game::formatTutorialText("hello", RBS::String::fromUtf8("<color 255,0,0>Eve/n%2%")), true,
                  nullptr);
    window->appear(false);
    UI::cText& text = *window->getText();
    text.getTextSize();
    // A "/n" that took effect would have made two lines.
    EXPECT_EQ(text.getLines().size(), 1u);
    std::string shown;
    for (const UI::cText::sToken& token : text.getTokens())
    {
        EXPECT_EQ(token.kind, UI::cText::TOKEN_CHARACTER);
        EXPECT_EQ(token.color, Color()) << "white: no tag took effect";
        // The narrowing loses nothing, as the expected text is plain ASCII.
        shown += char(token.code);
    }
    EXPECT_EQ(shown, "Hello, <color 255,0,0>Eve/n%2%!");
}

TEST_F(TutorialPanelsTest, StartMessageIsLaidOutByItsFileAndClosedByOk)
{
    const char* const file = "levels/01/start_message.ini";
    strings.strings["welcome"] = "Welcome";
    resources.addIni(file, "[COMMON]\nvisible = 0\ncurve = panel.curve\nappear_folder = in\ndisappear_folder = out\n"
                           "disappear_sound = close.wav\n"
                           "[TITLE]\ncontrol = text\nfont = test\nstring = welcome\nposition = 0, -50\n"
                           "[BUTTON_OK]\ncontrol = button\nsize = 100, 40\nposition = 0, 60\n" +
                               faceKeys());
    auto* panel = UI::createControl<Game::StartTutorialPanel>(root, RBS::String(file));
    EXPECT_FALSE(panel->isVisible());
    panel->appear(false);
    steps(2);
    const UI::cText* title = nullptr;
    const UI::iButton* ok = nullptr;
    for (const UI::cControl* child : panel->getChildren())
    {
        // Keeps the first child of the type and passes over later ones.
        title = title ? title : dynamic_cast<const UI::cText*>(child);
        ok = ok ? ok : dynamic_cast<const UI::iButton*>(child);
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getText().toUtf8(), "Welcome");
    ASSERT_NE(ok, nullptr);
    clickButton(*ok);
    // The fade out has begun but not ended: the panel is no longer ready and counts as finished
    // only after the two frames below.
    EXPECT_FALSE(panel->isReady()) << "disappearing";
    steps(2);
    EXPECT_TRUE(panel->isFinished());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(namedSounds(), std::vector<std::string>{"close.wav"});
}

TEST_F(TutorialPanelsTest, APanelWhoseTransitionCurvesAreNotLoadedFailsAtItsBuildNamingTheSet)
{
    // Written without a curve, like the window's file, so that the loop below can put the missing
    // set into each file in the same way.
    resources.addIni("levels/01/start_message.ini", "[COMMON]\n[BUTTON_OK]\ncontrol = button\n" + faceKeys());
    const struct
    {
        const char* file;
        const char* section;
        void (*build)(UI::cControl* parent);
    } cases[] = {
        {"config/game/interface/panel_skip_tutorial.ini", "PANEL", makePanel<Game::SkipTutorialPanel>},
        {"config/game/interface/panel_restart_tutorial.ini", "PANEL", makePanel<Game::RestartTutorialPanel>},
        {"config/game/interface/panel_tutorial.ini", "COMMON", makePanel<Game::TutorialPanel>},
        {"levels/01/start_message.ini", "COMMON", makeStartMessage},
    };
    for (const auto& c : cases)
    {
        // The loaded ini itself is changed, so the panel built next reads the new values.
        auto& ini = dynamic_cast<cIni&>(*resources.getIni(c.file));
        ini.setValue(c.section, "curve", "missing.curve");
        ini.setValue(c.section, "appear_folder", "in");
        EXPECT_EQ(test::messageOf([&] { c.build(root); }), "The resource 'missing.curve' is not loaded.") << c.file;
        // Clears what a failed build may have left under the root before the next case.
        deleteControls();
    }
}

} // namespace
