// The whole program: the real executable started on the data folder, with its home in a temporary
// folder, under the X server of the environment (the tests run under xvfb-run).

#include "engine/base/ValueTypeText.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Ini.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaveCapture.h"
#include "tools/picture_maker/Pictures.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Generous: the sanitizer builds start slowly on a busy machine.
constexpr auto kStartTimeout = 30s;
constexpr auto kExitTimeout = 30s;

std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The texts of the log's lines ("<h:mm:ss>", tab, level, tab, text), as level + tab + text.
std::vector<std::string> logEntries(const std::string& log)
{
    std::vector<std::string> entries;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        if (line.empty() || line[0] != '<')
            continue;
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            entries.push_back(trimmed(line.substr(tab + 1)));
    }
    return entries;
}

// One copy of the program. The home, runtime and temporary folders are the test's own; several
// copies of one test share them.
class cProgram
{
public:
    explicit cProgram(const test::TempFolder& home) : m_home(home.path().string()) {}
    ~cProgram()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Another executable (a copy elsewhere) in place of the program.
    void setProgram(const std::string& path) { m_program = path; }
    // The program's stderr goes to the file.
    void captureStderr(const std::string& path) { m_stderrPath = path; }
    // Command-line words after the program's name.
    void setArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }

    // extraVariables replace those of the environment with their names; the removed ones (names)
    // are not passed on.
    void start(const std::vector<std::string>& extraVariables = {}, const std::vector<std::string>& removed = {})
    {
        const auto overridden = [&extraVariables](const std::string& text) {
            for (const std::string& extra : extraVariables)
                if (text.rfind(extra.substr(0, extra.find('=') + 1), 0) == 0)
                    return true;
            return false;
        };
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (text.rfind("XDG_", 0) != 0 && name != "HOME" && name != "TMPDIR" && name != "ASAN_OPTIONS" &&
                !overridden(text) && std::find(removed.begin(), removed.end(), name) == removed.end())
                variables.push_back(text);
        }
        variables.push_back("HOME=" + m_home);
        variables.push_back("XDG_RUNTIME_DIR=" + m_home + "/run");
        variables.push_back("TMPDIR=" + m_home + "/tmp");
        // The X server and GL drivers leak; this program's leaks are the in-process tests' business.
        variables.push_back("ASAN_OPTIONS=detect_leaks=0");
        variables.push_back("SETTLEMENT_NO_MESSAGE_BOXES=1");
        for (const std::string& extra : extraVariables)
        {
            // The environment's reader takes the first of equal names: drop the earlier one.
            const std::string name = extra.substr(0, extra.find('=') + 1);
            std::erase_if(variables, [&name](const std::string& variable) { return variable.rfind(name, 0) == 0; });
            variables.push_back(extra);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        fs::create_directories(m_home + "/run");
        fs::permissions(m_home + "/run", fs::perms::owner_all);
        fs::create_directories(m_home + "/tmp");
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            if (!m_stderrPath.empty())
            {
                const int fd = open(m_stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || dup2(fd, STDERR_FILENO) < 0)
                    _exit(126);
            }
            std::vector<char*> argv = {m_program.data()};
            for (std::string& argument : m_arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execve(m_program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
    }

    pid_t pid() const { return m_pid; }

    // The exit status, or nothing when the program still runs after the timeout.
    std::optional<int> waitForExit(Clock::duration timeout = kExitTimeout)
    {
        const Clock::time_point end = Clock::now() + timeout;
        do
        {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        } while (Clock::now() < end);
        return std::nullopt;
    }

    bool isRunning()
    {
        int status = 0;
        return m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == 0;
    }

    // Context switches the main thread asked for: one per slept frame, as the program waits
    // nowhere else while it runs when it draws without a display (kDrawingWithoutWaits).
    long mainThreadWaits() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/task/" + std::to_string(m_pid) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                return std::stol(line.substr(line.find(':') + 1));
        return -1;
    }

private:
    std::string m_home;
    std::string m_program = PROGRAM_PATH;
    std::string m_stderrPath;
    std::vector<std::string> m_arguments;
    pid_t m_pid = -1;
};

// The process id a window names in _NET_WM_PID; -1 without one.
pid_t windowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data)
    {
        if (items == 1 && format == 32)
            pid = pid_t(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

// The first window under the parent whose _NET_WM_PID is the process id, the parent's children
// before their own children (a window manager puts the game window into a frame of its own); 0
// when none.
Window findWindowUnder(Display* display, Window parent, pid_t pid, Atom pidAtom)
{
    Window root = 0;
    Window itsParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &itsParent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        if (windowPid(display, children[i], pidAtom) == pid)
            found = children[i];
    for (unsigned i = 0; i < count && !found; ++i)
        found = findWindowUnder(display, children[i], pid, pidAtom);
    XFree(children);
    return found;
}

// The game window of the process: the window whose _NET_WM_PID is the process id.
Window findWindowOf(Display* display, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    return pidAtom == None ? 0 : findWindowUnder(display, DefaultRootWindow(display), pid, pidAtom);
}

// Runs xdotool with every "%w" of the arguments naming the window; true when it succeeded. The X
// server has taken its events when it returns (it ends with a round trip), so mouse moves need no
// --sync, which waits about 20 seconds for a move onto the point where the mouse already is.
bool xdotool(Window window, std::string arguments)
{
    const std::string id = std::to_string(window);
    for (size_t at = arguments.find("%w"); at != std::string::npos; at = arguments.find("%w", at + id.size()))
        arguments.replace(at, 2, id);
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

class Program : public testing::Test
{
protected:
    Program()
    {
        const std::string appPath = trimmed(test::readFile(std::string(SOURCE_ROOT) + "/assets/config/app.path"));
        userFolder = home / (".local/share/" + appPath);
    }

    std::string log() const { return test::readFile(userFolder + "/game.log"); }

    // What a crash report leaves: its archive on the desktop, its files in the temporary folder.
    std::vector<std::string> crashReportFiles() const
    {
        std::vector<std::string> files;
        std::error_code ignored;
        for (const char* folder : {"Desktop", "tmp"})
            for (const auto& entry : fs::recursive_directory_iterator(home / folder, ignored))
                files.push_back(entry.path().string());
        return files;
    }

    // Starts a copy whose start-up is watched through a fresh log (the last copy's log removed).
    void startWatched(cProgram& program, const std::vector<std::string>& extraVariables = {},
                      const std::vector<std::string>& removed = {}) const
    {
        fs::remove(userFolder + "/game.log");
        program.start(extraVariables, removed);
    }

    // Waits until the engine start-up and the general loop's set-up have ended: the main loop runs.
    bool waitForEngine(cProgram& program) const
    {
        const Clock::time_point end = Clock::now() + kStartTimeout;
        while (Clock::now() < end && program.isRunning())
        {
            if (log().find("Activate general loop") != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Starts the copy (see startWatched) and waits for the end of its engine start-up.
    testing::AssertionResult startEngine(cProgram& program, const std::vector<std::string>& extraVariables = {}) const
    {
        startWatched(program, extraVariables);
        if (waitForEngine(program))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the engine did not start; the log:\n" << log();
    }

    // Ends the copy with SIGTERM; a success when it then exits with status 0.
    static testing::AssertionResult terminate(cProgram& program)
    {
        if (kill(program.pid(), SIGTERM) != 0)
            return testing::AssertionFailure() << "the program is gone";
        const std::optional<int> status = program.waitForExit();
        if (status == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "exit status " << (status ? std::to_string(*status) : "none: it runs on");
    }

    // Opens the X display of the environment (xvfb-run); it stays open until closeDisplay or the
    // end of the test.
    testing::AssertionResult openDisplay()
    {
        m_display.reset(XOpenDisplay(nullptr));
        if (m_display)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the test needs an X server (xvfb-run)";
    }
    // Opens the display and finds the copy's window in it.
    testing::AssertionResult findWindow(const cProgram& program, Window& window)
    {
        if (testing::AssertionResult opened = openDisplay(); !opened)
            return opened;
        window = findWindowOf(xDisplay(), program.pid());
        if (window != 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the program shows no window";
    }
    // Starts the copy (see startEngine) and finds its window (see findWindow).
    testing::AssertionResult startWithWindow(cProgram& program, Window& window)
    {
        if (testing::AssertionResult started = startEngine(program); !started)
            return started;
        return findWindow(program, window);
    }
    Display* xDisplay() const { return m_display.get(); }
    void closeDisplay() { m_display.reset(); }

    // With the shipped version file beside them: a user folder without one is wiped at the start.
    void writeUserSettings(const std::string& text) const
    {
        fs::create_directories(userFolder);
        fs::copy_file(std::string(SOURCE_ROOT) + "/assets/config/version.ini", userFolder + "/version.ini",
                      fs::copy_options::overwrite_existing);
        test::writeFile(userFolder + "/config.ini", text);
    }

    test::TempFolder home;
    std::string userFolder;

private:
    struct sDisplayCloser
    {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };
    std::unique_ptr<Display, sDisplayCloser> m_display;
};

// How many runs wrote into the log.
size_t countLogStarts(const std::string& log)
{
    size_t starts = 0;
    for (size_t at = log.find("--- Log started"); at != std::string::npos; at = log.find("--- Log started", at + 1))
        ++starts;
    return starts;
}

const std::vector<std::string> kStartUp = {
    "NOTICE\tFile manager & log manager have been created.",
    "NOTICE\tCheck user data version...",
    "NOTICE\tInitializing settings manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing string manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing resource manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing font manager...",
    "NOTICE\t  complete.",
    "NOTICE\tCheck DirectX version...",
    "NOTICE\t  DirectX 9 or better has been found.",
    "NOTICE\tCheck hardware requirements...",
    "NOTICE\tCreate game window...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing timer...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing graphics...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing sound...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing input...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing keyboard layout...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing game preferences...",
    "NOTICE\t  complete.",
    "NOTICE\tLoad default UI params...",
    "NOTICE\t  complete.",
    "NOTICE\tEngine is created.",
    "NOTICE\tLoad common resources",
    "NOTICE\tLoad cursor modes",
    "NOTICE\tCreate user data storages",
    "NOTICE\tLoad preferences & choose the necessary loop",
    "NOTICE\tCreate sound player",
    "NOTICE\tCreate music player",
    "NOTICE\tCreate ambient player",
    "NOTICE\tLoad sounds & music",
    "NOTICE\tCreate cheat manager",
    "NOTICE\tCreate common dialogs",
    "NOTICE\tCreate fade",
    "NOTICE\tActivate general loop",
};

const std::vector<std::string> kShutDown = {
    "NOTICE\tRelease game preferences...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease keyboard layout...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease input...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease sound...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease graphics...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease timer...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease font manager...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease resource manager...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease string manager...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease settings manager...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease file manager...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease command line data...",
    "NOTICE\t  complete.",
};

// Where the expected lines appear in order among the entries (the managers' own lines may come
// between them); the index past the last one found, or npos when one is missing.
size_t findInOrder(const std::vector<std::string>& entries, const std::vector<std::string>& expected, size_t from)
{
    for (const std::string& line : expected)
    {
        while (from < entries.size() && entries[from] != line)
            ++from;
        if (from == entries.size())
            return std::string::npos;
        ++from;
    }
    return from;
}

void expectCleanRun(const std::string& log)
{
    const std::vector<std::string> entries = logEntries(log);
    const size_t started = findInOrder(entries, kStartUp, 0);
    ASSERT_NE(started, std::string::npos) << log;
    // Nothing is released before the engine is created.
    for (size_t i = 0; i < started; ++i)
        EXPECT_EQ(entries[i].find("Release"), std::string::npos) << entries[i];
    EXPECT_NE(findInOrder(entries, kShutDown, started), std::string::npos) << log;
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 2], "NOTICE\tRelease command line data...");
    EXPECT_EQ(entries.back(), "NOTICE\t  complete.");
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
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

// What a window manager sends when the close box is clicked.
void sendCloseRequest(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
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

// The root window's pixels, rows top to bottom, as 0xRRGGBB values.
struct sScreenshot
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// The lowest set bit of a mask, and the channel that mask selects in a pixel, as 8 bits.
int shiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The window's pixels; the root window's by default.
sScreenshot takeScreenshot(Display* display, Window window = 0)
{
    sScreenshot shot;
    const Window root = window ? window : DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return shot;
    XImage* image =
        XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    struct sChannel
    {
        unsigned long mask;
        int shift;
        unsigned long bits;
    } channels[3];
    const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    for (int i = 0; i < 3; ++i)
    {
        const int shift = shiftOf(masks[i]);
        const unsigned long bits = masks[i] >> shift;
        channels[i] = {masks[i], shift, bits ? bits : 1};
    }
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint32_t rgb = 0;
            for (const sChannel& channel : channels)
                rgb = rgb << 8 | uint32_t(((pixel & channel.mask) >> channel.shift) * 255 / channel.bits);
            shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)] = rgb;
        }
    XDestroyImage(image);
    return shot;
}

bool savePng(const sScreenshot& shot, const std::string& path)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(shot.pixels.size() * 3);
    for (const uint32_t pixel : shot.pixels)
        rgb.insert(rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(shot.width);
    image.height = png_uint_32(shot.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The shot as a PNG of that name in the screenshot folder.
testing::AssertionResult saveScreenshot(const sScreenshot& shot, const std::string& name)
{
    fs::create_directories(SCREENSHOT_FOLDER);
    const std::string path = std::string(SCREENSHOT_FOLDER) + "/" + name;
    if (savePng(shot, path))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << path;
}

// Screenshots of the window (the root window when 0) until the shot passes or the start timeout
// passes; the last one.
sScreenshot pollShot(Display* display, Window window, const std::function<bool(const sScreenshot&)>& passes)
{
    sScreenshot shot;
    const Clock::time_point end = Clock::now() + kStartTimeout;
    do
    {
        std::this_thread::sleep_for(70ms);
        shot = takeScreenshot(display, window);
    } while (!passes(shot) && Clock::now() < end);
    return shot;
}

// As pollShot, the last shot saved as the PNG.
sScreenshot waitForShot(Display* display, Window window, const std::function<bool(const sScreenshot&)>& passes,
                        const std::string& name)
{
    const sScreenshot shot = pollShot(display, window, passes);
    EXPECT_TRUE(saveScreenshot(shot, name));
    return shot;
}

// Each channel of the pixel within the tolerance of the colour.
bool isNear(uint32_t pixel, const sRgba& color, int tolerance)
{
    return std::abs(int(pixel >> 16 & 0xFF) - color.r) <= tolerance &&
           std::abs(int(pixel >> 8 & 0xFF) - color.g) <= tolerance &&
           std::abs(int(pixel & 0xFF) - color.b) <= tolerance;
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

// Whether a window manager runs (it names its check window on the root), waiting a little for one
// started together with the test.
bool hasWindowManager(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Clock::time_point end = Clock::now() + 5s;
    do
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                               &items, &after, &data) == Success &&
            data)
        {
            XFree(data);
            if (items == 1)
                return true;
        }
        std::this_thread::sleep_for(50ms);
    } while (Clock::now() < end);
    return false;
}

// A data file's ini document, read from the source tree.
cIni readDataIni(const std::string& name)
{
    const std::string bytes = test::readFile(std::string(SOURCE_ROOT) + "/assets/" + name);
    cIni ini(RBS::String::fromUtf8(name), false);
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The "position" key of a section of a data-folder ini.
Vector2 iniPosition(const std::string& file, const char* section)
{
    Vector2 position;
    fromString(position, readDataIni(file).getValue(section, "position"));
    return position;
}

// A point of a test screen section's "position" key.
Vector2 testScreenPosition(const char* section) { return iniPosition("config/test_screen.ini", section); }

// Where the test screen places its card: a key of section "TEST_CARD" of "config/test_screen.ini",
// else of the section it includes.
Vector2 testCardKey(const char* key)
{
    const cIni screen = readDataIni("config/test_screen.ini");
    const RBS::String section = "TEST_CARD";
    Vector2 value;
    if (!screen.getValue(section, "ini").isEmpty())
        fromString(
            value,
            readDataIni(screen.getValue(section, "ini").toUtf8()).getValue(screen.getValue(section, "tag"), key));
    fromString(value, screen.getValue(section, key));
    return value;
}

// A corner of the test card: the screen point that shows it and its colour.
struct sCardCorner
{
    std::pair<int, int> point;
    sRgba color;
};

// Where the test card's corners show when the game area is scaled by `screenScale` with its left
// edge at `left`: the card is centred on its position in the game area (the test screen's file).
std::vector<sCardCorner> cardCorners(float screenScale, int left)
{
    const Vector2 position = testCardKey("position");
    const Vector2 cardScale = testCardKey("scale");
    const auto cardPoint = [&](int x, int y) {
        const float gameX = position.x + (float(x) + 0.5f - float(pictures::kTestCardWidth) / 2) * cardScale.x;
        const float gameY = position.y + (float(y) + 0.5f - float(pictures::kTestCardHeight) / 2) * cardScale.y;
        return std::pair<int, int>(left + int(gameX * screenScale), int(gameY * screenScale));
    };
    const int inset = pictures::kCornerSize / 4;
    const int right = int(pictures::kTestCardWidth) - 1 - inset;
    const int bottom = int(pictures::kTestCardHeight) - 1 - inset;
    return {{cardPoint(inset, inset), pictures::kTopLeftCorner},
            {cardPoint(right, inset), pictures::kTopRightCorner},
            {cardPoint(inset, bottom), pictures::kBottomLeftCorner},
            {cardPoint(right, bottom), pictures::kBottomRightCorner}};
}

bool showsCorners(const sScreenshot& shot, const std::vector<sCardCorner>& corners)
{
    for (const auto& [point, color] : corners)
        if (point.first >= shot.width || point.second >= shot.height ||
            !isNear(shot.at(point.first, point.second), color, 12))
            return false;
    return true;
}

// Screenshots until the corners show or the start timeout passes; the last one, saved as the PNG.
sScreenshot waitForCorners(Display* display, const std::vector<sCardCorner>& corners, const std::string& name)
{
    return waitForShot(
        display, 0, [&](const sScreenshot& shot) { return showsCorners(shot, corners); }, name);
}

// Each corner shows in the shot in its colour.
void expectCorners(const sScreenshot& shot, const std::vector<sCardCorner>& corners)
{
    for (const auto& [point, color] : corners)
        EXPECT_TRUE(isNear(shot.at(point.first, point.second), color, 12))
            << "at " << point.first << ", " << point.second << ": " << std::hex << shot.at(point.first, point.second);
}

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
        // The menu stage runs once its group has loaded.
        ASSERT_TRUE(openDisplay());
        waitForCorners(xDisplay(), cardCorners(1.0f, 0), mute ? "music_muted.png" : "music.png");
        closeDisplay();
        std::this_thread::sleep_for(2s);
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

TEST_F(Program, FullScreenWithoutAWindowManagerShowsTheWholeGameArea)
{
    // The X server of this test has a 1280 x 800 screen and no window manager
    // (tests/CMakeLists.txt): the 1024 x 768 game area scales by 800 / 768 to 1067 x 800, its
    // left edge at 107.
    writeUserSettings("[Graphics]\nfullscreen = 1\nwidescreen = 0\n");
    ASSERT_TRUE(openDisplay());
    Display* display = xDisplay();
    cProgram program(home);
    ASSERT_TRUE(startEngine(program));
    const std::vector<sCardCorner> corners = cardCorners(800.0f / 768.0f, 107);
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

// The top-left corner, in game units, of a centred picture of that size placed by the "position"
// of a section of "config/test_screen.ini".
std::pair<int, int> testScreenCorner(const char* section, unsigned width, unsigned height)
{
    const Vector2 position = testScreenPosition(section);
    return {int(position.x) - int(width) / 2, int(position.y) - int(height) / 2};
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

    // The first frames take a moment.
    const std::vector<sCardCorner> corners = cardCorners(1080.0f / 768.0f, 240);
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

// The picture's part (left, top, width by height) appears unchanged, pixel for pixel, at (x, y) of
// the shot.
bool showsExactly(const sScreenshot& shot, int x, int y, const cCanvas& picture, int left, int top, int width,
                  int height)
{
    if (x < 0 || y < 0 || x + width > shot.width || y + height > shot.height)
        return false;
    const std::vector<uint8_t>& pixels = picture.getPixels();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const size_t at = (size_t(top + row) * picture.getWidth() + size_t(left + column)) * 4;
            const uint32_t expected = uint32_t(pixels[at]) << 16 | uint32_t(pixels[at + 1]) << 8 | pixels[at + 2];
            if (shot.at(x + column, y + row) != expected)
                return false;
        }
    return true;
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

// ---- the test screen's texts ---------------------------------------------------------------------

// A text of the string table, "en" or "de", read from the data folder's strings.xml (the test
// screen's texts need no entities).
std::string tableText(const std::string& key, const std::string& language)
{
    const std::string table = test::readFile(std::string(SOURCE_ROOT) + "/assets/xml/strings.xml");
    const std::string data = "<Data ss:Type=\"String\">";
    size_t at = table.find(data + key + "</Data>");
    if (at == std::string::npos)
        return std::string();
    for (int column = language == "en" ? 1 : 2; column > 0; --column)
        at = table.find(data, at + 1);
    const size_t begin = at + data.size();
    return table.substr(begin, table.find("</Data>", begin) - begin);
}

// The pen advance of a plain text in a baked font of the data folder, in pixels: the glyphs'
// advances and kerning pairs times the font texture's width.
float bakedTextWidth(const std::string& font, const std::string& text)
{
    const fs::path folder = fs::path(PROGRAM_PATH).parent_path() / "assets/fonts";
    const std::string rbf = test::readFile((folder / (font + ".rbf")).string());
    cFontMetrics metrics(RBS::String::fromUtf8(font), false);
    metrics.parse(reinterpret_cast<const uint8_t*>(rbf.data()), uint32_t(rbf.size()));
    // The PNG's width: big-endian at byte 16, in its IHDR chunk.
    const std::string png = test::readFile((folder / (font + ".png")).string());
    float textureWidth = 0;
    for (int i = 16; i < 20 && png.size() >= 24; ++i)
        textureWidth = textureWidth * 256 + float(uint8_t(png[size_t(i)]));
    const RBS::String units = RBS::String::fromUtf8(text);
    float width = 0;
    for (uint32_t i = 0; i < units.length(); ++i)
    {
        const int code = int(units[i]);
        width += metrics.getGlyph(code).advance * textureWidth;
        if (i > 0)
            width += metrics.getKerningX(int(units[i - 1]), code) * textureWidth;
    }
    return width;
}

bool isLit(uint32_t pixel) { return (pixel >> 16 & 0xFF) > 150 || (pixel >> 8 & 0xFF) > 150 || (pixel & 0xFF) > 150; }
bool isTextRed(uint32_t pixel) { return (pixel >> 16 & 0xFF) > 170 && (pixel >> 8 & 0xFF) < 90 && (pixel & 0xFF) < 90; }
// The debug outline's colour.
bool isOutlineGreen(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) < 60 && (pixel >> 8 & 0xFF) > 200 && (pixel & 0xFF) < 60;
}

// The columns from the first to the last pixel that passes, in a box of the shot (right and bottom
// excluded); left > right when none does.
struct sExtent
{
    int left = 1 << 20;
    int right = -1;
    int count = 0;

    int width() const { return right - left + 1; }
    float centre() const { return float(left + right + 1) / 2; }
};

sExtent extentOf(const sScreenshot& shot, int x0, int y0, int x1, int y1, bool (*passes)(uint32_t))
{
    sExtent extent;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            if (passes(shot.at(x, y)))
            {
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                ++extent.count;
            }
    return extent;
}

// Where the picture shows unchanged, pixel for pixel, inside the box; (-1, -1) when nowhere.
std::pair<int, int> findPicture(const sScreenshot& shot, const cCanvas& picture, int x0, int y0, int x1, int y1)
{
    const int width = int(picture.getWidth());
    const int height = int(picture.getHeight());
    for (int y = y0; y + height <= y1; ++y)
        for (int x = x0; x + width <= x1; ++x)
            if (showsExactly(shot, x, y, picture, 0, 0, width, height))
                return {x, y};
    return {-1, -1};
}

// The one-line texts of config/test_screen.ini, in game pixels of the unscaled window: the font
// each is set in, its line height, the columns it may take beside the card, and whether it ends on
// its point (else it is centred on it).
struct sScreenText
{
    const char* section;
    const char* key;
    const char* font;
    int lineHeight;
    int left;
    int right;
    bool rightAligned;
};
const sScreenText kTitle = {"TITLE", "test_screen_title", "title", 32, 0, 1024, false};
const sScreenText kRightLine = {"RIGHT_LINE", "test_screen_right", "main", 20, 768, 1024, true};
// Its row is shared with the buttons of the right column: only the card's columns are searched.
const sScreenText kCentredLine = {"CENTRED_LINE", "test_screen_centre", "main", 20, 256, 768, false};
// The paragraph's box: its position, wrap width, and room for its lines.
constexpr int kParagraphLeft = 16;
constexpr int kParagraphTop = 136;
constexpr int kParagraphWidth = 224;
constexpr int kParagraphBottom = 136 + 260;

// The lit columns of a one-line text (its row of the screen, from its top).
sExtent lineExtent(const sScreenshot& shot, const sScreenText& text, bool (*passes)(uint32_t) = isLit)
{
    const int top = int(testScreenPosition(text.section).y);
    return extentOf(shot, text.left, top, text.right, top + text.lineHeight, passes);
}

// Screenshots of the window until the paragraph's picture shows or the start timeout passes;
// the last one, saved as the PNG.
sScreenshot waitForTexts(Display* display, Window window, const std::string& name)
{
    const cCanvas icon = pictures::makeTextIcon();
    const auto shown = [&](const sScreenshot& shot) {
        return findPicture(shot, icon, kParagraphLeft, kParagraphTop, kParagraphLeft + kParagraphWidth,
                           kParagraphBottom)
                   .first >= 0;
    };
    return waitForShot(display, window, shown, name);
}

// The texts of the language where they belong: the title and the centred line centred on their
// points, the right line ending on its point, each as wide as its words in its font (the lit
// pixels lie within a few pixels of the pen's advance); the paragraph within its width, reaching
// from edge to edge, with its red words and its picture.
void expectScreenTexts(const sScreenshot& shot, const std::string& language)
{
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
    {
        const sExtent lit = lineExtent(shot, text);
        const float expected = bakedTextWidth(text.font, tableText(text.key, language));
        ASSERT_GT(expected, 0) << text.key;
        EXPECT_NEAR(float(lit.width()), expected, 8.0f) << text.key << " in " << language;
        const Vector2 position = testScreenPosition(text.section);
        if (text.rightAligned)
            EXPECT_NEAR(float(lit.right + 1), position.x, 6.0f) << text.key;
        else
            EXPECT_NEAR(lit.centre(), position.x, 4.0f) << text.key;
    }
    const int right = kParagraphLeft + kParagraphWidth;
    const sExtent paragraph = extentOf(shot, 0, kParagraphTop, 256, kParagraphBottom, isLit);
    EXPECT_LE(paragraph.left, kParagraphLeft + 3) << language;
    EXPECT_GE(paragraph.left, kParagraphLeft) << language;
    EXPECT_LE(paragraph.right, right + 1) << language;
    EXPECT_GE(paragraph.right, right - 16) << language << ": the justified lines reach the right edge";
    EXPECT_GT(extentOf(shot, kParagraphLeft, kParagraphTop, right, kParagraphBottom, isTextRed).count, 40) << language;
    EXPECT_GE(findPicture(shot, pictures::makeTextIcon(), kParagraphLeft, kParagraphTop, right, kParagraphBottom).first,
              0)
        << language << ": the picture in the paragraph";
}

TEST_F(Program, ShowsTheTestScreensTextsInPlaceWithTheirRedWordsAndPicture)
{
    // The two languages set their lines at different widths: the check tells them apart.
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
        ASSERT_GT(std::fabs(bakedTextWidth(text.font, tableText(text.key, "en")) -
                            bakedTextWidth(text.font, tableText(text.key, "de"))),
                  20.0f)
            << text.key;
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts.png");
    closeDisplay();
    expectScreenTexts(shot, "en");
    EXPECT_EQ(lineExtent(shot, kCentredLine, isOutlineGreen).count, 0) << "no outline without the debug settings";
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// A copy of the program in the folder (a hard link where the file system allows one) with a copy of
// its data folder beside it ("assets"); the copy's path.
fs::path copyProgramWithData(const fs::path& folder)
{
    const fs::path executable = folder / "settlement";
    std::error_code linkFailed;
    fs::create_hard_link(PROGRAM_PATH, executable, linkFailed);
    if (linkFailed)
        fs::copy_file(PROGRAM_PATH, executable);
    fs::copy(fs::path(PROGRAM_PATH).parent_path() / "assets", folder / "assets", fs::copy_options::recursive);
    return executable;
}

TEST_F(Program, ShowsTheTestScreensTextsInGermanWhenTheGameIsInGerman)
{
    // A copy of the program beside a data folder of its own whose config.ini names German.
    const test::TempFolder copy;
    const fs::path executable = copyProgramWithData(copy.path());
    const fs::path data = copy.path() / "assets";
    std::string config = test::readFile((data / "config/config.ini").string());
    const size_t language = config.find("language = en");
    ASSERT_NE(language, std::string::npos) << config;
    config.replace(language, 13, "language = de");
    fs::remove(data / "config/config.ini");
    test::writeFile((data / "config/config.ini").string(), config);

    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts_german.png");
    closeDisplay();
    expectScreenTexts(shot, "de");
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, OutlinesEveryTextWithTheDebugSettings)
{
    writeUserSettings("[Debug]\nenable_debug_features = 1\ndraw_text_rect = 1\ndraw_debug_graphics = 1\n");
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    const sScreenshot shot = waitForTexts(xDisplay(), window, "texts_outlined.png");
    closeDisplay();

    // Each line's box: its top edge a green row as wide as the text, on the text's first row.
    for (const sScreenText& text : {kTitle, kRightLine, kCentredLine})
    {
        const Vector2 position = testScreenPosition(text.section);
        const int top = int(position.y);
        const float expected = bakedTextWidth(text.font, tableText(text.key, "en"));
        const sExtent edge = extentOf(shot, text.left, top - 1, text.right, top + 2, isOutlineGreen);
        EXPECT_NEAR(float(edge.width()), expected, 3.0f) << text.key;
        // Its sides run down the text's height.
        const sExtent side = extentOf(shot, edge.left, top, edge.left + 1, top + text.lineHeight, isOutlineGreen);
        EXPECT_GE(side.count, text.lineHeight - 3) << text.key;
    }
    // The paragraph's left side runs down its lines.
    EXPECT_GT(
        extentOf(shot, kParagraphLeft - 1, kParagraphTop, kParagraphLeft + 1, kParagraphBottom, isOutlineGreen).count,
        100);
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// ---- the test screen's buttons and scroll bar ----------------------------------------------------

// The mouse to a point of the window, then a press held for a tenth of a second.
bool clickInWindow(Window window, const Vector2& point)
{
    return xdotool(window, "mousemove --window %w " + std::to_string(int(point.x)) + " " +
                               std::to_string(int(point.y)) + " sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep 0.2");
}

// The middle of the slider's orange columns on its row between two columns; -1 without any.
double sliderCentre(const sScreenshot& shot, int y, int x0, int x1)
{
    const sExtent extent =
        extentOf(shot, x0, y, x1, y + 1, [](uint32_t pixel) { return isNear(pixel, pictures::kSliderColor, 24); });
    return extent.count ? double(extent.centre()) : -1.0;
}

// Drags the slider of a scroll bar (its track on the row between left and right) from one point of
// the row through another to a third, and lets go once the slider shows there: the long frames of a
// busy machine cannot take the press, the moves and the release as one. The last shot before the
// release is saved as the PNG.
testing::AssertionResult dragSlider(Display* display, Window window, int row, int left, int right,
                                    const std::vector<int>& path, const std::string& name)
{
    const auto onRow = [row](int x) { return std::to_string(x) + " " + std::to_string(row); };
    std::string arguments = "mousemove --window %w " + onRow(path.front()) + " sleep 0.2 mousedown 1";
    for (size_t i = 1; i < path.size(); ++i)
        arguments += " sleep 0.1 mousemove --window %w " + onRow(path[i]);
    if (!xdotool(window, arguments))
        return testing::AssertionFailure() << "xdotool failed";
    const auto there = [&](const sScreenshot& s) {
        return std::abs(sliderCentre(s, row, left, right) - path.back()) <= 1.5;
    };
    const bool arrived = there(waitForShot(display, window, there, name));
    if (!xdotool(window, "mouseup 1 sleep 0.2"))
        return testing::AssertionFailure() << "xdotool failed";
    if (arrived)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the slider did not follow the mouse to " << path.back();
}

// The lit pixels of a box, row by row: a text's look.
std::vector<bool> litPixels(const sScreenshot& shot, int x0, int y0, int x1, int y1)
{
    std::vector<bool> lit;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            lit.push_back(isLit(shot.at(x, y)));
    return lit;
}

sScreenshot shotAfterAMoment(Display* display, Window window)
{
    std::this_thread::sleep_for(300ms);
    return takeScreenshot(display, window);
}

// The test screen's click count, as its pixels.
std::vector<bool> clickCountLook(const sScreenshot& shot)
{
    const Vector2 clicks = testScreenPosition("CLICKS");
    return litPixels(shot, int(clicks.x) - 30, int(clicks.y), int(clicks.x) + 30, int(clicks.y) + 24);
}

TEST_F(Program, TheTestScreensButtonsAndScrollBarAnswerTheMouse)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "buttons_start.png");

    // The face left of the caption shows the state's colour.
    const Vector2 button = testScreenPosition("BUTTON");
    const int faceX = int(button.x) - int(pictures::kButtonFaceWidth) / 2 + 6;
    const int faceY = int(button.y);
    const auto faceIs = [&](const sRgba& color) {
        return [=](const sScreenshot& s) { return isNear(s.at(faceX, faceY), color, 12); };
    };
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    sScreenshot shot = waitForShot(display, window, faceIs(pictures::kButtonFaceColors[0]), "buttons_normal.png");
    EXPECT_TRUE(faceIs(pictures::kButtonFaceColors[0])(shot)) << "normal";
    ASSERT_TRUE(
        xdotool(window, "mousemove --window %w " + std::to_string(int(button.x)) + " " + std::to_string(faceY)));
    shot = waitForShot(display, window, faceIs(pictures::kButtonFaceColors[1]), "buttons_hover.png");
    EXPECT_TRUE(faceIs(pictures::kButtonFaceColors[1])(shot)) << "hover";

    // A click changes the count under the button.
    const std::vector<bool> noClicks = clickCountLook(shot);
    ASSERT_TRUE(clickInWindow(window, button));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != noClicks; };
    shot = waitForShot(display, window, counted, "buttons_counted.png");
    EXPECT_TRUE(counted(shot)) << "the count shows the click";

    // Three clicks on plus move the slider three steps of 224 / 20 units and change the value.
    const Vector2 bar = testScreenPosition("SCROLL");
    const int row = int(bar.y);
    const int trackLeft = int(bar.x) - 120;
    const int trackRight = int(bar.x) + 120;
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x - 112, 1.5) << "value 0";
    const Vector2 value = testScreenPosition("SCROLL_VALUE");
    const auto valueLook = [&](const sScreenshot& s) {
        return litPixels(s, int(value.x), row - 12, int(value.x) + 40, row + 12);
    };
    const std::vector<bool> valueZero = valueLook(shot);
    const auto sliderNear = [&](double x) {
        return [=](const sScreenshot& s) { return std::abs(sliderCentre(s, row, trackLeft, trackRight) - x) <= 1.5; };
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(clickInWindow(window, bar + Vector2(140, 0)));
    shot = waitForShot(display, window, sliderNear(bar.x - 112 + 224 * 3 / 20.0), "scroll_value_3.png");
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x - 112 + 224 * 3 / 20.0, 1.5) << "value 3";
    EXPECT_NE(valueLook(shot), valueZero);

    // Dragging the slider to the middle sets the middle value.
    const int sliderX = int(std::lround(bar.x - 112 + 224 * 3 / 20.0));
    ASSERT_TRUE(dragSlider(display, window, row, trackLeft, trackRight, {sliderX, sliderX + 30, int(bar.x)},
                           "scroll_dragged.png"));
    shot = waitForShot(display, window, sliderNear(bar.x), "scroll_value_10.png");
    EXPECT_NEAR(sliderCentre(shot, row, trackLeft, trackRight), bar.x, 1.5) << "value 10";

    // The check button shows its mark once clicked, and again without it after a second click.
    const Vector2 check = testScreenPosition("CHECK");
    const int markX = int(check.x) - int(pictures::kButtonFaceWidth) / 2 +
                      (pictures::kCheckMarkRect[0] + pictures::kCheckMarkRect[2]) / 2;
    const int markY = int(check.y) - int(pictures::kButtonFaceHeight) / 2 +
                      (pictures::kCheckMarkRect[1] + pictures::kCheckMarkRect[3]) / 2;
    EXPECT_FALSE(isNear(shot.at(markX, markY), pictures::kCheckMarkColor, 24)) << "unchecked";
    ASSERT_TRUE(clickInWindow(window, check));
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    const auto marked = [&](const sScreenshot& s) { return isNear(s.at(markX, markY), pictures::kCheckMarkColor, 24); };
    shot = waitForShot(display, window, marked, "buttons_checked.png");
    EXPECT_TRUE(marked(shot)) << "checked";
    ASSERT_TRUE(clickInWindow(window, check));
    shot = waitForShot(
        display, window, [&](const sScreenshot& s) { return !marked(s); }, "buttons_unchecked.png");
    EXPECT_FALSE(marked(shot)) << "unchecked again";
    closeDisplay();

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
    EXPECT_EQ(program.waitForExit(5s), 1);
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
    writeUserSettings(damaged);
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
        fs::copy_file(PROGRAM_PATH, program);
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
    const std::string appPath = test::readFile(std::string(SOURCE_ROOT) + "/assets/config/app.path");
    const Case cases[] = {
        {"no data folder", {}, "settlement: File '" + folder + "/assets/' is not found.\n"},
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
        writeUserSettings(debugFeatures ? "[Debug]\nenable_debug_features = 1\nshow_fps = 1\n"
                                        : "[Debug]\nshow_fps = 1\n");
        cProgram program(home);
        Window window = 0;
        ASSERT_TRUE(startWithWindow(program, window));
        Display* display = xDisplay();
        // The mouse cursor away from the corner.
        ASSERT_TRUE(xdotool(window, "mousemove --window %w 1000 700"));
        // Once the start has faded in, the corner (with the screen frame's pieces) stays as it is.
        waitForTexts(display, window, debugFeatures ? "overlay_start.png" : "overlay_start_plain.png");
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

// How many of the effect group's glows (the sections of "config/test_effects.ini") show the colour
// at their centres in the shot of the 1024 x 768 window.
int glowCentresIn(const sScreenshot& shot, const sRgba& color)
{
    const cIni effects = readDataIni("config/test_effects.ini");
    int count = 0;
    for (const char* section : {"FX_1", "FX_2", "FX_3"})
    {
        Vector2 position;
        fromString(position, effects.getValue(section, "position"));
        count += isNear(shot.at(int(position.x), int(position.y)), color, 12) ? 1 : 0;
    }
    return count;
}

TEST_F(Program, TheGlowsButtonHidesTheEffectGroupAndShowsItAgain)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    // Shown, each glow's centre has its colour; hidden, the black background shows there.
    const auto allShown = [](const sScreenshot& shot) { return glowCentresIn(shot, pictures::kGlowCentre) == 3; };
    const auto noneShown = [](const sScreenshot& shot) { return glowCentresIn(shot, sRgba{0, 0, 0, 255}) == 3; };
    ASSERT_TRUE(allShown(waitForShot(display, window, allShown, "glows_start.png"))) << "the glows after the appear";

    const Vector2 button = testScreenPosition("GLOWS_BUTTON");
    ASSERT_TRUE(clickInWindow(window, button));
    EXPECT_TRUE(noneShown(waitForShot(display, window, noneShown, "glows_hidden.png"))) << "hidden by the first click";
    ASSERT_TRUE(clickInWindow(window, button));
    EXPECT_TRUE(allShown(waitForShot(display, window, allShown, "glows_shown.png"))) << "shown by the second click";
    closeDisplay();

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

TEST_F(Program, TheStartShowsTheLoadingBarGrowingAndThenFadesTheTestScreenIn)
{
    // The loader takes about a file a frame: a copy whose menu group has 400 more pictures keeps
    // the bar on screen long enough to be seen growing.
    const test::TempFolder copy;
    const fs::path executable = copyProgramWithData(copy.path());
    const fs::path extra = copy.path() / "assets/pictures/extra";
    fs::create_directories(extra);
    for (int i = 0; i < 400; ++i)
        fs::copy_file(copy.path() / "assets/pictures/page/picture_1.png",
                      extra / ("picture_" + std::to_string(i) + ".png"));
    cProgram program(home);
    program.setProgram(executable.string());
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();

    // Screenshots as fast as they come until the card is whole: the bar's partial fills in order,
    // then a card in place under the fade.
    const cCanvas card = pictures::makeTestCard();
    const std::vector<sCardCorner> corners = cardCorners(1.0f, 0);
    std::vector<int> partialFills;
    bool fadeSeen = false;
    sScreenshot shot;
    sScreenshot barShot;
    sScreenshot fadeShot;
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (Clock::now() < end)
    {
        shot = takeScreenshot(display, window);
        const int fill = loaderAtRest(shot) ? loaderBarFill(shot) : 0;
        if (fill > 0 && fill < int(pictures::kLoaderBarWidth) && (partialFills.empty() || partialFills.back() != fill))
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

// A key of a section of config/test_page.ini, the test screen's page window.
Vector2 testPageKey(const char* section) { return iniPosition("config/test_page.ini", section); }

TEST_F(Program, ThePageWindowTakesTheInputFromTheTestScreenUntilItIsClosed)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "page_start.png");

    // The panel is centred on the game area's centre plus its position; a spot of its fill right of
    // the page's pictures, over the test card when the panel is on top.
    const Vector2 panel = Vector2(512, 384) + testPageKey("PANEL");
    const int fillX = int(panel.x) + int(pictures::kPagePanelWidth) / 2 - 20;
    const int fillY = int(panel.y) - int(pictures::kPagePanelHeight) / 2 + 20;
    const auto pageShown = [&](const sScreenshot& shot) {
        return isNear(shot.at(fillX, fillY), pictures::kPagePanelFill, 8);
    };
    ASSERT_FALSE(pageShown(takeScreenshot(display, window)));

    ASSERT_TRUE(clickInWindow(window, testPageKey("PAGE_BUTTON")));
    sScreenshot shot = waitForShot(display, window, pageShown, "page_open.png");
    ASSERT_TRUE(pageShown(shot)) << "the page window on top of the test card";
    const std::vector<bool> before = clickCountLook(shot);
    ASSERT_TRUE(clickInWindow(window, testScreenPosition("BUTTON")));
    EXPECT_EQ(clickCountLook(shotAfterAMoment(display, window)), before) << "the screen's button under it does nothing";

    ASSERT_TRUE(clickInWindow(window, panel + testPageKey("CLOSE")));
    shot = waitForShot(
        display, window, [&](const sScreenshot& s) { return !pageShown(s); }, "page_closed.png");
    ASSERT_FALSE(pageShown(shot)) << "the close button made it disappear";
    ASSERT_TRUE(clickInWindow(window, testScreenPosition("BUTTON")));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != before; };
    EXPECT_TRUE(counted(waitForShot(display, window, counted, "page_screen_again.png")))
        << "the screen's button works again";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// ---- the common dialogs --------------------------------------------------------------------------

// The dialogs sit in the middle of the 1024 x 768 game area.
const Vector2 kDialogCentre(512, 384);

// A point of a test-dialog button's "position" key.
Vector2 dialogButtonPosition(const char* section) { return iniPosition("config/test_dialogs.ini", section); }

// Where a control of a dialog's ini stands on the screen.
Vector2 dialogPoint(const char* file, const char* section)
{
    return kDialogCentre + iniPosition(std::string("config/common/") + file, section);
}

// A point inside a box's rim, clear of its texts and buttons: near its bottom-left corner.
Vector2 boxFillPoint(bool large)
{
    const float halfWidth = float(large ? pictures::kDialogBoxWidth : pictures::kDialogSmallWidth) / 2;
    const float halfHeight = float(large ? pictures::kDialogBoxHeight : pictures::kDialogSmallHeight) / 2;
    return kDialogCentre + Vector2(-halfWidth + 20, halfHeight - 14);
}

bool showsBox(const sScreenshot& shot, bool large)
{
    const Vector2 point = boxFillPoint(large);
    // Close enough to tell the box at rest from one still fading in over the card.
    return isNear(shot.at(int(point.x), int(point.y)), pictures::kDialogFill, 4);
}

// The global record's music volume in the user-data store file: after the "UGDC" head and its
// digest, the record's magic, its name (a u32 count and the bytes) and id, then the music volume.
std::optional<float> storedMusicVolume(const std::string& path)
{
    const std::string bytes = test::readFile(path);
    const auto u32At = [&](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | uint8_t(bytes[at + size_t(i)]);
        return value;
    };
    size_t at = 4 + 16 + 4;
    if (bytes.size() < at + 4)
        return std::nullopt;
    at += 4 + u32At(at) + 4;
    if (bytes.size() < at + 4)
        return std::nullopt;
    const uint32_t bits = u32At(at);
    float volume;
    std::memcpy(&volume, &bits, sizeof volume);
    return volume;
}

// Clicks the test-dialog button and waits until the box shows.
void openDialog(Display* display, Window window, const char* button, bool large, const std::string& name)
{
    ASSERT_TRUE(clickInWindow(window, dialogButtonPosition(button)));
    const auto shown = [large](const sScreenshot& shot) { return showsBox(shot, large); };
    ASSERT_TRUE(shown(waitForShot(display, window, shown, name))) << button;
    // Its buttons take input once the appear has ended.
    std::this_thread::sleep_for(300ms);
}

void waitForBoxGone(Display* display, Window window, bool large, const std::string& name)
{
    const auto gone = [large](const sScreenshot& shot) { return !showsBox(shot, large); };
    EXPECT_TRUE(gone(waitForShot(display, window, gone, name))) << name;
}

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
    const int from = int(std::lround(bar.x - 112 + 224 * 0.7));
    ASSERT_TRUE(dragSlider(display, window, row, int(bar.x) - 120, int(bar.x) + 120, {from, from - 40, int(bar.x)},
                           "options_dragged.png"));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "CHECKBUTTON_MUTE")));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "CHECKBUTTON_FULLSCREEN")));
    ASSERT_TRUE(clickInWindow(window, dialogPoint("options.ini", "BUTTON_OK")));

    // Full screen from the next frame on.
    XWindowAttributes screen;
    ASSERT_TRUE(XGetWindowAttributes(display, DefaultRootWindow(display), &screen));
    XWindowAttributes attributes{};
    const Clock::time_point end = Clock::now() + kStartTimeout;
    while (Clock::now() < end && XGetWindowAttributes(display, window, &attributes) && attributes.width != screen.width)
        std::this_thread::sleep_for(20ms);
    closeDisplay();
    EXPECT_EQ(attributes.width, screen.width) << "full screen";

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
    const std::optional<float> music = storedMusicVolume(userFolder + "/data.plsv");
    ASSERT_TRUE(music.has_value()) << "the store was written";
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
    const int faceX = int(previous.x) - int(pictures::kButtonFaceWidth) / 2 + 6;
    const auto previousShown = [&](const sScreenshot& shot) {
        return isNear(shot.at(faceX, int(previous.y)), pictures::kButtonFaceColors[0], 12);
    };
    const Vector2 text = dialogPoint("credits.ini", "TEXT_PAGE_TEXT");
    const auto pageLook = [&](const sScreenshot& shot) {
        return litPixels(shot, int(text.x) - 200, int(text.y), int(text.x) + 200, int(text.y) + 60);
    };
    std::this_thread::sleep_for(800ms);
    sScreenshot shot = takeScreenshot(display, window);
    EXPECT_FALSE(previousShown(shot)) << "page 1";
    const std::vector<bool> firstPage = pageLook(shot);
    ASSERT_TRUE(clickInWindow(window, dialogPoint("credits.ini", "BUTTON_NEXT")));
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    shot = waitForShot(display, window, previousShown, "credits_page_2.png");
    EXPECT_TRUE(previousShown(shot)) << "page 2";
    EXPECT_NE(pageLook(shot), firstPage) << "another text";
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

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
        const std::vector<bool> countBefore = clickCountLook(shot);
        const std::vector<bool> answerBefore = answerLook(shot);
        ASSERT_TRUE(clickInWindow(window, screenButton));
        shot = shotAfterAMoment(display, window);
        EXPECT_EQ(clickCountLook(shot), countBefore) << "the screen under the box takes no clicks";
        ASSERT_TRUE(clickInWindow(window, dialogPoint(box.file, box.answerSection)));
        waitForBoxGone(display, window, false, std::string(box.file) + "_closed.png");
        const auto answered = [&](const sScreenshot& s) { return answerLook(s) != answerBefore; };
        shot = waitForShot(display, window, answered, std::string(box.file) + "_answered.png");
        EXPECT_TRUE(answered(shot)) << "the answer is told";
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
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key Escape"));
    waitForBoxGone(display, window, false, "quit_cancelled.png");
    ASSERT_TRUE(clickInWindow(window, screenButton));
    const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != countBefore; };
    shot = waitForShot(display, window, counted, "quit_screen_again.png");
    EXPECT_TRUE(counted(shot)) << "the screen takes clicks again";

    openDialog(display, window, "QUIT_BUTTON", false, "quit_again.png");
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key Return"));
    closeDisplay();
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
}

// A point of a section's "position" key in "config/test_entry.ini".
Vector2 entryPosition(const char* section) { return iniPosition("config/test_entry.ini", section); }

TEST_F(Program, TheNameFieldConfirmsWhatWasTypedAndTheListSelectsAndScrolls)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    // The field's rim, one pixel in from its left edge, on its middle row.
    const Vector2 field = entryPosition("NAME_BOX");
    const int rimX = int(field.x) - int(pictures::kFieldWidth) / 2 + 1;
    const int rimY = int(field.y);
    const auto rimIs = [&](const sRgba& color) {
        return [=](const sScreenshot& shot) { return isNear(shot.at(rimX, rimY), color, 16); };
    };
    ASSERT_TRUE(
        rimIs(pictures::kFieldRim)(waitForShot(display, window, rimIs(pictures::kFieldRim), "entry_start.png")));
    // The appear ends.
    std::this_thread::sleep_for(1s);

    ASSERT_TRUE(clickInWindow(window, field));
    EXPECT_TRUE(rimIs(pictures::kFieldRimActive)(
        waitForShot(display, window, rimIs(pictures::kFieldRimActive), "entry_focused.png")))
        << "focused";
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w type --delay 80 Anna"));
    ASSERT_TRUE(xdotool(window, "windowfocus --sync %w key --delay 80 BackSpace Return"));
    // The cursor away from the texts, and drawn there.
    ASSERT_TRUE(xdotool(window, "mousemove --window %w 5 5"));
    shotAfterAMoment(display, window);
    sScreenshot shot = waitForShot(display, window, rimIs(pictures::kFieldRim), "entry_confirmed.png");
    EXPECT_TRUE(rimIs(pictures::kFieldRim)(shot)) << "Enter gives up the focus";

    // The confirmed name is as wide as "Ann" in its font, and as wide as the field's text.
    const Vector2 confirmed = entryPosition("NAME_CONFIRMED");
    const int textTop = int(confirmed.y) - 12;
    const int fieldTextLeft = int(field.x) - 90;
    const sExtent name = extentOf(shot, int(confirmed.x), textTop, int(confirmed.x) + 150, textTop + 24, isLit);
    const sExtent fieldText = extentOf(shot, fieldTextLeft, textTop, fieldTextLeft + 150, textTop + 24, isLit);
    EXPECT_NEAR(name.right + 1 - int(confirmed.x), bakedTextWidth("main", "Ann"), 3.0);
    EXPECT_NEAR(fieldText.right + 1 - fieldTextLeft, bakedTextWidth("main", "Ann"), 3.0);

    // A click on the first item turns its plate to the selected colour; a wheel notch down scrolls
    // a row, so the cell shows the plain fifth item.
    const Vector2 list = entryPosition("LIST");
    const int plateX = int(list.x) + 4;
    const int plateY = int(list.y) + int(pictures::kItemHeight) / 2;
    EXPECT_TRUE(isNear(shot.at(plateX, plateY), pictures::kItemColor, 16)) << "plain";
    ASSERT_TRUE(clickInWindow(window, list + Vector2(40, 20)));
    const auto firstCellIs = [&](const sRgba& color) {
        return [=](const sScreenshot& s) { return isNear(s.at(plateX, plateY), color, 16); };
    };
    shot = waitForShot(display, window, firstCellIs(pictures::kItemSelectedColor), "list_selected.png");
    EXPECT_TRUE(firstCellIs(pictures::kItemSelectedColor)(shot)) << "selected";
    const Vector2 overList = list + Vector2(100, 60);
    ASSERT_TRUE(xdotool(window, "mousemove --window %w " + std::to_string(int(overList.x)) + " " +
                                    std::to_string(int(overList.y)) + " sleep 0.2 click 5 sleep 0.2"));
    shot = waitForShot(display, window, firstCellIs(pictures::kItemColor), "list_scrolled.png");
    EXPECT_TRUE(firstCellIs(pictures::kItemColor)(shot)) << "scrolled by a row";
    closeDisplay();

    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

// ---- clicks that come with their move ------------------------------------------------------------

// Where the mouse rests between clicks, clear of every control.
const Vector2 kAway(5, 5);
constexpr int kFlicks = 20;

std::string pointArguments(const Vector2& point)
{
    return std::to_string(int(point.x)) + " " + std::to_string(int(point.y));
}

// The mouse rests at `from` for a moment, then goes to the point and clicks in the same command
// with no pause: the move and the press reach the program in one frame, as a flick of the hand, a
// touch screen or a remote desktop sends them.
bool flickAndClick(Window window, const Vector2& point, const Vector2& from = kAway)
{
    return xdotool(window, "mousemove --window %w " + pointArguments(from) + " sleep 0.15 mousemove --window %w " +
                               pointArguments(point) + " click 1");
}

// Waits until the window's look passes; the last shot is kept as the PNG only when it never does.
testing::AssertionResult waitForLook(Display* display, Window window,
                                     const std::function<bool(const sScreenshot&)>& passes, const std::string& name)
{
    const sScreenshot shot = pollShot(display, window, passes);
    if (passes(shot))
        return testing::AssertionSuccess();
    EXPECT_TRUE(saveScreenshot(shot, name));
    return testing::AssertionFailure() << "the last look is " << name;
}

TEST_F(Program, EveryClickThatComesWithItsMoveCountsOnTheTestScreensButton)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "flicks_start.png");
    const Vector2 button = testScreenPosition("BUTTON");
    for (int click = 1; click <= kFlicks; ++click)
    {
        // One click adds one: each new look of the count is one click counted.
        const std::vector<bool> before = clickCountLook(takeScreenshot(display, window));
        ASSERT_TRUE(flickAndClick(window, button));
        const auto counted = [&](const sScreenshot& s) { return clickCountLook(s) != before; };
        ASSERT_TRUE(waitForLook(display, window, counted, "flicks_lost.png"))
            << "click " << click << " of " << kFlicks << " was lost";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, EveryClickThatComesWithItsMoveTakesOrLeavesTheNameFieldsFocus)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    const Vector2 field = entryPosition("NAME_BOX");
    const int rimX = int(field.x) - int(pictures::kFieldWidth) / 2 + 1;
    const auto rimIs = [&](const sRgba& color) {
        return [=](const sScreenshot& shot) { return isNear(shot.at(rimX, int(field.y)), color, 16); };
    };
    ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRim), "flicks_field.png"));
    // The appear ends.
    std::this_thread::sleep_for(1s);
    for (int click = 1; click <= kFlicks; ++click)
    {
        ASSERT_TRUE(flickAndClick(window, field));
        ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRimActive), "flicks_field_unfocused.png"))
            << "click " << click << " onto the field was lost";
        // From the field: a press away, in the frame of the move, gives the focus up.
        ASSERT_TRUE(flickAndClick(window, kAway, field));
        ASSERT_TRUE(waitForLook(display, window, rimIs(pictures::kFieldRim), "flicks_field_focused.png"))
            << "click " << click << " away from the field was taken on it";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

TEST_F(Program, EveryClickThatComesWithItsMoveOpensAndClosesTheMessageBox)
{
    cProgram program(home);
    Window window = 0;
    ASSERT_TRUE(startWithWindow(program, window));
    Display* display = xDisplay();
    waitForTexts(display, window, "flicks_box_start.png");
    const auto shown = [](const sScreenshot& shot) { return showsBox(shot, false); };
    const auto gone = [](const sScreenshot& shot) { return !showsBox(shot, false); };
    for (int click = 1; click <= kFlicks; ++click)
    {
        ASSERT_TRUE(flickAndClick(window, dialogButtonPosition("MESSAGE_BUTTON")));
        ASSERT_TRUE(waitForLook(display, window, shown, "flicks_box_closed.png"))
            << "click " << click << " on the opening button was lost";
        // Its button takes input once the appear has ended.
        std::this_thread::sleep_for(300ms);
        ASSERT_TRUE(flickAndClick(window, dialogPoint("panel_message.ini", "BUTTON")));
        ASSERT_TRUE(waitForLook(display, window, gone, "flicks_box_open.png"))
            << "click " << click << " on the box's button was lost";
    }
    closeDisplay();
    EXPECT_TRUE(terminate(program));
    expectCleanRun(log());
}

} // namespace
