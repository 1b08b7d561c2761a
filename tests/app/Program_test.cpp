// The whole program: the real executable started on the data folder, with its home in a temporary
// folder, under the X server of the environment (the tests run under xvfb-run).

#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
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

// One copy of the program. The home and runtime folders are the test's own; several copies of
// one test share them.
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

    // extraVariables come last, so they win.
    void start(const std::vector<std::string>& extraVariables = {})
    {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
        {
            const std::string text = *variable;
            if (text.rfind("XDG_", 0) != 0 && text.rfind("HOME=", 0) != 0 && text.rfind("ASAN_OPTIONS=", 0) != 0)
                variables.push_back(text);
        }
        variables.push_back("HOME=" + m_home);
        variables.push_back("XDG_RUNTIME_DIR=" + m_home + "/run");
        // The X server and GL drivers leak; this program's leaks are the in-process tests' business.
        variables.push_back("ASAN_OPTIONS=detect_leaks=0");
        variables.push_back("SETTLEMENT_NO_MESSAGE_BOXES=1");
        variables.insert(variables.end(), extraVariables.begin(), extraVariables.end());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        fs::create_directories(m_home + "/run");
        fs::permissions(m_home + "/run", fs::perms::owner_all);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            char program[] = PROGRAM_PATH;
            char* const argv[] = {program, nullptr};
            execve(program, argv, envp.data());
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
    pid_t m_pid = -1;
};

class Program : public testing::Test
{
protected:
    Program()
    {
        const std::string appPath = trimmed(test::readFile(std::string(SOURCE_ROOT) + "/assets/config/app.path"));
        userFolder = home / (".local/share/" + appPath);
    }

    std::string log() const { return test::readFile(userFolder + "/game.log"); }

    // Starts a copy whose start-up is watched through a fresh log (the last copy's log removed).
    void startWatched(cProgram& program, const std::vector<std::string>& extraVariables = {}) const
    {
        fs::remove(userFolder + "/game.log");
        program.start(extraVariables);
    }

    // Waits until the engine start-up has ended.
    bool waitForEngine(cProgram& program) const
    {
        const Clock::time_point end = Clock::now() + kStartTimeout;
        while (Clock::now() < end && program.isRunning())
        {
            if (log().find("Engine is created.") != std::string::npos)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    void writeUserSettings(const std::string& text) const
    {
        fs::create_directories(userFolder);
        test::writeFile(userFolder + "/config.ini", text);
    }

    test::TempFolder home;
    std::string userFolder;
};

const std::vector<std::string> kStartUp = {
    "NOTICE\tFile manager & log manager have been created.",
    "NOTICE\tInitializing settings manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing string manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing resource manager...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing font manager...",
    "NOTICE\t  complete.",
    "NOTICE\tCreate game window...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing timer...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing graphics...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing input...",
    "NOTICE\t  complete.",
    "NOTICE\tInitializing game preferences...",
    "NOTICE\t  complete.",
    "NOTICE\tEngine is created.",
};

const std::vector<std::string> kShutDown = {
    "NOTICE\tRelease game preferences...",
    "NOTICE\t  complete.",
    "NOTICE\tRelease input...",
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
        startWatched(program);
        ASSERT_TRUE(waitForEngine(program)) << log();
        ASSERT_EQ(kill(program.pid(), signal), 0);
        EXPECT_EQ(program.waitForExit(), 0) << "signal " << signal;
        expectCleanRun(log());
    }
}

// Drawing waits for the display and for the rasterizer's threads; without a display and with the
// software rasterizer on the main thread, the frame's sleep is its only wait.
const std::vector<std::string> kDrawingWithoutWaits = {"SDL_VIDEODRIVER=offscreen", "LP_NUM_THREADS=0"};

TEST_F(Program, RunsAtTheConfiguredFrameRate)
{
    // max_fps_inactive and the others keep the defaults' values, which differ from these.
    for (const unsigned maxFps : {40u, 15u})
    {
        writeUserSettings("[Sleep]\nmax_fps = " + std::to_string(maxFps) + "\n");
        cProgram program(home);
        startWatched(program, kDrawingWithoutWaits);
        ASSERT_TRUE(waitForEngine(program)) << log();
        std::this_thread::sleep_for(300ms);

        const long firstWaits = program.mainThreadWaits();
        const Clock::time_point first = Clock::now();
        std::this_thread::sleep_for(2s);
        const long lastWaits = program.mainThreadWaits();
        const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
        ASSERT_GE(firstWaits, 0);

        // The period is 1000 / max_fps whole milliseconds; a sleep may overrun a little.
        const double expected = 1000.0 / (1000 / maxFps);
        const double measured = double(lastWaits - firstWaits) / seconds;
        EXPECT_NEAR(measured, expected, expected * 0.2) << "max_fps " << maxFps;

        kill(program.pid(), SIGTERM);
        EXPECT_EQ(program.waitForExit(), 0);
    }
}

TEST_F(Program, ASecondCopyEndsAtOnceAndTheFirstRunsOn)
{
    cProgram first(home);
    startWatched(first);
    ASSERT_TRUE(waitForEngine(first)) << log();

    cProgram second(home);
    second.start();
    EXPECT_EQ(second.waitForExit(), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(first.isRunning());

    kill(first.pid(), SIGTERM);
    EXPECT_EQ(first.waitForExit(), 0);
    const std::string text = log();
    size_t headers = 0;
    for (size_t at = text.find("--- Log started"); at != std::string::npos; at = text.find("--- Log started", at + 1))
        ++headers;
    EXPECT_EQ(headers, 1u) << "the second copy wrote no log";
    expectCleanRun(text);
}

// The game window of the process: the top-level window whose _NET_WM_PID is the process id.
Window findWindowOf(Display* display, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (pidAtom == None || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &after, &data) == Success &&
            data)
        {
            if (items == 1 && format == 32 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
            XFree(data);
        }
    }
    XFree(children);
    return found;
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
    startWatched(program);
    ASSERT_TRUE(waitForEngine(program)) << log();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the test needs an X server (xvfb-run)";
    const Window window = findWindowOf(display, program.pid());
    ASSERT_NE(window, 0u);
    sendCloseRequest(display, window);
    XCloseDisplay(display);
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
}

TEST_F(Program, AltEnterSwitchesToFullScreenAndTheModeIsKeptForTheNextStart)
{
    cProgram program(home);
    startWatched(program);
    ASSERT_TRUE(waitForEngine(program)) << log();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the test needs an X server (xvfb-run)";
    const Window window = findWindowOf(display, program.pid());
    XCloseDisplay(display);
    ASSERT_NE(window, 0u);
    const std::string command = "xdotool windowfocus --sync " + std::to_string(window) + " key alt+Return";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The renderer switches at its next frame; the mode is written back at shut-down.
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(kill(program.pid(), SIGTERM), 0);
    EXPECT_EQ(program.waitForExit(), 0);
    expectCleanRun(log());
    EXPECT_NE(test::readFile(userFolder + "/config.ini").find("fullscreen = 1"), std::string::npos);
}

} // namespace
