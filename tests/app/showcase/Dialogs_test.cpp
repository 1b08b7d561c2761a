// The dialogs the stand-in opens: options, credits, message and yes/no boxes, the quit question.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

// The global record's music volume in the user-data store file: after the "UGDC" head and its
// digest, the record's magic, its name (a u32 count and the bytes) and id, then the music volume.
std::optional<float> storedMusicVolume(const std::string& path)
{
    // The whole store is read into memory and walked by offsets; a store too short for the next
    // number gives nullopt, not a failed assertion.
    const std::string bytes = test::readFile(path);
    // Reads four bytes as a little-endian number, highest byte first: 00 00 00 3F becomes
    // 0x3F000000. It checks no bounds itself, so `at + 4` must be compared with the size before
    // each call.
    const auto u32At = [&](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | uint8_t(bytes[at + size_t(i)]);
        return value;
    };
    // Byte 24, just past the head, the digest and the magic, is where the name's count begins.
    size_t at = 4 + 16 + 4;
    if (bytes.size() < at + 4)
        return std::nullopt;
    // Steps over the count, the name's bytes and the id. With a name of 6 bytes, `at` goes from 24
    // to 24 + 4 + 6 + 4 = 38.
    at += 4 + u32At(at) + 4;
    if (bytes.size() < at + 4)
        return std::nullopt;
    const uint32_t bits = u32At(at);
    float volume;
    // The bits are copied, not converted: 0x3F000000 has to come out as 0.5, where a cast would
    // give about a billion.
    std::memcpy(&volume, &bits, sizeof volume);
    return volume;
}

// Clicks the test-dialog button and waits until the box shows.
void openDialog(Display* display, Window window, const char* button, bool large, const std::string& name)
{
    // A failed ASSERT_TRUE returns from this helper only, which is why it returns void; the
    // calling test carries on.
    ASSERT_TRUE(clickInWindow(window, dialogButtonPosition(button)));
    const auto shown = [large](const sScreenshot& shot) { return showsBox(shot, large); };
    ASSERT_TRUE(shown(waitForShot(display, window, shown, name))) << button;
    // Its buttons take input once the appear has ended.
    ASSERT_TRUE(letTheGameRun(display, window, 300ms));
}

// The opposite wait to the one in openDialog, on the same look, so `large` must be the value the
// box was opened with. A box that stays is reported without ending the test.
void waitForBoxGone(Display* display, Window window, bool large, const std::string& name)
{
    const auto gone = [large](const sScreenshot& shot) { return !showsBox(shot, large); };
    EXPECT_TRUE(gone(waitForShot(display, window, gone, name))) << name;
}

// The options are changed on the screen, but judged mostly from the two files in the user folder,
// read after the program has ended.
TEST_F(Program, TheOptionsKeepADraggedVolumeMuteAndFullScreenOnceConfirmed)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "options_start.png");

    // The music slider from its place (70 % of the shipped settings) to the middle of its track.
    openDialog(display, window, "OPTIONS_BUTTON", true, "options_open.png");
    const Vector2 bar = dialogPoint("options.ini", "TRACKBAR_MUSIC_VOLUME");
    const int row = int(bar.y);
    // The track is 224 pixels wide and centred on bar.x, so 70 % lies at bar.x - 112 + 156.8. With
    // bar.x at 500 the knob is taken at 545, then drawn through 505 to 500.
    const int from = int(std::lround(bar.x - 112 + 224 * 0.7));
    ASSERT_TRUE(dragSlider(display, window, row, int(bar.x) - 120, int(bar.x) + 120, {from, from - 40, int(bar.x)},
                           "options_dragged.png"));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "CHECKBUTTON_MUTE")));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "CHECKBUTTON_FULLSCREEN")));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "BUTTON_OK")));

    // Full screen from the next frame on.
    XWindowAttributes screen;
    ASSERT_TRUE(XGetWindowAttributes(display, DefaultRootWindow(display), &screen));
    // Zeroed so that the width compared after the loop is defined even when no query succeeds.
    XWindowAttributes attributes{};
    const Clock::time_point end = Clock::now() + kStartTimeout;
    // Ends on the full width, on a failed query or at the timeout; the check of the width below
    // tells which of them counts as a failure.
    while (Clock::now() < end && XGetWindowAttributes(display, window, &attributes) && attributes.width != screen.width)
        std::this_thread::sleep_for(20ms);
    closeDisplay();
    EXPECT_EQ(attributes.width, screen.width) << "full screen";

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
    const std::optional<float> music = storedMusicVolume(userFolder + "/data.plsv");
    // Must stop the test here, since the optional is dereferenced next.
    ASSERT_TRUE(music.has_value()) << "the store was written";
    // The range 0.47 to 0.53 allows the drag an error of about 6 pixels of the 224, and still
    // rules out the 0.7 it started from.
    EXPECT_NEAR(*music, 0.5f, 0.03f) << "the slider's middle";
    const std::string settings = test::readFile(userFolder + "/config.ini");
    EXPECT_NE(settings.find("mute = 1"), std::string::npos) << settings;
    EXPECT_NE(settings.find("fullscreen = 1"), std::string::npos) << settings;
}

TEST_F(Program, TheCreditsOpenFromTheOptionsAndTurnToTheSecondPage)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "credits_start.png");
    openDialog(display, window, "OPTIONS_BUTTON", true, "credits_options.png");
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "BUTTON_CREDITS")));

    // The previous button, hidden on the first page, shows its face on the second.
    const Vector2 previous = dialogPoint("credits.ini", "BUTTON_PREV");
    // Six pixels in from the face's left edge, on its middle row.
    const int faceX = int(previous.x) - int(pictures::kButtonFaceWidth) / 2 + 6;
    const auto previousShown = [&](const sScreenshot& shot) {
        return isNear(shot.at(faceX, int(previous.y)), pictures::kButtonFaceColors[0], 12);
    };
    const Vector2 text = dialogPoint("credits.ini", "TEXT_PAGE_TEXT");
    // The text hangs down from its point, so the compared area is 400 by 60 pixels below it,
    // centred across.
    const auto pageLook = [&](const sScreenshot& shot) {
        return litPixels(shot, int(text.x) - 200, int(text.y), int(text.x) + 200, int(text.y) + 60);
    };
    ASSERT_TRUE(letTheGameRun(display, window, 800ms));
    sScreenshot shot = takeScreenshot(display, window);
    EXPECT_FALSE(previousShown(shot)) << "page 1";
    // Has to be taken before the click on the next button, as the second page is told only by its
    // difference from this look.
    const std::vector<bool> firstPage = pageLook(shot);
    ASSERT_TRUE(clickInWindow(window, dialogPoint("credits.ini", "BUTTON_NEXT")));
    // Takes the pointer off the button just clicked, into the corner, before the second page is
    // looked at.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    shot = waitForShot(display, window, previousShown, "credits_page_2.png");
    EXPECT_TRUE(previousShown(shot)) << "page 2";
    EXPECT_NE(pageLook(shot), firstPage) << "another text";
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// Both boxes go through the same round: a click beside the box that must not count, the answer,
// then the same click again, which must.
TEST_F(Program, TheMessageAndYesNoBoxesTakeInputAloneUntilTheyClose)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "boxes_start.png");
    const Vector2 screenButton = testScreenPosition("BUTTON");
    const Vector2 answer = dialogButtonPosition("ANSWER");
    const auto answerLook = [&](const sScreenshot& shot) {
        return litPixels(shot, int(answer.x) - 40, int(answer.y) - 10, int(answer.x) + 40, int(answer.y) + 10);
    };

    // One round's data: the button that opens the box, the box's file, and the section of the
    // button that answers it.
    struct sBox
    {
        const char* button;
        const char* file;
        const char* answerSection;
    };
    for (const sBox& box : {sBox{"MESSAGE_BUTTON", "panel_message.ini", "BUTTON"},
                            sBox{"CONFIRM_BUTTON", "panel_confirm.ini", "BUTTON_YES"}})
    {
        SCOPED_TRACE(box.button);
        openDialog(display, window, box.button, false, std::string(box.file) + ".png");
        sScreenshot shot = takeScreenshot(display, window);
        // Both looks are taken anew in each round, because the round before has changed the count
        // and the answer. The second answer must therefore look different from the first.
        const std::vector<bool> countBefore = clickCountLook(shot);
        const std::vector<bool> answerBefore = answerLook(shot);
        ASSERT_TRUE(clickInWindow(window, screenButton));
        // No change is expected here, so there is no look to wait for; a moment is given in which
        // a wrongly taken click would show.
        shot = shotAfterAMoment(display, window);
        EXPECT_EQ(clickCountLook(shot), countBefore) << "the screen under the box takes no clicks";
        ASSERT_TRUE(clickInWindow(window, dialogPoint(box.file, box.answerSection)));
        waitForBoxGone(display, window, false, std::string(box.file) + "_closed.png");
        const auto answered = [&](const sScreenshot& s) { return answerLook(s) != answerBefore; };
        shot = waitForShot(display, window, answered, std::string(box.file) + "_answered.png");
        EXPECT_TRUE(answered(shot)) << "the answer is told";
        // The same point as the click that did nothing, so its counting now shows that the box,
        // not a missed button, held the first one back.
        ASSERT_TRUE(clickInWindow(window, screenButton));
        const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != countBefore; };
        shot = waitForShot(display, window, counted, std::string(box.file) + "_screen_again.png");
        EXPECT_TRUE(counted(shot)) << "the screen takes clicks again";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, TheQuitQuestionGoesOnEscAndEndsTheRunOnEnter)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "quit_start.png");
    const Vector2 screenButton = testScreenPosition("BUTTON");

    openDialog(display, window, "QUIT_BUTTON", false, "quit_open.png");
    sScreenshot shot = takeScreenshot(display, window);
    const std::vector<bool> countBefore = clickCountLook(shot);
    // Keys go to the window that has the focus, so xdotool waits for the focus before it sends
    // Escape.
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key Escape"));
    waitForBoxGone(display, window, false, "quit_cancelled.png");
    // A counted click proves two things: the program still runs after Escape, and the question no
    // longer holds the input.
    ASSERT_TRUE(clickInWindow(window, screenButton));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != countBefore; };
    shot = waitForShot(display, window, counted, "quit_screen_again.png");
    EXPECT_TRUE(counted(shot)) << "the screen takes clicks again";

    openDialog(display, window, "QUIT_BUTTON", false, "quit_again.png");
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key Return"));
    closeDisplay();
    // The program has to end by itself after Enter, so the test waits for its exit code and does
    // not call terminate as the others do.
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
