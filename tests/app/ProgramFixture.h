#pragma once

// The fixture and helpers of the program's tests. The whole program: a real executable started on
// its data folder, with its home in a temporary folder, under the X server of the environment (each
// test under one of its own, tests/app/under-xvfb.sh); test::kProgramPath names the executable, the shipped
// program or the showcase.

#include "engine/base/ValueTypeText.h"
#include "engine/files/FontMetrics.h"
#include "engine/files/Ini.h"
#include "tests/common/PngPicture.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/common/WaveCapture.h"
#include "tools/picture_maker/MenuPictures.h"
#include "tools/picture_maker/Pictures.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace program_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The tests' frame rate, set in the user's settings of every test's home: the tests read a few
// shots a second and wait on the game's own clock (cGameClock), so a third of the shipped 60 frames
// a second shows them the same, and leaves the processor to the tests beside them.
inline const std::string kTestFrames = "[Sleep]\nmax_fps = 20\n";

// Ceilings far above the normal times (a screen shows within seconds): a sanitized program on a
// machine loaded many times over draws a frame a second or slower, and a run ending in a crash report
// symbolises its stack before it exits. A passing run waits none of it.
inline constexpr auto kStartTimeout = 120s;
inline constexpr auto kExitTimeout = 240s;

inline std::string trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The texts of the log's lines ("<h:mm:ss>", tab, level, tab, text), as level + tab + text.
inline std::vector<std::string> logEntries(const std::string& log)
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
    // The folder the program starts in (the test's own when none is given).
    void setWorkingFolder(const std::string& path) { m_workingFolder = path; }

    // extraVariables replace those of the environment with their names; the removed ones (names)
    // are not passed on. The locale is C.UTF-8, none of the environment's locale variables passed on.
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
                !kLocaleVariables.count(name) && !overridden(text) &&
                std::find(removed.begin(), removed.end(), name) == removed.end())
                variables.push_back(text);
        }
        // The game speaks English whatever the machine's locale (a test may ask for another).
        variables.push_back("LANG=C.UTF-8");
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
            if (!m_workingFolder.empty() && chdir(m_workingFolder.c_str()) != 0)
                _exit(126);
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
    inline static const std::set<std::string> kLocaleVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    std::string m_home;
    std::string m_program = test::kProgramPath;
    std::string m_stderrPath;
    std::string m_workingFolder;
    std::vector<std::string> m_arguments;
    pid_t m_pid = -1;
};

// The process id a window names in _NET_WM_PID; -1 without one.
inline pid_t windowPid(Display* display, Window window, Atom pidAtom)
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
inline Window findWindowUnder(Display* display, Window parent, pid_t pid, Atom pidAtom)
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
inline Window findWindowOf(Display* display, pid_t pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    return pidAtom == None ? 0 : findWindowUnder(display, DefaultRootWindow(display), pid, pidAtom);
}

// What a window manager sends when the close box is clicked.
inline void sendCloseRequest(Display* display, Window window)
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

// Runs xdotool with every "%w" of the arguments naming the window; true when it succeeded. The X
// server has taken its events when it returns (it ends with a round trip), so mouse moves need no
// --sync, which waits about 20 seconds for a move onto the point where the mouse already is.
inline bool xdotool(Window window, std::string arguments)
{
    const std::string id = std::to_string(window);
    for (size_t at = arguments.find("%w"); at != std::string::npos; at = arguments.find("%w", at + id.size()))
        arguments.replace(at, 2, id);
    return std::system(("xdotool " + arguments).c_str()) == 0;
}

// Types the text into the window, focused first.
inline testing::AssertionResult typeText(Window window, const std::string& text)
{
    if (xdotool(window, "windowfocus --sync %w type --delay 80 " + text))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool failed";
}

// Presses the key (its xdotool name) in the window, focused first.
inline testing::AssertionResult pressKey(Window window, const std::string& name)
{
    if (xdotool(window, "windowfocus --sync %w key --delay 80 " + name))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "xdotool failed";
}

// Screenshots through memory shared with the X server, one segment per display: a shot travels
// without the socket and lands in the same memory each time, as the tests poll the screen many times
// a second. Without shared memory (another host's server) there is no segment and shots go through
// the socket.
class cSharedShots
{
public:
    // The drawable's pixels in the display's segment, or nullptr when there is none or the server
    // cannot copy them.
    static const XImage* shoot(Display* display, Drawable drawable, const XWindowAttributes& attributes)
    {
        sSegment& segment = segments()[display];
        if (!segment.fits(attributes) && !segment.make(display, attributes))
            return nullptr;
        if (!XShmGetImage(display, drawable, segment.image, 0, 0, AllPlanes))
            return nullptr;
        return segment.image;
    }
    // Lets the display's segment go, before the display closes.
    static void release(Display* display)
    {
        const auto found = segments().find(display);
        if (found == segments().end())
            return;
        found->second.release(display);
        segments().erase(found);
    }

private:
    struct sSegment
    {
        XImage* image = nullptr;
        XShmSegmentInfo info{};
        Visual* visual = nullptr;

        bool fits(const XWindowAttributes& attributes) const
        {
            return image && image->width == attributes.width && image->height == attributes.height &&
                   visual == attributes.visual && image->depth == attributes.depth;
        }
        bool make(Display* display, const XWindowAttributes& attributes)
        {
            release(display);
            if (!XShmQueryExtension(display))
                return false;
            image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &info,
                                    unsigned(attributes.width), unsigned(attributes.height));
            if (!image)
                return false;
            visual = attributes.visual;
            info.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(image->height), IPC_CREAT | 0600);
            void* const address = info.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(info.shmid, nullptr, 0);
            if (address == reinterpret_cast<void*>(-1))
            {
                if (info.shmid >= 0)
                    shmctl(info.shmid, IPC_RMID, nullptr);
                XDestroyImage(image);
                image = nullptr;
                return false;
            }
            info.shmaddr = image->data = static_cast<char*>(address);
            info.readOnly = False;
            XShmAttach(display, &info);
            XSync(display, False);
            // Marked for removal once both sides hold it: it goes with them, however the test ends.
            shmctl(info.shmid, IPC_RMID, nullptr);
            return true;
        }
        void release(Display* display)
        {
            if (!image)
                return;
            XShmDetach(display, &info);
            XSync(display, False);
            shmdt(info.shmaddr);
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
        }
    };
    static std::map<Display*, sSegment>& segments()
    {
        static std::map<Display*, sSegment> all;
        return all;
    }
};

class Program : public testing::Test
{
protected:
    Program()
    {
        const std::string appPath = trimmed(test::readFile(std::string(test::kSourceRoot) + "/assets/config/app.path"));
        userFolder = home / (".local/share/" + appPath);
        writeUserSettings("");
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

    // Opens the X display of the environment (under-xvfb.sh); it stays open until closeDisplay or the
    // end of the test.
    testing::AssertionResult openDisplay()
    {
        // A window the program closes while a test looks at it fails that request (the callers
        // check what the calls return) instead of ending the test's process.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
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
    // Settings without a "Sleep" section draw at the tests' frame rate (kTestFrames).
    void writeUserSettings(const std::string& text) const
    {
        fs::create_directories(userFolder);
        fs::copy_file(std::string(test::kSourceRoot) + "/assets/config/version.ini", userFolder + "/version.ini",
                      fs::copy_options::overwrite_existing);
        const bool paced = text.find("[Sleep]") != std::string::npos;
        test::writeFile(userFolder + "/config.ini", paced ? text : kTestFrames + text);
    }

    test::TempFolder home;
    std::string userFolder;

private:
    struct sDisplayCloser
    {
        void operator()(Display* display) const
        {
            cSharedShots::release(display);
            XCloseDisplay(display);
        }
    };
    std::unique_ptr<Display, sDisplayCloser> m_display;
};

inline const std::vector<std::string> kStartUp = {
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

inline const std::vector<std::string> kShutDown = {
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
inline size_t findInOrder(const std::vector<std::string>& entries, const std::vector<std::string>& expected,
                          size_t from)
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

inline void expectCleanRun(const std::string& log)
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

// The root window's pixels, rows top to bottom, as 0xRRGGBB values.
struct sScreenshot
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Whether the image's pixels are 32-bit words of the host's byte order with 8-bit red, green and blue
// at bits 16, 8 and 0: the layout of a 24-bit X server on this machine.
inline bool holdsRgbWords(const XImage& image)
{
    constexpr int kHostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.format == ZPixmap && image.bits_per_pixel == 32 && image.byte_order == kHostOrder &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF &&
           image.bytes_per_line % 4 == 0;
}

// The window's pixels into the shot, whose memory the next shot of the same size reuses; the root
// window's by default. No pixels when the server cannot give them.
inline void takeScreenshot(Display* display, Window window, sScreenshot& shot)
{
    shot.width = 0;
    shot.height = 0;
    shot.pixels.clear();
    const Window root = window ? window : DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return;
    const XImage* shared = cSharedShots::shoot(display, root, attributes);
    XImage* own = shared ? nullptr
                         : XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                     AllPlanes, ZPixmap);
    const XImage* image = shared ? shared : own;
    if (!image)
        return;
    if (holdsRgbWords(*image))
    {
        shot.width = attributes.width;
        shot.height = attributes.height;
        shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
        // The server's own 0xXXRRGGBB words, row by row: only the padding byte goes.
        for (int y = 0; y < shot.height; ++y)
        {
            const auto* row =
                reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
            uint32_t* out = shot.pixels.data() + size_t(y) * size_t(shot.width);
            for (int x = 0; x < shot.width; ++x)
                out[x] = row[x] & 0xFFFFFFu;
        }
    }
    else
        ADD_FAILURE() << "an X server of 24-bit colour was expected, its pixels are " << image->bits_per_pixel
                      << "-bit words";
    if (own)
        XDestroyImage(own);
}

// The window's pixels; the root window's by default.
inline sScreenshot takeScreenshot(Display* display, Window window = 0)
{
    sScreenshot shot;
    takeScreenshot(display, window, shot);
    return shot;
}

inline bool savePng(const sScreenshot& shot, const std::string& path)
{
    std::vector<uint8_t> rgb(shot.pixels.size() * 3);
    uint8_t* out = rgb.data();
    for (const uint32_t pixel : shot.pixels)
    {
        *out++ = uint8_t(pixel >> 16);
        *out++ = uint8_t(pixel >> 8);
        *out++ = uint8_t(pixel);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(shot.width);
    image.height = png_uint_32(shot.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The shot as a PNG of that name in the screenshot folder.
inline testing::AssertionResult saveScreenshot(const sScreenshot& shot, const std::string& name)
{
    fs::create_directories(test::kScreenshotFolder);
    const std::string path = std::string(test::kScreenshotFolder) + "/" + name;
    if (savePng(shot, path))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << path;
}

// Screenshots of the window (the root window when 0) until the shot passes or the start timeout
// passes; the last one.
inline sScreenshot pollShot(Display* display, Window window, const std::function<bool(const sScreenshot&)>& passes)
{
    sScreenshot shot;
    const Clock::time_point end = Clock::now() + kStartTimeout;
    do
    {
        std::this_thread::sleep_for(70ms);
        takeScreenshot(display, window, shot);
    } while (!passes(shot) && Clock::now() < end);
    return shot;
}

// As pollShot, the last shot saved as the PNG.
inline sScreenshot waitForShot(Display* display, Window window, const std::function<bool(const sScreenshot&)>& passes,
                               const std::string& name)
{
    const sScreenshot shot = pollShot(display, window, passes);
    EXPECT_TRUE(saveScreenshot(shot, name));
    return shot;
}

// The game's clock as its window shows it. Each frame the program draws reaches the X server as
// damage to its window; the engine advances the game's clock by the time since the frame before, at
// most 0.1 s a frame, so on a busy machine's long frames the game (its panels' appear curves, its
// level) runs slower than the wall clock. A wait on this clock waits for the game itself.
class cGameClock
{
public:
    static constexpr auto kLongestStep = 100ms;

    cGameClock(Display* display, Window window) : m_display(display)
    {
        int errorBase = 0;
        if (XDamageQueryExtension(display, &m_eventBase, &errorBase))
            m_damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        XFlush(display);
    }
    ~cGameClock()
    {
        if (m_damage)
            XDamageDestroy(m_display, m_damage);
        XFlush(m_display);
    }
    cGameClock(const cGameClock&) = delete;
    cGameClock& operator=(const cGameClock&) = delete;

    // Waits until the game's clock has run `span` from the first frame drawn after the clock was
    // made, or `done` holds; false when the ceiling passes first.
    bool waitFor(Clock::duration span, Clock::duration ceiling = kStartTimeout,
                 const std::function<bool()>& done = nullptr)
    {
        if (!m_damage)
            return false;
        const Clock::time_point end = Clock::now() + ceiling;
        while (m_run < span && !(done && done()))
        {
            if (Clock::now() >= end)
                return false;
            std::this_thread::sleep_for(10ms);
            if (framesDrawn())
            {
                const Clock::time_point now = Clock::now();
                if (m_lastFrame)
                    m_run += std::min<Clock::duration>(now - *m_lastFrame, kLongestStep);
                m_lastFrame = now;
            }
        }
        return true;
    }

private:
    // Whether the window was drawn since the last call.
    bool framesDrawn()
    {
        bool drawn = false;
        while (XPending(m_display))
        {
            XEvent event;
            XNextEvent(m_display, &event);
            drawn = drawn || event.type == m_eventBase + XDamageNotify;
        }
        if (drawn)
            XDamageSubtract(m_display, m_damage, None, None);
        return drawn;
    }

    Display* m_display;
    int m_eventBase = 0;
    Damage m_damage = 0;
    std::optional<Clock::time_point> m_lastFrame;
    Clock::duration m_run{};
};

// As pollShot, but for what the game shows within a moment of an input or never: gives up once the
// game's clock has run the span (see cGameClock).
inline sScreenshot pollShotForGameTime(Display* display, Window window,
                                       const std::function<bool(const sScreenshot&)>& passes, Clock::duration span)
{
    cGameClock clock(display, window);
    sScreenshot shot;
    Clock::duration waited{};
    do
    {
        waited = std::min<Clock::duration>(waited + 70ms, span);
        if (!clock.waitFor(waited))
            break;
        takeScreenshot(display, window, shot);
    } while (!passes(shot) && waited < span);
    return shot;
}

// Lets the game run that long by its own clock (see cGameClock): a panel shown at rest on the
// screen ends its appear curve, and takes input, within a few tenths of a second of the game's time.
inline testing::AssertionResult letTheGameRun(Display* display, Window window, Clock::duration span)
{
    if (cGameClock(display, window).waitFor(span))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the game drew no frames";
}

// Each channel of the pixel within the tolerance of the colour.
inline bool isNear(uint32_t pixel, const sRgba& color, int tolerance)
{
    return std::abs(int(pixel >> 16 & 0xFF) - color.r) <= tolerance &&
           std::abs(int(pixel >> 8 & 0xFF) - color.g) <= tolerance &&
           std::abs(int(pixel & 0xFF) - color.b) <= tolerance;
}

// A picture of the program's data folder (its path there) as the build painted it.
inline test::sPngPicture dataPicture(const std::string& path)
{
    return test::readPng((fs::path(test::kProgramPath).parent_path() / "assets" / path).string());
}

// Whether the screen shows the backdrop's own pixels at the screen points: the stage's backdrop of
// 800 x 480 sits in the middle of the game area of 1024 x 768, 8 above its centre.
inline bool showsBackdrop(const sScreenshot& shot, const test::sPngPicture& backdrop,
                          std::initializer_list<std::pair<int, int>> points)
{
    constexpr int kLeft = (1024 - 800) / 2;
    constexpr int kTop = (768 - 480) / 2 - 8;
    if (shot.width < 1024 || shot.height < 768 || backdrop.width != 800 || backdrop.height != 480)
        return false;
    for (const auto& [x, y] : points)
        if (!isNear(shot.at(x, y), backdrop.at(x - kLeft, y - kTop), 24))
            return false;
    return true;
}

// Whether a window manager runs (it names its check window on the root), waiting for one started
// together with the test.
inline bool hasWindowManager(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Clock::time_point end = Clock::now() + kStartTimeout;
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

// An ini document of the program's data folder (the showcase's holds files the game's lacks).
inline cIni readDataIni(const std::string& name)
{
    const std::string bytes = test::readFile((fs::path(test::kProgramPath).parent_path() / "assets" / name).string());
    cIni ini(RBS::String::fromUtf8(name), false);
    ini.parse(bytes.data(), uint32_t(bytes.size()));
    return ini;
}

// The "position" key of a section of a data-folder ini.
inline Vector2 iniPosition(const std::string& file, const char* section)
{
    Vector2 position;
    fromString(position, readDataIni(file).getValue(section, "position"));
    return position;
}

// A point of a test screen section's "position" key.
inline Vector2 testScreenPosition(const char* section) { return iniPosition("config/test_screen.ini", section); }

// Where the test screen places its card: a key of section "TEST_CARD" of "config/test_screen.ini",
// else of the section it includes.
inline Vector2 testCardKey(const char* key)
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
inline std::vector<sCardCorner> cardCorners(float screenScale, int left)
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

inline bool showsCorners(const sScreenshot& shot, const std::vector<sCardCorner>& corners)
{
    for (const auto& [point, color] : corners)
        if (point.first >= shot.width || point.second >= shot.height ||
            !isNear(shot.at(point.first, point.second), color, 12))
            return false;
    return true;
}

// Screenshots until the corners show or the start timeout passes; the last one, saved as the PNG.
inline sScreenshot waitForCorners(Display* display, const std::vector<sCardCorner>& corners, const std::string& name)
{
    return waitForShot(
        display, 0, [&](const sScreenshot& shot) { return showsCorners(shot, corners); }, name);
}

// Points of a full-screen design scaled by `screenScale` with its left edge at `left`, each with the
// design's colour there: near its four corners and at its centre.
inline std::vector<sCardCorner> designPoints(const cCanvas& design, float screenScale, int left)
{
    const int inset = 12;
    const int right = int(design.getWidth()) - 1 - inset;
    const int bottom = int(design.getHeight()) - 1 - inset;
    std::vector<sCardCorner> points;
    for (const auto& [x, y] : {std::pair{inset, inset}, std::pair{right, inset}, std::pair{inset, bottom},
                               std::pair{right, bottom}, std::pair{right / 2, bottom / 2}})
        points.push_back(
            {{left + int((float(x) + 0.5f) * screenScale), int((float(y) + 0.5f) * screenScale)}, design.get(x, y)});
    return points;
}

// The splash picture (1 or 2, as the build painted it) over the whole game area; in a window, by
// default. The title splash's moving layers keep clear of these points.
inline std::vector<sCardCorner> splashPoints(unsigned number, float screenScale = 1.0f, int left = 0)
{
    const test::sPngPicture built = dataPicture("branding/splash" + std::to_string(number) + ".png");
    cCanvas design(built.width, built.height, kClear);
    for (int y = 0; y < int(built.height); ++y)
        for (int x = 0; x < int(built.width); ++x)
            design.set(x, y, built.at(x, y));
    return designPoints(design, screenScale, left);
}

// Screenshots of the window until the splash picture shows or the start timeout passes; the last
// one, saved as the PNG.
inline sScreenshot waitForSplash(Display* display, Window window, unsigned number, const std::string& name)
{
    const std::vector<sCardCorner> points = splashPoints(number);
    return waitForShot(
        display, window, [&](const sScreenshot& shot) { return showsCorners(shot, points); }, name);
}

// Points of the menu's background (as the build painted it) that no screen, stage or frame covers,
// with its colours: the meadow left of the screens and at the bottom right; bare, or under the veil
// of a modal screen (the start screen of a first run).
inline std::vector<sCardCorner> menuBackgroundPoints(bool veiled)
{
    const test::sPngPicture background = dataPicture("menu/background.png");
    const sRgba veil = pictures::kDialogFade;
    const auto under = [&veil](uint8_t channel) {
        return uint8_t((channel * (255 - veil.a) + veil.r * veil.a + 127) / 255);
    };
    std::vector<sCardCorner> points;
    for (const auto& [x, y] : {std::pair{60, 250}, std::pair{960, 700}})
    {
        sRgba color = background.at(x, y);
        if (veiled)
            color = {under(color.r), under(color.g), under(color.b), 255};
        points.push_back({{x, y}, color});
    }
    return points;
}

// Screenshots of the window until the menu's background shows at rest, bare or veiled, or the start
// timeout passes; the last one, saved as the PNG.
inline sScreenshot waitForMenu(Display* display, Window window, bool veiled, const std::string& name)
{
    const std::vector<sCardCorner> points = menuBackgroundPoints(veiled);
    return waitForShot(
        display, window, [&](const sScreenshot& shot) { return showsCorners(shot, points); }, name);
}

// The picture's part (left, top, width by height) appears unchanged, pixel for pixel, at (x, y) of
// the shot.
inline bool showsExactly(const sScreenshot& shot, int x, int y, const cCanvas& picture, int left, int top, int width,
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

// The pen advance of a plain text in a baked font of the data folder, in pixels: the glyphs'
// advances and kerning pairs times the font texture's width.
inline float bakedTextWidth(const std::string& font, const std::string& text)
{
    const fs::path folder = fs::path(test::kProgramPath).parent_path() / "assets/fonts";
    const std::string rbf = test::readFile((folder / (font + ".rbf")).string());
    cFontMetrics metrics(RBS::String::fromUtf8(font), false);
    metrics.parse(reinterpret_cast<const uint8_t*>(rbf.data()), uint32_t(rbf.size()));
    const float textureWidth = float(test::pngSize(test::readFile((folder / (font + ".png")).string())).first);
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

inline bool isLit(uint32_t pixel)
{
    return (pixel >> 16 & 0xFF) > 150 || (pixel >> 8 & 0xFF) > 150 || (pixel & 0xFF) > 150;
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

inline sExtent extentOf(const sScreenshot& shot, int x0, int y0, int x1, int y1, bool (*passes)(uint32_t))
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
inline std::pair<int, int> findPicture(const sScreenshot& shot, const cCanvas& picture, int x0, int y0, int x1, int y1)
{
    const int width = int(picture.getWidth());
    const int height = int(picture.getHeight());
    for (int y = y0; y + height <= y1; ++y)
        for (int x = x0; x + width <= x1; ++x)
            if (showsExactly(shot, x, y, picture, 0, 0, width, height))
                return {x, y};
    return {-1, -1};
}
// The paragraph's box: its position, wrap width, and room for its lines.
inline constexpr int kParagraphLeft = 16;
inline constexpr int kParagraphTop = 136;
inline constexpr int kParagraphWidth = 224;
inline constexpr int kParagraphBottom = 136 + 260;

// Screenshots of the window until the paragraph's picture shows or the start timeout passes;
// the last one, saved as the PNG.
inline sScreenshot waitForTexts(Display* display, Window window, const std::string& name)
{
    const cCanvas icon = pictures::makeTextIcon();
    const auto shown = [&](const sScreenshot& shot) {
        return findPicture(shot, icon, kParagraphLeft, kParagraphTop, kParagraphLeft + kParagraphWidth,
                           kParagraphBottom)
                   .first >= 0;
    };
    return waitForShot(display, window, shown, name);
}

// A copy of the program in the folder (a hard link where the file system allows one) with a copy of
// its data folder beside it ("assets"); the copy's path.
inline fs::path copyProgramWithData(const fs::path& folder)
{
    const fs::path executable = folder / "settlement";
    std::error_code linkFailed;
    fs::create_hard_link(test::kProgramPath, executable, linkFailed);
    if (linkFailed)
        fs::copy_file(test::kProgramPath, executable);
    fs::copy(fs::path(test::kProgramPath).parent_path() / "assets", folder / "assets", fs::copy_options::recursive);
    return executable;
}

// Turns the cheats on in the settings of the copy in the folder (see copyProgramWithData).
inline testing::AssertionResult turnOnCheats(const fs::path& folder)
{
    const std::string config = (folder / "assets/config/config.ini").string();
    const std::string off = "debug_cheats = 0";
    std::string settings = test::readFile(config);
    const size_t at = settings.find(off);
    if (at == std::string::npos)
        return testing::AssertionFailure() << config << " has no \"" << off << "\"";
    settings.replace(at, off.size(), "debug_cheats = 1");
    test::writeFile(config, settings);
    return testing::AssertionSuccess();
}

// ---- the test screen's buttons and scroll bar ----------------------------------------------------

// The mouse to a point of the window, then a press held for a tenth of a second.
inline bool clickInWindow(Window window, const Vector2& point)
{
    return xdotool(window, "mousemove --window %w " + std::to_string(int(point.x)) + " " +
                               std::to_string(int(point.y)) + " sleep 0.2 mousedown 1 sleep 0.1 mouseup 1 sleep 0.2");
}

// The middle of the slider's orange columns on its row between two columns; -1 without any.
inline double sliderCentre(const sScreenshot& shot, int y, int x0, int x1)
{
    const sExtent extent =
        extentOf(shot, x0, y, x1, y + 1, [](uint32_t pixel) { return isNear(pixel, pictures::kSliderColor, 24); });
    return extent.count ? double(extent.centre()) : -1.0;
}

// Drags the slider of a scroll bar (its track on the row between left and right) from one point of
// the row through another to a third, and lets go once the slider shows there: the long frames of a
// busy machine cannot take the press, the moves and the release as one. The last shot before the
// release is saved as the PNG.
// A slider that never left its place was pressed before its panel took input (a panel still
// appearing on a busy machine): the drag is made again, once.
inline testing::AssertionResult dragSlider(Display* display, Window window, int row, int left, int right,
                                           const std::vector<int>& path, const std::string& name)
{
    const auto onRow = [row](int x) { return std::to_string(x) + " " + std::to_string(row); };
    std::string arguments = "mousemove --window %w " + onRow(path.front()) + " sleep 0.2 mousedown 1";
    for (size_t i = 1; i < path.size(); ++i)
        arguments += " sleep 0.1 mousemove --window %w " + onRow(path[i]);
    const auto there = [&](const sScreenshot& s) {
        return std::abs(sliderCentre(s, row, left, right) - path.back()) <= 1.5;
    };
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (!xdotool(window, arguments))
            return testing::AssertionFailure() << "xdotool failed";
        const sScreenshot last = pollShotForGameTime(display, window, there, 2s);
        EXPECT_TRUE(saveScreenshot(last, name));
        if (!xdotool(window, "mouseup 1 sleep 0.2"))
            return testing::AssertionFailure() << "xdotool failed";
        if (there(last))
            return testing::AssertionSuccess();
        if (std::abs(sliderCentre(last, row, left, right) - path.front()) > 1.5)
            break;
    }
    return testing::AssertionFailure() << "the slider did not follow the mouse to " << path.back();
}

// The lit pixels of a box, row by row: a text's look.
inline std::vector<bool> litPixels(const sScreenshot& shot, int x0, int y0, int x1, int y1)
{
    std::vector<bool> lit;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            lit.push_back(isLit(shot.at(x, y)));
    return lit;
}

// A shot once the game has run a moment (see letTheGameRun).
inline sScreenshot shotAfterAMoment(Display* display, Window window)
{
    EXPECT_TRUE(letTheGameRun(display, window, 300ms));
    return takeScreenshot(display, window);
}

// The test screen's click count, as its pixels.
inline std::vector<bool> clickCountLook(const sScreenshot& shot)
{
    const Vector2 clicks = testScreenPosition("CLICKS");
    return litPixels(shot, int(clicks.x) - 30, int(clicks.y), int(clicks.x) + 30, int(clicks.y) + 24);
}

// ---- the common dialogs --------------------------------------------------------------------------

// The dialogs sit in the middle of the 1024 x 768 game area.
inline const Vector2 kDialogCentre(512, 384);

// A point of a test-dialog button's "position" key.
inline Vector2 dialogButtonPosition(const char* section) { return iniPosition("config/test_dialogs.ini", section); }

// Where a control of a dialog's ini stands on the screen.
inline Vector2 dialogPoint(const char* file, const char* section)
{
    return kDialogCentre + iniPosition(std::string("config/common/") + file, section);
}

// A point inside a box's rim, clear of its texts and buttons: near its bottom-left corner.
inline Vector2 boxFillPoint(bool large)
{
    const float halfWidth = float(large ? pictures::kDialogBoxWidth : pictures::kDialogSmallWidth) / 2;
    const float halfHeight = float(large ? pictures::kDialogBoxHeight : pictures::kDialogSmallHeight) / 2;
    return kDialogCentre + Vector2(-halfWidth + 20, halfHeight - 14);
}

inline bool showsBox(const sScreenshot& shot, bool large)
{
    const Vector2 point = boxFillPoint(large);
    // Close enough to tell the box at rest from one still fading in over the card.
    return isNear(shot.at(int(point.x), int(point.y)), pictures::kDialogFill, 4);
}

// A point of a section's "position" key in "config/test_entry.ini".
inline Vector2 entryPosition(const char* section) { return iniPosition("config/test_entry.ini", section); }

} // namespace program_test
