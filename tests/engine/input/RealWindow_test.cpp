// Runs under a virtual X server (xvfb-run), where xdotool clicks and types into a real game window.
#include "engine/input/Input.h"

#include "engine/os/Display.h"
#include "engine/os/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Keys come to the any-control listener, the left button to its own two.
struct sHeard
{
    std::vector<int> keys;
    std::vector<int> buttons;
    std::vector<int> chars;
    void onKey(eControl code) { keys.push_back(int(code)); }
    void onLeftDown() { buttons.push_back(int(eControl::MouseLeftDown)); }
    void onLeftUp() { buttons.push_back(int(eControl::MouseLeftUp)); }
    void onChar(int code) { chars.push_back(code); }
};

// Runs frames (events, then the input update) until `done` or the time is up; false on time-out.
template <class Done>
bool runFramesUntil(os::cWindow& window, cInput& input, Done done, bool* activated = nullptr)
{
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end)
    {
        os::eWindowEvent event;
        while (window.pollEvent(event))
            if (event == os::eWindowEvent::Activated && activated)
                *activated = true;
        input.update();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

int run(const std::string& command) { return std::system(command.c_str()); }

TEST(InputOnARealWindow, AClickAKeyAndTypedTextWithABackspaceArriveAsCodesAndCharacters)
{
    const std::string title = "input-test-" + std::to_string(std::random_device()());
    os::cWindow window(title, 320, 240);
    // A windowed game area of the window's size: the renderer's conversion is the window's own.
    cInput input(window.getId(), 320, 240, [&window](const Point& desktop) { return Vector2(os::screenToClient(window, desktop)); });
    sHeard heard;
    input.addAnyControlListener(new MethodDelegate1<sHeard, void, eControl>(&heard, &sHeard::onKey));
    input.addCharListener(new MethodDelegate1<sHeard, void, int>(&heard, &sHeard::onChar));
    input.addControlListener(eControl::MouseLeftDown, new MethodDelegate0<sHeard, void>(&heard, &sHeard::onLeftDown));
    input.addControlListener(eControl::MouseLeftUp, new MethodDelegate0<sHeard, void>(&heard, &sHeard::onLeftUp));

    const std::string findWindow = "xdotool search --sync --name '^" + title + "$'";
    ASSERT_EQ(run(findWindow + " windowfocus --sync"), 0) << "xdotool could not focus the window";
    // The devices can be acquired once the window has the focus; the next update does it.
    bool activated = false;
    ASSERT_TRUE(runFramesUntil(window, input, [&] { return activated; }, &activated)) << "the window never got the focus";
    input.update();

    ASSERT_EQ(run(findWindow + " mousemove --window %1 --sync 40 30 click 1 key t type ab"), 0);
    ASSERT_EQ(run("xdotool key BackSpace"), 0);
    // T, A, B and Backspace, each pressed and released.
    const std::vector<int> keys{59, 59 + 256, 40, 40 + 256, 41, 41 + 256, 3, 3 + 256};
    const std::vector<int> buttons{512, 515};
    const std::vector<int> chars{'t', 'a', 'b', 8};
    runFramesUntil(window, input, [&] {
        return heard.keys.size() >= keys.size() && heard.buttons.size() >= buttons.size() && heard.chars.size() >= chars.size();
    });
    EXPECT_EQ(heard.keys, keys);
    EXPECT_EQ(heard.buttons, buttons);
    EXPECT_EQ(heard.chars, chars);
    EXPECT_EQ(input.getMousePosition(), Vector2(40, 30));
}

} // namespace
