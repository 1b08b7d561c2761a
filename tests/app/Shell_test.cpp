// The shipped program's shell: start-up and shut-down, sound device, frame pacing, second copy,
// close box, full screen, icon, display, damaged settings, language, locks, failed starts, cursor
// and overlay.

#include "tests/app/ProgramFixture.h"
#include "tests/common/TestPaths.h"

namespace program_test {
namespace {

// How many runs wrote into the log.
size_t countLogStarts(const std::string& log)
{
    size_t starts = 0;
    for (size_t at = log.find("--- Log started"); at != std::string::npos; at = log.find("--- Log started", at + 1))
        ++starts;
    return starts;
}

TEST_F(Program, StartsUpInOrderAndShutsDownInReverseOnATerminationSignal)
{
    for (const int signal : {SIGTERM, SIGINT})
    {
        cProgram program(home);
        ASSERT_TRUE(startEngine(program));
        ASSERT_EQ(kill(program.pid(), signal), 0);
        EXPECT_EQ(program.waitForExit(), 0) << "signal " << signal;
        expectCleanRun(log());
    }
}

// Drawing waits for the display and for the rasterizer's threads; without a display and with the
// software rasterizer on the main thread, the frame's sleep is its only wait.
const std::vector<std::string> kDrawingWithoutWaits = {"SDL_VIDEODRIVER=offscreen", "LP_NUM_THREADS=0"};

// The log "sound" of the last run, as level + tab + text lines.
std::vector<std::string> soundLogOf(const std::string& userFolder)
{
    return logEntries(test::readFile(userFolder + "/sound.log"));
}

bool hasEntryStartingWith(const std::vector<std::string>& entries, const std::string& start)
{
    for (const std::string& entry : entries)
        if (entry.rfind(start, 0) == 0)
            return true;
    return false;
}

TEST_F(Program, LogsItsSoundDeviceAndGoesOnSilentlyWithoutOne)
{
    // The test runs on OpenAL's null output; a driver that does not exist leaves no device.
    for (const std::string drivers : {"null", "nosuchdriver"})
    {
        cProgram program(home);
        ASSERT_TRUE(startEngine(program, {"ALSOFT_DRIVERS=" + drivers}));
        EXPECT_TRUE(terminate(program)) << drivers;
        const std::vector<std::string> sound = soundLogOf(userFolder);
        EXPECT_TRUE(hasEntryStartingWith(sound, "NOTICE\tSound devices list:")) << drivers;
        const bool hasWarning = log().find("WARNING\t   No sound device specified.") != std::string::npos;
        if (drivers == "null")
        {
            EXPECT_FALSE(hasWarning);
            EXPECT_TRUE(hasEntryStartingWith(sound, "NOTICE\tSound Renderer: OpenAL Soft"));
            EXPECT_TRUE(hasEntryStartingWith(sound, "NOTICE\tMax Sound Sources: "));
            EXPECT_FALSE(hasEntryStartingWith(sound, "NOTICE\tMax Sound Sources: 0"));
        }
        else
        {
            EXPECT_TRUE(hasWarning) << log();
            EXPECT_FALSE(hasEntryStartingWith(sound, "NOTICE\tSound Renderer: "));
        }
        expectCleanRun(log());
    }
}

TEST_F(Program, WithoutASoundCardTheSoundLibrariesKeepOffTheTerminal)
{
    // ALSA on a device that does not exist, as on a machine without a sound card.
    const std::string conf = home / "alsoft.conf";
    test::writeFile(conf, "[alsa]\ndevice = no_such_pcm\n");
    cProgram program(home);
    const std::string errors = home / "stderr.txt";
    program.captureStderr(errors);
    startWatched(program, {"ALSOFT_DRIVERS=alsa", "ALSOFT_CONF=" + conf}, {"ALSOFT_LOGFILE", "ALSOFT_LOGLEVEL"});
    ASSERT_TRUE(waitForEngine(program)) << log();
    EXPECT_TRUE(terminate(program));
    const std::string printed = test::readFile(errors);
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
    EXPECT_NE(log().find("WARNING\t   No sound device specified."), std::string::npos) << log();
    const std::vector<std::string> sound = soundLogOf(userFolder);
    EXPECT_TRUE(hasEntryStartingWith(sound, "WARNING\tALSA lib "));
    EXPECT_TRUE(hasEntryStartingWith(sound, "NOTICE\tMax Sound Sources: 0"));
    EXPECT_NE(test::readFile(userFolder + "/openal.log").find("AL lib: (EE) "), std::string::npos);
    expectCleanRun(log());
}

// CPU seconds the main thread of the process has used (user and system).
double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index)
        if (index == 14)
            user = std::stoull(field);
        else if (index == 15)
            system = std::stoull(field);
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The frame rate itself is measured by bench/frame_pacing_bench (the pacer's arithmetic by its
// fake-clock tests): here only what a busy machine cannot turn around. A slower machine only
// makes the program wait more and use less.
TEST_F(Program, SleepsBetweenFramesInsteadOfSpinning)
{
    writeUserSettings("[Sleep]\nmax_fps = 5\n");
    cProgram program(home);
    ASSERT_TRUE(startEngine(program, kDrawingWithoutWaits));
    std::this_thread::sleep_for(300ms);

    // Ten frames' sleeps, however long a busy machine makes them take.
    const long firstWaits = program.mainThreadWaits();
    const double firstCpu = cpuSecondsOf(program.pid());
    const Clock::time_point first = Clock::now();
    ASSERT_GE(firstWaits, 0);
    long lastWaits = firstWaits;
    do
    {
        std::this_thread::sleep_for(100ms);
        lastWaits = program.mainThreadWaits();
    } while (lastWaits < firstWaits + 10 && Clock::now() < first + kStartTimeout);
    const double cpu = cpuSecondsOf(program.pid()) - firstCpu;
    const double seconds = std::chrono::duration<double>(Clock::now() - first).count();

    EXPECT_GE(lastWaits, firstWaits + 10) << "the main thread did not wait";
    // A spinning loop takes a whole core; 5 frames a second take a small part of one.
    EXPECT_LT(cpu, 0.5 * seconds) << cpu << " CPU seconds in " << seconds;

    EXPECT_TRUE(terminate(program));
}

TEST_F(Program, ASecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    cProgram first(home);
    ASSERT_TRUE(startEngine(first));

    cProgram second(home);
    second.start();
    EXPECT_EQ(second.waitForExit(), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(first.isRunning());

    EXPECT_TRUE(terminate(first));
    const std::string text = log();
    EXPECT_EQ(countLogStarts(text), 1u) << "the second copy wrote no log";
    expectCleanRun(text);
}

TEST_F(Program, TheCloseBoxEndsTheRunWithoutAConfirmation)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    sendCloseRequest(xDisplay(), window);
    closeDisplay();
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
}

TEST_F(Program, AltEnterSwitchesToFullScreenAndTheModeIsKeptForTheNextStart)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key alt+Return"));
    // The renderer switches at its next frame: the window then covers the screen. The setting is
    // stored at shut-down.
    XWindowAttributes screen;
    ASSERT_TRUE(XGetWindowAttributes(display, DefaultRootWindow(display), &screen));
    XWindowAttributes attributes{};
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (Clock::now() < end && XGetWindowAttributes(display, window, &attributes) && attributes.width != screen.width)
        std::this_thread::sleep_for(20ms);
    closeDisplay();
    EXPECT_EQ(attributes.width, screen.width);
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
    EXPECT_NE(test::readFile(userFolder + "/config.ini").find("fullscreen = 1"), std::string::npos);
}

// Each channel of the pixel between the darkest and the lightest of the filler's colours.
bool isFillerColor(uint32_t pixel)
{
    const sRgba darkest = pictures::kFillerEdge;
    const sRgba lightest = pictures::kFillerLight;
    const auto between = [](int value, int low, int high) { return value >= low - 4 && value <= high + 4; };
    return between(int(pixel >> 16 & 0xFF), darkest.r, lightest.r) &&
           between(int(pixel >> 8 & 0xFF), darkest.g, lightest.g) && between(int(pixel & 0xFF), darkest.b, lightest.b);
}

// Each corner shows in the shot in its colour.
void expectCorners(const sScreenshot& shot, const std::vector<sCardCorner>& corners)
{
    for (const auto& [point, color] : corners)
        EXPECT_TRUE(isNear(shot.at(point.first, point.second), color, 12))
            << "at " << point.first << ", " << point.second << ": " << std::hex << shot.at(point.first, point.second);
}

TEST_F(Program, FullScreenWithoutAWindowManagerShowsTheWholeGameArea)
{
    // The X server of this test has a 1280 x 800 screen and no window manager
    // (tests/CMakeLists.txt): the 1024 x 768 game area scales by 800 / 768 to 1067 x 800, its
    // left edge at 107; the first splash picture fills it.
    writeUserSettings("[Graphics]\nfullscreen = 1\nwidescreen = 0\n");
    ASSERT_TRUE(openDisplay());
    Display* display = xDisplay();
    cProgram program(home);
    ASSERT_TRUE(startEngine(program));
    const std::vector<sCardCorner> corners = splashPoints(1, 800.0f / 768.0f, 107);
    const sScreenshot shot = waitForCorners(display, corners, "full_screen_without_window_manager.png");
    closeDisplay();
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 800);
    expectCorners(shot, corners);
    // The bars reach the screen's edges.
    for (const int y : {2, 400, 797})
        for (const int x : {2, 1277})
            EXPECT_TRUE(isFillerColor(shot.at(x, y))) << "at " << x << ", " << y << ": " << std::hex << shot.at(x, y);

    EXPECT_TRUE(terminate(program));
}

TEST_F(Program, DrawsItsGameAreaBetweenSideFillersOnAWideScreen)
{
    // Full screen on the 1920 x 1080 screen the test's X server has (tests/CMakeLists.txt): the
    // 1024 x 768 game area scales by 1.40625 to 1440 x 1080 between bars of 240 pixels.
    writeUserSettings("[Graphics]\nfullscreen = 1\nwidescreen = 0\n");
    ASSERT_TRUE(openDisplay());
    Display* display = xDisplay();
    ASSERT_TRUE(hasWindowManager(display)) << "the test needs a window manager to make a window full screen";
    cProgram program(home);
    ASSERT_TRUE(startEngine(program));

    // The first frames take a moment; the first splash picture fills the game area.
    const std::vector<sCardCorner> corners = splashPoints(1, 1080.0f / 768.0f, 240);
    const sScreenshot shot = waitForCorners(display, corners, "side_fillers.png");
    closeDisplay();
    ASSERT_EQ(shot.width, 1920);
    ASSERT_EQ(shot.height, 1080);

    expectCorners(shot, corners);

    // The bars: the filler's stripes, both shades on every row, darker where they meet the game area.
    for (const int y : {2, 540, 1077})
    {
        for (const auto& [from, to] : {std::pair{0, 240}, std::pair{1680, 1920}})
        {
            int darkest = 255;
            int lightest = 0;
            for (int x = from; x < to; ++x)
            {
                const uint32_t pixel = shot.at(x, y);
                ASSERT_TRUE(isFillerColor(pixel)) << "at " << x << ", " << y << ": " << std::hex << pixel;
                darkest = std::min(darkest, int(pixel >> 16 & 0xFF));
                lightest = std::max(lightest, int(pixel >> 16 & 0xFF));
            }
            EXPECT_LE(darkest, pictures::kFillerDark.r + 4) << y;
            EXPECT_GE(lightest, pictures::kFillerLight.r - 4) << y;
        }
        EXPECT_TRUE(isNear(shot.at(236, y), pictures::kFillerEdge, 6)) << std::hex << shot.at(236, y);
        EXPECT_TRUE(isNear(shot.at(1683, y), pictures::kFillerEdge, 6)) << std::hex << shot.at(1683, y);
    }

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, ShowsItsIconOnTheWindow)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    // _NET_WM_ICON: width, height, then the pixels as ARGB, one CARDINAL each.
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, iconAtom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items,
                                 &after, &data),
              Success);
    std::vector<unsigned long> icon;
    if (data)
    {
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        icon.assign(values, values + items);
        XFree(data);
    }
    closeDisplay();

    const cCanvas expected = pictures::makeIcon();
    ASSERT_EQ(icon.size(), 2 + expected.getWidth() * expected.getHeight());
    EXPECT_EQ(icon[0], expected.getWidth());
    EXPECT_EQ(icon[1], expected.getHeight());
    for (unsigned y = 0; y < expected.getHeight(); ++y)
        for (unsigned x = 0; x < expected.getWidth(); ++x)
        {
            const sRgba c = expected.get(int(x), int(y));
            const unsigned long argb =
                (unsigned long)c.a << 24 | (unsigned long)c.r << 16 | (unsigned long)c.g << 8 | c.b;
            ASSERT_EQ(icon[2 + y * expected.getWidth() + x] & 0xFFFFFFFFul, argb) << x << ", " << y;
        }

    EXPECT_TRUE(terminate(program));
}

TEST_F(Program, WithoutADisplayItEndsAtOnceNamingTheCauseAndTheRemedy)
{
    cProgram program(home);
    const std::string errors = home / "stderr.txt";
    program.captureStderr(errors);
    startWatched(program, {}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(program.waitForExit(), 1);
    const std::string printed = test::readFile(errors);
    EXPECT_NE(printed.find("settlement: No display can be opened"), std::string::npos) << printed;
    EXPECT_NE(printed.find("xvfb-run"), std::string::npos) << printed;
    EXPECT_NE(log().find("ERROR\tNo display can be opened"), std::string::npos) << log();
    // A failed start is no crash.
    EXPECT_EQ(crashReportFiles(), std::vector<std::string>{});
}

TEST_F(Program, AFullScreenModeTheScreenForcesIsNotSavedAsTheUsersChoice)
{
    // No screen holds a window this wide: the game goes full screen without being asked.
    writeUserSettings("[Graphics]\nwidth = 100000\n");
    cProgram program(home);
    ASSERT_TRUE(startEngine(program));
    EXPECT_TRUE(terminate(program));
    const std::string settings = test::readFile(userFolder + "/config.ini");
    EXPECT_NE(settings.find("width = 100000"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("fullscreen"), std::string::npos) << settings;
}

TEST_F(Program, ADamagedUserConfigIsMovedAsideAndTheGameStartsOnTheDefaults)
{
    std::string damaged(512, '\0');
    for (size_t i = 0; i < damaged.size(); ++i)
        damaged[i] = char((i * 2654435761u) >> 7);
    // The bytes alone, beside the version file every test's home has.
    test::writeFile(userFolder + "/config.ini", damaged);
    cProgram program(home);
    ASSERT_TRUE(startEngine(program));
    EXPECT_TRUE(terminate(program));
    EXPECT_EQ(test::readFile(userFolder + "/config.ini.corrupt"), damaged);
    EXPECT_NE(log().find("WARNING\tThe damaged \"user:config.ini\" was moved to \"user:config.ini.corrupt\""),
              std::string::npos)
        << log();
    // The next start finds a sound file.
    cProgram next(home);
    ASSERT_TRUE(startEngine(next));
    EXPECT_TRUE(terminate(next));
    expectCleanRun(log());
}

// The window's title is the string table's "window_title": "Siedlung" in German.
TEST_F(Program, ANewPlayerGetsTheLocalesLanguageAndTheirOwnChoiceWinsOverIt)
{
    const struct
    {
        const char* what;
        const char* settings; // the user's config.ini, none for a new player
        const char* title;
    } cases[] = {
        {"a new player", nullptr, "Siedlung"},
        {"an own choice", "[Game]\nlanguage = en\n", "Settlement"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(userFolder);
        if (c.settings)
            writeUserSettings(c.settings);
        cProgram program(home);
        ASSERT_TRUE(startEngine(program, {"LANG=de_DE.UTF-8"}));
        Window window = 0;
        ASSERT_TRUE(findWindow(program, window));
        char* title = nullptr;
        ASSERT_NE(XFetchName(xDisplay(), window, &title), 0);
        EXPECT_STREQ(title, c.title);
        XFree(title);
        closeDisplay();
        EXPECT_TRUE(terminate(program));
    }
}

TEST_F(Program, ALockThatCannotBeTakenIsAWarningAndTheRunningCopysLogStays)
{
    // This account's lock file is a folder: neither copy can take it.
    const std::string lock = home / "run/lc_Velmora-settlement.lock";
    fs::create_directories(lock);
    cProgram first(home);
    ASSERT_TRUE(startEngine(first));

    cProgram second(home);
    const std::string errors = home / "stderr.txt";
    second.captureStderr(errors);
    second.start();
    // Both run; the second one's start-up is the second "Engine is created." of the log.
    const Clock::time_point end = Clock::now() + kStartTimeout;
    const auto bothStarted = [this] {
        const std::string text = log();
        const size_t at = text.find("Engine is created.");
        return at != std::string::npos && text.find("Engine is created.", at + 1) != std::string::npos;
    };
    while (Clock::now() < end && second.isRunning() && !bothStarted())
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(bothStarted()) << log();
    const std::string text = log();
    EXPECT_EQ(countLogStarts(text), 2u) << "the first copy's log was cut:\n" << text;
    const std::string warning = "WARNING\tThe lock file \"" + lock + "\" cannot be taken";
    EXPECT_NE(text.find(warning), std::string::npos) << text;
    EXPECT_NE(test::readFile(errors).find(warning), std::string::npos) << test::readFile(errors);

    for (cProgram* program : {&first, &second})
        EXPECT_TRUE(terminate(*program));
}

// A copy of the program in a folder of the test's own, with the data folder the case makes.
class ProgramElsewhere : public Program
{
protected:
    ProgramElsewhere()
    {
        fs::create_directories(folder);
        fs::copy_file(test::kProgramPath, program);
    }

    // Runs the copy to its end; its stderr.
    std::string runToTheEnd(cProgram& copy)
    {
        const std::string errors = home / "stderr.txt";
        copy.setProgram(program);
        copy.captureStderr(errors);
        copy.start();
        EXPECT_EQ(copy.waitForExit(), 1);
        return test::readFile(errors);
    }

    std::string folder = home / "game";
    std::string program = folder + "/settlement";
};

TEST_F(ProgramElsewhere, AFailedStartIsOneLineInPlainWordsWithTheFileNamed)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // under the executable's folder
        std::string message;
    };
    const std::string appPath = test::readFile(std::string(test::kSourceRoot) + "/assets/config/app.path");
    const Case cases[] = {
        {"no data folder",
         {},
         "settlement: The game's data folder is missing: neither '" + folder + "/assets/' nor '" +
             home.path().string() + "/share/settlement/' exists.\n"},
        {"no settings", {{"assets/config/app.path", appPath}}, "settlement: File 'config/config.ini' is not found.\n"},
        {"settings of terminal controls",
         {{"assets/config/app.path", appPath},
          {"assets/config/config.ini", "a\x1b[2J\x07"
                                       "b = 1\n"}},
         "settlement: Key 'a\\x1B[2J\\x07b' stands before any section in 'config/config.ini'.\n"},
    };
    for (const Case& c : cases)
    {
        fs::remove_all(folder + "/assets");
        for (const auto& [name, bytes] : c.files)
        {
            fs::create_directories(fs::path(folder + "/" + name).parent_path());
            test::writeFile(folder + "/" + name, bytes);
        }
        cProgram copy(home);
        EXPECT_EQ(runToTheEnd(copy), c.message) << c.what;
        EXPECT_EQ(crashReportFiles(), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(Program, ACommandLineValueItCannotUseEndsTheStartNamingIt)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"-test=abc"}, "\"-test\" cannot take the value \"abc\""},
        {{"-test="}, "\"-test\" cannot take the value \"\""},
        {{"-test=bogus:1"}, "\"-test\" cannot take the value \"bogus:1\""},
        {{"-test=0"}, "\"-test\" cannot take the value \"0\""},
        {{"-test=99"}, "\"-test\" cannot take the value \"99\""},
        {{"-test-scene=two"}, "\"-test-scene\" cannot take the value \"two\""},
        {{"-test-scene=2", "-stage=-1"}, "\"-stage\" cannot take the value \"-1\""},
    };
    const std::string errors = home / "stderr.txt";
    for (const auto& c : cases)
    {
        cProgram program(home);
        program.setArguments(c.arguments);
        program.captureStderr(errors);
        startWatched(program);
        EXPECT_EQ(program.waitForExit(), 1) << c.arguments[0];
        EXPECT_NE(test::readFile(errors).find(c.message), std::string::npos) << test::readFile(errors);
        EXPECT_NE(log().find(c.message), std::string::npos) << log();
        EXPECT_EQ(crashReportFiles(), std::vector<std::string>{}) << c.arguments[0];
    }
}

// The X server's cursor image against a cursor design; empty when they are the same.
std::string cursorDifference(const XFixesCursorImage& image, const cCanvas& design, int hotX, int hotY)
{
    if (int(image.width) != int(design.getWidth()) || int(image.height) != int(design.getHeight()))
        return "a cursor of " + std::to_string(image.width) + " x " + std::to_string(image.height);
    if (image.xhot != hotX || image.yhot != hotY)
        return "the hot spot " + std::to_string(image.xhot) + ", " + std::to_string(image.yhot);
    for (int y = 0; y < int(image.height); ++y)
        for (int x = 0; x < int(image.width); ++x)
        {
            const sRgba c = design.get(x, y);
            // The design has only opaque and clear pixels, so premultiplying changes nothing.
            const uint32_t expected = c.a ? uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b : 0;
            const uint32_t actual = uint32_t(image.pixels[y * int(image.width) + x]);
            if (actual != expected)
                return "the pixel " + std::to_string(x) + ", " + std::to_string(y) + " " + std::to_string(actual);
        }
    return std::string();
}

TEST_F(Program, TheHardwareCursorOverTheWindowIsTheNormalPicture)
{
    writeUserSettings("[Input]\nhardware_cursor = 1\n");
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 200 150"));
    const cCanvas design = pictures::makeCursor(0);
    std::string difference = "no cursor image";
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (!difference.empty() && Clock::now() < end)
    {
        if (XFixesCursorImage* image = XFixesGetCursorImage(xDisplay()))
        {
            difference = cursorDifference(*image, design, pictures::kCursorTip[0], pictures::kCursorTip[1]);
            XFree(image);
        }
        if (!difference.empty())
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(difference, "");
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// The pixels of the window's top-left corner, where the debug overlay shows.
std::vector<uint32_t> overlayCorner(Display* display, Window window)
{
    const sScreenshot shot = takeScreenshot(display, window);
    std::vector<uint32_t> corner;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 240; ++x)
            corner.push_back(shot.at(x, y));
    return corner;
}

// Polls the corner until it differs from the reference (or equals it) or the time runs out.
bool waitForCorner(Display* display, Window window, const std::vector<uint32_t>& reference, bool differing,
                   Clock::duration timeout)
{
    const Clock::time_point end = Clock::now() + timeout;
    do
    {
        if ((overlayCorner(display, window) != reference) == differing)
            return true;
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < end);
    return false;
}

TEST_F(Program, AltF1ShowsAndHidesTheDebugOverlayOnlyWithDebugFeatures)
{
    for (const bool debugFeatures : {true, false})
    {
        SCOPED_TRACE(debugFeatures ? "with debug features" : "without");
        // Straight to the menu, whose corner then stands still.
        writeUserSettings(debugFeatures ? "[Game]\nshow_logo = 0\n[Debug]\nenable_debug_features = 1\nshow_fps = 1\n"
                                        : "[Game]\nshow_logo = 0\n[Debug]\nshow_fps = 1\n");
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        // The mouse cursor away from the corner.
        ASSERT_TRUE(xdotool(window, "mousemove --window %w 1000 700"));
        // Once the menu has faded in and the start screen has appeared over it, the corner (with the
        // screen frame's pieces) stays as it is.
        waitForMenu(display, window, true, debugFeatures ? "overlay_start.png" : "overlay_start_plain.png");
        const std::vector<uint32_t> plain = overlayCorner(display, window);
        const std::string altF1 = "windowfocus --sync %w key alt+F1";

        ASSERT_TRUE(xdotool(window, altF1));
        if (debugFeatures)
        {
            EXPECT_TRUE(waitForCorner(display, window, plain, true, kStartTimeout)) << "no overlay";
            (void)saveScreenshot(takeScreenshot(display, window), "debug_overlay.png");
            ASSERT_TRUE(xdotool(window, altF1));
            EXPECT_TRUE(waitForCorner(display, window, plain, false, kStartTimeout)) << "the overlay stays";
        }
        else
            EXPECT_FALSE(waitForCorner(display, window, plain, true, 2s)) << "an overlay without debug features";
        closeDisplay();
        EXPECT_TRUE(terminate(program));
        expectCleanRun(log());
    }
}

} // namespace
} // namespace program_test
