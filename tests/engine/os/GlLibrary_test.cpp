#include "engine/os/GlLibrary.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The check leaves the library in memory, so the window's OpenGL does not load it (and the driver
// a query brought in) a second time.
TEST(GlLibrary, StaysLoadedOnceFound)
{
    ASSERT_TRUE(os::isGlLibraryAvailable());
    void* loaded = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded)
        dlclose(loaded);
    EXPECT_TRUE(os::isGlLibraryAvailable());
}

// A virtual X server of the test's own, started without -noreset: it resets, forgetting its atoms,
// whenever its last client leaves.
class ResettingServer
{
public:
    ResettingServer()
    {
        int channel[2];
        if (pipe(channel) != 0)
            return;
        const std::string fd = std::to_string(channel[1]);
        const char* arguments[] = {"Xvfb",    "-displayfd", fd.c_str(),   "-nolisten", "tcp",
                                   "-screen", "0",          "320x240x24", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
            m_server = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(channel[1]);
        // The server writes its display number once it takes connections; nothing when it fails.
        char digit;
        while (read(channel[0], &digit, 1) == 1 && digit != '\n')
            m_display += digit;
        close(channel[0]);
        if (!m_display.empty())
            m_display.insert(0, ":");
    }
    ~ResettingServer()
    {
        if (m_server > 0)
        {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_server = 0;
    std::string m_display;
};

constexpr const char* kMark = "GL_LIBRARY_TEST_MARK";

// Asks the driver, then leaves a mark on the server from a connection of its own and closes it:
// the mark is still there when the driver's questions kept a connection (the server did not reset).
bool theServerKeepsItsMarkAfterTheDriversQuestions()
{
    os::queryGlVideoMemory();
    os::queryGraphicsAdapterName();
    Display* marking = XOpenDisplay(nullptr);
    if (!marking)
        return false;
    XInternAtom(marking, kMark, False);
    XSync(marking, False);
    XCloseDisplay(marking);
    // A server resetting refuses connections for a moment.
    Display* checking = nullptr;
    for (int attempt = 0; attempt < 100 && !checking; ++attempt)
        if (!(checking = XOpenDisplay(nullptr)))
            usleep(50'000);
    if (!checking)
        return false;
    const bool marked = XInternAtom(checking, kMark, True) != None;
    XCloseDisplay(checking);
    return marked;
}

// The start asks the driver before its window connects: had the questions closed their connection,
// a server with no other client would reset and might refuse the window's.
TEST(GlLibrary, TheDriversQuestionsKeepAConnectionSoTheServerDoesNotReset)
{
    // The check runs in a new process (the driver's connection is made once a process), which runs
    // this test again up to the check: the server is started once, and its display handed down.
    constexpr const char* kServerDisplay = "GL_LIBRARY_TEST_DISPLAY";
    std::optional<ResettingServer> server;
    if (!std::getenv(kServerDisplay))
    {
        server.emplace();
        ASSERT_FALSE(server->display().empty()) << "Xvfb did not start";
        ASSERT_EQ(setenv(kServerDisplay, server->display().c_str(), 1), 0);
    }
    ASSERT_EQ(setenv("DISPLAY", std::getenv(kServerDisplay), 1), 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(theServerKeepsItsMarkAfterTheDriversQuestions() ? 0 : 1), testing::ExitedWithCode(0), "");
    unsetenv(kServerDisplay);
}

} // namespace
