/*
 * Drives the debug overlay with keys, mouse button and a manual clock, then reads its text, its
 * background and what is drawn. A test writes the settings, makes the overlay and shows it by key
 * or toggle; frame() then runs the input and the overlay's refresh, and only after that refresh
 * does the text hold the new values. Printed lines reach the overlay through free functions, so
 * one instance at a time serves the whole program.
 */
#include "engine/base/ManualTime.h"
#include "engine/platform/DebugText.h"
#include "tests/common/InputDriver.h"
#include "tests/common/TextFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace test;

namespace {

// The overlay on the test font (line height 20, a glyph advancing 10 units), the recording
// renderer, a manual clock and the real input.
class DebugTextTest : public TextFixture
{
protected:
    DebugTextTest()
    {
        resources.addTexture("back.png", 1.0f, 1.0f);
        resources.addIni("config/common/debug_text.ini",
                         "[BACK]\npicture = back.png\n[TEXT]\nfont = test\nposition = 5, 5\n");
        settings->set("Debug", "enable_debug_features", "1");
        // The fractions show that the cursor position is cut to whole numbers: 100.7 appears as
        // 100.
        input.moveMouse(Vector2(100.7f, 50.2f));
        input.frame();
    }
    ~DebugTextTest() override
    {
        // The overlay goes first, then the flush frees the controls it gave up, while the base
        // fixture with the control tree still exists.
        overlay.reset();
        UI::flushDeletedControls();
    }

    void makeOverlay() { overlay = std::make_unique<Debug::DebugText>(); }
    // A frame of the input (its key listeners), then the overlay's refresh as the platform runs it.
    void frame()
    {
        // The input comes first so that a key's effect shows in the same frame's refresh. The
        // callback updates the overlay's controls, which the tree's own update does not reach.
        input.frame();
        overlay->update([](UI::cControl* control) { control->update(); });
    }
    // F1 with the modifier held.
    void pressF1With(os::eScanCode modifier)
    {
        // The modifier and F1 are down together in one input frame. The releases are taken by the
        // frame() at the end, which also refreshes the overlay.
        input.pressKey(modifier);
        input.pressKey(os::eScanCode::F1);
        input.frame();
        input.releaseKey(os::eScanCode::F1);
        input.releaseKey(modifier);
        frame();
    }
    std::string shownText() const { return overlay->getText()->getText().toUtf8(); }
    bool backgroundShown() const { return overlay->getBackground()->isVisibleInTree(); }
    // Sixty frames in a little over a second: the clock counts 60 frames a second.
    void runSixtyFrames()
    {
        for (int i = 0; i < 59; ++i)
            clock.step(16);
        // 59 steps of 16 ms make 944 ms; this sixtieth step brings the total to 1001 ms, just past
        // the full second after which the count becomes 60.
        clock.step(57);
    }

    cManualTime clock{1000};
    InputDriver input;
    std::unique_ptr<Debug::DebugText> overlay;
};

TEST_F(DebugTextTest, WithoutDebugFeaturesNoKeyShowsIt)
{
    settings->set("Debug", "enable_debug_features", "0");
    // Gives the overlay something to show, so that an empty screen proves the keys were ignored
    // and not that the text was empty.
    settings->set("Debug", "show_fps", "1");
    makeOverlay();
    pressF1With(os::eScanCode::LeftAlt);
    input.pressButton(2);
    frame();
    EXPECT_FALSE(overlay->isShown());
    EXPECT_FALSE(overlay->getText()->isVisibleInTree());
    EXPECT_TRUE(drawSprites().empty());
}

TEST_F(DebugTextTest, AltF1AndTheMiddleButtonShowAndHideIt)
{
    settings->set("Debug", "show_fps", "1");
    makeOverlay();
    runSixtyFrames();
    pressF1With(os::eScanCode::LeftAlt);
    ASSERT_TRUE(overlay->isShown());
    // One line: the line breaks after it are trimmed.
    EXPECT_EQ(shownText(), "FPS: 60");
    EXPECT_TRUE(backgroundShown());
    EXPECT_FALSE(drawSprites().empty());

    pressF1With(os::eScanCode::LeftAlt);
    EXPECT_FALSE(overlay->isShown());
    EXPECT_TRUE(drawSprites().empty());

    input.pressButton(2);
    frame();
    EXPECT_TRUE(overlay->isShown());
    // The button has to come up before it can count as pressed again; a held button would give no
    // second toggle.
    input.releaseButton(2);
    input.pressButton(2);
    frame();
    EXPECT_FALSE(overlay->isShown());
    // Ctrl and Shift do nothing while it is hidden.
    pressF1With(os::eScanCode::LeftControl);
    pressF1With(os::eScanCode::LeftShift);
    EXPECT_EQ(overlay->getBackgroundMode(), Debug::DebugText::kTranslucent);
    EXPECT_FALSE(overlay->isShown());
}

TEST_F(DebugTextTest, ShowsWhatTheSettingsAskFor)
{
    struct sCase
    {
        const char* what;
        bool fps, cursor, triangles;
        std::string text;
    };
    const sCase cases[] = {
        {"cursor", false, true, false, "X: 100\nY: 50"},
        {"triangles", false, false, true, "Triangles: 12\nChunks: 3"},
        {"all", true, true, true, "FPS: 60\nX: 100\nY: 50\nTriangles: 12\nChunks: 3"},
        {"nothing", false, false, false, ""},
    };
    // Once is enough for all rows: the frame count belongs to the clock, not to the overlay, which
    // is made anew for each row.
    runSixtyFrames();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings->set("Debug", "show_fps", c.fps ? "1" : "0");
        settings->set("Debug", "show_cursor_pos", c.cursor ? "1" : "0");
        settings->set("Debug", "show_triangles", c.triangles ? "1" : "0");
        makeOverlay();
        overlay->setFrameStatistics(12, 3);
        overlay->toggle();
        frame();
        EXPECT_EQ(shownText(), c.text);
        // Assigning the next overlay would otherwise construct it before the old one is destroyed,
        // with two of them alive at once.
        overlay.reset();
    }
}

TEST_F(DebugTextTest, PrintedLinesShowForOneFrameOnlyWhileShownWithCustomInfo)
{
    settings->set("Debug", "show_custom_info", "1");
    makeOverlay();
    // Not kept for later: the text is still empty after the overlay is shown.
    Debug::printLine("while hidden");
    overlay->toggle();
    frame();
    EXPECT_EQ(shownText(), "");

    Debug::printLine("one");
    Debug::printLine("two");
    frame();
    EXPECT_EQ(shownText(), "one\ntwo");
    frame();
    EXPECT_EQ(shownText(), "");

    // Shift+F1 switches the printed lines off, and on again.
    pressF1With(os::eScanCode::LeftShift);
    Debug::printLine("dropped");
    frame();
    EXPECT_EQ(shownText(), "");
    pressF1With(os::eScanCode::LeftShift);
    Debug::printLine("kept");
    frame();
    EXPECT_EQ(shownText(), "kept");
}

TEST_F(DebugTextTest, WithoutAnOverlayPrintingDoesNothing)
{
    Debug::printLine("before");
    makeOverlay();
    overlay.reset();
    Debug::printLine("after");
    EXPECT_EQ(Debug::DebugText::getInstance(), nullptr);
}

TEST_F(DebugTextTest, TheBackgroundOnlyGrowsUntilAToggleOrShiftF1)
{
    settings->set("Debug", "show_custom_info", "1");
    makeOverlay();
    overlay->toggle();
    Debug::printLine("a longer line");
    Debug::printLine("and another");
    frame();
    // The text's size and the margin of 10.
    const Vector2 large = overlay->getText()->getTextSize() + Vector2(10.0f, 10.0f);
    // Two lines of 20 and the margin of 10.
    EXPECT_EQ(large.y, 50.0f);
    EXPECT_EQ(overlay->getBackgroundExtent(), large);
    EXPECT_EQ(overlay->getBackground()->getScale(), large);
    Debug::printLine("short");
    frame();
    EXPECT_EQ(overlay->getBackgroundExtent(), large);

    // Hiding and showing makes the background forget its largest size; otherwise "short" would
    // keep the extent of the longer text above.
    overlay->toggle();
    overlay->toggle();
    Debug::printLine("short");
    frame();
    // Five glyphs of 10 units on a line of 20, and the margin.
    EXPECT_EQ(overlay->getBackgroundExtent(), Vector2(60.0f, 30.0f));

    Debug::printLine("a longer line");
    frame();
    // Shift+F1 forgets the size too. The longer line has just widened the background again, so a
    // width below 60 can only come from a new start.
    pressF1With(os::eScanCode::LeftShift);
    // The printed lines are off now: the empty text and the margin.
    EXPECT_EQ(overlay->getText()->getText().length(), 0u);
    EXPECT_EQ(overlay->getBackgroundExtent(), overlay->getText()->getTextSize() + Vector2(10.0f, 10.0f));
    EXPECT_LT(overlay->getBackgroundExtent().x, 60.0f);
}

TEST_F(DebugTextTest, CtrlF1CyclesTheBackgroundAndAToggleShowsItAgain)
{
    makeOverlay();
    pressF1With(os::eScanCode::LeftAlt);
    EXPECT_FLOAT_EQ(overlay->getBackground()->getColor().a, 0.5f);
    pressF1With(os::eScanCode::LeftControl);
    EXPECT_EQ(overlay->getBackgroundMode(), Debug::DebugText::kOpaque);
    EXPECT_FLOAT_EQ(overlay->getBackground()->getColor().a, 1.0f);
    EXPECT_TRUE(backgroundShown());
    pressF1With(os::eScanCode::LeftControl);
    EXPECT_EQ(overlay->getBackgroundMode(), Debug::DebugText::kNoBackground);
    EXPECT_FALSE(backgroundShown());
    EXPECT_TRUE(overlay->getText()->isVisibleInTree());

    // Hiding and showing brings the background back, yet the mode is still kNoBackground
    // underneath: the next Ctrl+F1 goes on to kTranslucent, whereas a step from kTranslucent would
    // have given kOpaque.
    pressF1With(os::eScanCode::LeftAlt);
    pressF1With(os::eScanCode::LeftAlt);
    EXPECT_TRUE(backgroundShown());

    pressF1With(os::eScanCode::LeftControl);
    EXPECT_EQ(overlay->getBackgroundMode(), Debug::DebugText::kTranslucent);
    EXPECT_FLOAT_EQ(overlay->getBackground()->getColor().a, 0.5f);
}

TEST_F(DebugTextTest, ItsControlsStandOutsideTheTreeAndGoWithIt)
{
    makeOverlay();
    overlay->toggle();
    frame();
    EXPECT_EQ(overlay->getText()->getParent(), nullptr);
    EXPECT_EQ(overlay->getBackground()->getParent(), nullptr);
    // The tree's update does not reach them, nor does the input.
    EXPECT_FALSE(overlay->getText()->isActive());
    EXPECT_FALSE(overlay->getText()->isEnabled());
    // The count includes controls that have no parent. It is compared after the flush, since
    // destroying the overlay alone may leave its controls waiting for deletion.
    const size_t live = tree.getLiveControlCount();
    overlay.reset();
    UI::flushDeletedControls();
    EXPECT_LT(tree.getLiveControlCount(), live);
    // The listeners went with it: the keys reach nothing that is gone.
    input.pressKey(os::eScanCode::LeftAlt);
    input.pressKey(os::eScanCode::F1);
    input.pressButton(2);
    input.frame();
}

} // namespace
