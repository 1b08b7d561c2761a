// The stand-in test screen as the menu stage: its card and animations, music, panels, loading and
// fade-in, and a broken layout.

#include "tests/app/ProgramFixture.h"

namespace program_test {
namespace {

// The wave writer records what the program plays: the menu music, fading in from the start of the
// menu stage, or nothing at all when the settings mute the sound (without dither, silence is all
// zeros).
TEST_F(Program, PlaysItsMenuMusicFromTheStartAndNothingWhenMuted)
{
    for (const bool mute : {false, true})
    {
        const std::string capture = home / (mute ? "muted.wav" : "played.wav");
        const std::string configuration = home / "alsoft.conf";
        test::writeFile(configuration,
                        "[general]\ndrivers = wave\nsample-type = int16\ndither = false\n[wave]\nfile = " + capture +
                            "\n");
        writeUserSettings(mute ? "[Sound]\nmute = 1\n" : "");
        cProgram program(home);
        ASSERT_TRUE(startEngine(program, {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + configuration}));
        Window window = 0;
        ASSERT_TRUE(findWindow(program, window));
        // The menu stage runs once its group has loaded.
        const std::vector<sCardCorner> corners = cardCorners(1.0f, 0);
        const sScreenshot shot = waitForShot(
            xDisplay(), window, [&](const sScreenshot& polled) { return showsCorners(polled, corners); },
            mute ? "music_muted.png" : "music.png");
        ASSERT_TRUE(showsCorners(shot, corners)) << "the menu stage did not show";
        // The music plays a while.
        ASSERT_TRUE(letTheGameRun(xDisplay(), window, 2s));
        closeDisplay();
        EXPECT_TRUE(terminate(program)) << log();
        const test::sCapture sound = test::readCapture(test::readFile(capture));
        ASSERT_FALSE(sound.samples.empty()) << "mute " << mute;
        float peak = 0.0f;
        for (const float sample : sound.samples)
            peak = std::max(peak, std::abs(sample));
        if (mute)
            EXPECT_EQ(peak, 0.0f);
        else
            EXPECT_GT(peak, 0.005f);
    }
}

// The top-left corner, in game units, of a centred picture of that size placed by the "position"
// of a section of "config/test_screen.ini".
std::pair<int, int> testScreenCorner(const char* section, unsigned width, unsigned height)
{
    const Vector2 position = testScreenPosition(section);
    return {int(position.x) - int(width) / 2, int(position.y) - int(height) / 2};
}

// Which of the frames (square, side pixels, row by row in the pictures) the shot shows at (x, y);
// -1 when none.
int frameShown(const sScreenshot& shot, int x, int y,
               const std::vector<std::pair<const cCanvas*, std::pair<int, int>>>& frames, int side)
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (showsExactly(shot, x, y, *frames[i].first, frames[i].second.first, frames[i].second.second, side, side))
            return int(i);
    return -1;
}

TEST_F(Program, ShowsTheTestScreenPixelForPixelWithItsAnimationsOnTheirFrames)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();

    // The card is drawn at its own size: centred on its position.
    ASSERT_EQ(testCardKey("scale"), Vector2(1, 1));
    const Vector2 cardPosition = testCardKey("position");
    const int cardLeft = int(cardPosition.x) - int(pictures::kTestCardWidth) / 2;
    const int cardTop = int(cardPosition.y) - int(pictures::kTestCardHeight) / 2;
    const auto [sheetLeft, sheetTop] =
        testScreenCorner("SHEET_ANIMATION", pictures::kSheetFrameSide, pictures::kSheetFrameSide);
    const auto [folderLeft, folderTop] =
        testScreenCorner("FOLDER_ANIMATION", pictures::kFolderFrameSide, pictures::kFolderFrameSide);
    // The mouse cursor away from the pictures, in the top-right corner.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 1000 8"));

    const cCanvas card = pictures::makeTestCard();
    const cCanvas sheet = pictures::makeSheet();
    const int sheetSide = int(pictures::kSheetFrameSide);
    std::vector<std::pair<const cCanvas*, std::pair<int, int>>> sheetFrames;
    for (int frame = 0; frame < int(pictures::kSheetFrameCount); ++frame)
        sheetFrames.push_back(
            {&sheet,
             {frame % int(pictures::kSheetColumns) * sheetSide, frame / int(pictures::kSheetColumns) * sheetSide}});
    std::vector<cCanvas> folder;
    for (unsigned number = 1; number <= pictures::kFolderFrameCount; ++number)
        folder.push_back(pictures::makeFolderFrame(number));
    std::vector<std::pair<const cCanvas*, std::pair<int, int>>> folderFrames;
    for (const cCanvas& frame : folder)
        folderFrames.push_back({&frame, {0, 0}});

    // Until each animation was seen on two frames of its own; a shot between frames of no
    // picture fails.
    std::set<int> sheetSeen;
    std::set<int> folderSeen;
    sScreenshot shot;
    bool cardShown = false;
    const Clock::time_point end = Clock::now() + kStartTimeout;
    do
    {
        std::this_thread::sleep_for(70ms);
        shot = takeScreenshot(display, window);
        cardShown = showsExactly(shot, cardLeft, cardTop, card, 0, 0, int(pictures::kTestCardWidth),
                                 int(pictures::kTestCardHeight));
        if (!cardShown)
            continue;
        sheetSeen.insert(frameShown(shot, sheetLeft, sheetTop, sheetFrames, sheetSide));
        folderSeen.insert(frameShown(shot, folderLeft, folderTop, folderFrames, int(pictures::kFolderFrameSide)));
    } while (Clock::now() < end && !(sheetSeen.size() >= 2 && folderSeen.size() >= 2));
    closeDisplay();
    EXPECT_TRUE(saveScreenshot(shot, "test_screen.png"));

    EXPECT_TRUE(cardShown) << "the card, unscaled and unfiltered, at " << cardLeft << ", " << cardTop;
    EXPECT_FALSE(sheetSeen.contains(-1)) << "a sheet animation on no frame of its sheet";
    EXPECT_FALSE(folderSeen.contains(-1)) << "a folder animation on no frame of its folder";
    EXPECT_GE(sheetSeen.size(), 2u);
    EXPECT_GE(folderSeen.size(), 2u);

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, ABrokenTestScreenEndsTheRunWithItsErrorInTheLog)
{
    const struct
    {
        const char* name;
        std::function<void(const fs::path& data)> spoil;
        std::vector<std::string> texts;
    } cases[] = {
        {"a parent cycle",
         [](const fs::path& data) {
             std::ofstream(data / "config/test_screen.ini", std::ios::app)
                 << "\n[LOOP_A]\ncontrol = picture\nparent = LOOP_B\n[LOOP_B]\ncontrol = picture\nparent = LOOP_A\n";
         },
         {"Error in file 'config/test_screen.ini'.", "Check for cyclic parent references (e.g. A->B and B->A)."}},
        {"a missing picture",
         [](const fs::path& data) { fs::remove(data / "common/bar.png"); },
         {"The resource 'common/bar.png' is not loaded."}},
    };
    // A copy of the program with a data folder of its own beside it; the sanitizers would end a
    // faulty run with statuses of their own.
    const std::vector<std::string> sanitizers = {"ASAN_OPTIONS=detect_leaks=0:exitcode=66",
                                                 "UBSAN_OPTIONS=halt_on_error=1:exitcode=67"};
    for (const auto& c : cases)
    {
        const test::TempFolder copy;
        const fs::path program = copyProgramWithData(copy.path());
        c.spoil(copy.path() / "assets");

        cProgram run(home);
        run.setProgram(program.string());
        startWatched(run, sanitizers);
        EXPECT_EQ(run.waitForExit(), 1) << c.name;
        const std::string text = log();
        for (const std::string& expected : c.texts)
            EXPECT_NE(text.find(expected), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find("Activate general loop"), std::string::npos) << c.name;
        // The test screen is the menu stage's, made by the running program once its group has
        // loaded: past the start, a fault is a crash with its report.
        const std::vector<std::string> reports = crashReportFiles();
        EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const std::string& file) {
            return file.find("_crash_") != std::string::npos;
        })) << c.name;
        for (const std::string& file : reports)
            fs::remove_all(file);
    }
}

// ---- the test screen's panels ----------------------------------------------------------------------

TEST_F(Program, TheTestScreenAppearsAndEndsWithItsPanelsInTheirAlignedPlaces)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();

    // The 1024 x 768 window is the game area and the design canvas: the right-aligned plate's
    // right edge lies 8 pixels in from the window's, the other plate at its design place.
    const cCanvas plate = pictures::makePlate();
    const int width = int(pictures::kPlateWidth);
    const int height = int(pictures::kPlateHeight);
    const std::pair<int, int> right{1024 - 8 - width, 480 - height / 2};
    const std::pair<int, int> normalized{128 - width / 2, 330 - height / 2};
    // Where the plate shows within 4 pixels of the place.
    const auto plateNear = [&](const sScreenshot& shot, std::pair<int, int> place) {
        return findPicture(shot, plate, place.first - 4, place.second - 4, place.first + width + 4,
                           place.second + height + 4);
    };
    const sScreenshot shot = waitForShot(
        display, window,
        [&](const sScreenshot& s) { return plateNear(s, right) == right && plateNear(s, normalized) == normalized; },
        "panels.png");
    closeDisplay();
    EXPECT_EQ(plateNear(shot, right), right) << "the right-aligned plate at the end of the appear, pixel for pixel";
    EXPECT_EQ(plateNear(shot, normalized), normalized) << "the design-canvas plate";

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// The screen columns, left to right, of a plate's border on a row of the shot.
sExtent plateBorderOnRow(const sScreenshot& shot, int y, int x0, int x1)
{
    return extentOf(shot, x0, y, x1, y + 1, [](uint32_t pixel) { return isNear(pixel, pictures::kPlateBorder, 24); });
}

TEST_F(Program, AfterAltEnterOnAWideScreenTheAlignedPanelsTakeTheirPlacesInTheWiderGameArea)
{
    // The X server of this test has a 1920 x 1080 screen and a window manager (tests/CMakeLists.txt).
    // Full screen widens the 1024 x 768 game area to 16:9, 1365 x 768, scaled by 1080 / 768 and
    // centred. The right-aligned plate's right edge keeps 8 units from the game area's right edge,
    // the design-canvas plate moves by half the widening.
    // The window of a player who sized it to the game size.
    writeUserSettings("[Graphics]\nwindow_width = 1024\nwindow_height = 768\n");
    ASSERT_TRUE(openDisplay());
    ASSERT_TRUE(hasWindowManager(xDisplay())) << "the test needs a window manager to make a window full screen";
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();

    // The appear ends with the right-aligned plate at the 1024 x 768 window's edge.
    const int plateWidth = int(pictures::kPlateWidth);
    const auto windowedRightPlace = [&](const sScreenshot& shot) {
        const sExtent border = plateBorderOnRow(shot, 480, 768, 1024);
        return border.left == 1024 - 8 - plateWidth && border.right == 1024 - 8 - 1;
    };
    ASSERT_TRUE(windowedRightPlace(waitForShot(display, window, windowedRightPlace, "aligned_windowed.png")));

    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key alt+Return"));
    constexpr int gameWidth = 16 * 768 / 9;
    constexpr float scale = 1080.0f / 768.0f;
    const float left = (1920 - float(gameWidth) * scale) / 2;
    const auto onScreen = [&](float gameX) { return left + gameX * scale; };
    const float rightEdge = onScreen(float(gameWidth - 8));
    const float normalizedLeft = onScreen(float(gameWidth - 1024) / 2 + 128 - float(plateWidth) / 2);
    const int rightRow = int(480 * scale);
    const int normalizedRow = int(330 * scale);
    const auto near = [](int found, float expected) { return std::abs(float(found) - expected) <= 2.0f; };
    const auto widePlaces = [&](const sScreenshot& shot) {
        if (shot.width != 1920)
            return false;
        const sExtent right = plateBorderOnRow(shot, rightRow, 1440, 1920);
        const sExtent normalized = plateBorderOnRow(shot, normalizedRow, 240, 720);
        return near(right.right + 1, rightEdge) && near(right.left, rightEdge - float(plateWidth) * scale) &&
               near(normalized.left, normalizedLeft) &&
               near(normalized.right + 1, normalizedLeft + float(plateWidth) * scale);
    };
    const sScreenshot shot = waitForShot(display, 0, widePlaces, "aligned_full_screen.png");
    closeDisplay();
    ASSERT_EQ(shot.width, 1920);
    const sExtent right = plateBorderOnRow(shot, rightRow, 1440, 1920);
    EXPECT_NEAR(right.right + 1, rightEdge, 2.0) << "the right-aligned plate at the game area's edge";
    EXPECT_NEAR(right.left, rightEdge - float(plateWidth) * scale, 2.0);
    const sExtent normalized = plateBorderOnRow(shot, normalizedRow, 240, 720);
    EXPECT_NEAR(normalized.left, normalizedLeft, 2.0) << "the design-canvas plate centred in the wider area";
    EXPECT_NEAR(normalized.right + 1, normalizedLeft + float(plateWidth) * scale, 2.0);

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// The loading screen's bar: how many pixels of its row, across the middle of the 1024 x 768 window,
// show the bar's colour.
int loaderBarFill(const sScreenshot& shot)
{
    int fill = 0;
    for (int x = 512 - 160; x < 512 + 160; ++x)
        fill += isNear(shot.at(x, 384), pictures::kLoaderBarColor, 24) ? 1 : 0;
    return fill;
}

// The loading screen at rest: its panel's left edge exactly at its place in the middle of the game
// area, opaque. While it appears or disappears it is scaled, and its bar with it.
bool loaderAtRest(const sScreenshot& shot)
{
    const int left = 512 - int(pictures::kLoaderWidth) / 2;
    return isNear(shot.at(left + 2, 384), pictures::kLoaderFill, 4) &&
           !isNear(shot.at(left - 3, 384), pictures::kLoaderFill, 24);
}

// The test card's left edge exactly at its place (the white frame column, black beside it) but
// dimmed to a grey: the card has ended its appear while the fade still covers part of it.
bool showsTheCardUnderTheFade(const sScreenshot& shot)
{
    const Vector2 card = testCardKey("position");
    const int left = int(card.x) - int(pictures::kTestCardWidth) / 2;
    const int y = int(card.y);
    const uint32_t edge = shot.at(left, y);
    const int red = int(edge >> 16 & 0xFF);
    const bool grey = red == int(edge >> 8 & 0xFF) && red == int(edge & 0xFF);
    return shot.at(left - 1, y) == 0 && shot.at(left + 1, y) == edge && grey && red > 30 && red < 215;
}

// Makes the screen's appear in the copy's curves last 0.1 s instead of 0.5 s: the card then stands in
// place for most of the fade, which a loaded machine shows in a few frames only.
void shortenTheAppear(const fs::path& copy)
{
    const std::string curves = (copy / "assets/common/panels.curve").string();
    std::string text = test::readFile(curves);
    const size_t begin = text.find("<Folder1 name=\"appear\"");
    const size_t end = text.find("</Folder1>", begin);
    ASSERT_NE(end, std::string::npos) << curves;
    std::string appear = text.substr(begin, end - begin);
    using Swap = std::pair<std::string_view, std::string_view>;
    for (const auto& [from, to] : {Swap{"position=\"0.5,", "position=\"0.1,"}, Swap{"anchor=\"0.1,", "anchor=\"0.03,"},
                                   Swap{"anchor=\"-0.1,", "anchor=\"-0.03,"}})
        for (size_t at = appear.find(from); at != std::string::npos; at = appear.find(from, at + to.size()))
            appear.replace(at, from.size(), to);
    text.replace(begin, end - begin, appear);
    test::writeFile(curves, text);
}

// Runs a program in short slices, stopped between them: however fast the machine, a few
// milliseconds of its time pass between two screenshots. Continued when it ends.
class cStrobe
{
public:
    explicit cStrobe(pid_t pid) : m_pid(pid) { kill(m_pid, SIGSTOP); }
    ~cStrobe() { kill(m_pid, SIGCONT); }
    cStrobe(const cStrobe&) = delete;
    cStrobe& operator=(const cStrobe&) = delete;
    void runSlice() const
    {
        kill(m_pid, SIGCONT);
        std::this_thread::sleep_for(8ms);
        kill(m_pid, SIGSTOP);
    }

private:
    pid_t m_pid;
};

TEST_F(Program, TheStartShowsTheLoadingBarGrowingAndThenFadesTheTestScreenIn)
{
    // A copy whose menu group has 600 more pictures: the loader's steps stop at its per-frame budget,
    // which a slice ends, so the bar is seen at several lengths.
    const test::TempFolder copy;
    const fs::path executable = copyProgramWithData(copy.path());
    const fs::path extra = copy.path() / "assets/pictures/extra";
    fs::create_directories(extra);
    for (int i = 0; i < 600; ++i)
        fs::copy_file(copy.path() / "assets/pictures/page/picture_1.png",
                      extra / ("picture_" + std::to_string(i) + ".png"));
    shortenTheAppear(copy.path());
    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();

    // A screenshot after every slice until the card is whole: the bar's partial fills in order, then
    // a card in place under the fade.
    const cCanvas card = pictures::makeTestCard();
    const std::vector<sCardCorner> corners = cardCorners(1.0f, 0);
    std::vector<int> partialFills;
    bool fadeSeen = false;
    sScreenshot shot;
    sScreenshot barShot;
    sScreenshot fadeShot;
    {
        const cStrobe strobe(program.pid());
        const Clock::time_point end = Clock::now() + 2 * kStartTimeout;
        while (Clock::now() < end)
        {
            strobe.runSlice();
            shot = takeScreenshot(display, window);
            const int fill = loaderAtRest(shot) ? loaderBarFill(shot) : 0;
            if (fill > 0 && fill < int(pictures::kLoaderBarWidth) &&
                (partialFills.empty() || partialFills.back() != fill))
            {
                partialFills.push_back(fill);
                barShot = shot;
            }
            if (!fadeSeen && showsTheCardUnderTheFade(shot))
            {
                fadeSeen = true;
                fadeShot = shot;
            }
            if (showsCorners(shot, corners))
                break;
        }
    }
    closeDisplay();
    EXPECT_TRUE(saveScreenshot(barShot, "loading_bar.png"));
    EXPECT_TRUE(saveScreenshot(fadeShot, "fade_in.png"));
    ASSERT_GE(partialFills.size(), 2u) << "the bar seen part-filled at two lengths at least";
    EXPECT_TRUE(std::is_sorted(partialFills.begin(), partialFills.end())) << "it only grows";
    EXPECT_TRUE(fadeSeen) << "the card in its place, dimmed by the fade";
    EXPECT_TRUE(showsCorners(shot, corners)) << "and then whole";

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
} // namespace program_test
