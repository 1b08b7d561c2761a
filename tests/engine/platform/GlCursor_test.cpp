// The cursor control over a recording system cursor. Its hardware shapes are decoded from PNG
// files by the real texture creator, which needs a render device: hence an OpenGL test.
#include "engine/graphics/TextureCreator.h"
#include "engine/os/RenderDevice.h"
#include "engine/os/Window.h"
#include "engine/platform/Cursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FakePlatform.h"
#include "tests/common/FakeSettings.h"
#include "tests/common/InputDriver.h"
#include "tests/common/MessageOf.h"
#include "tests/common/PictureFixture.h"
#include "tests/common/RecordingSystemCursor.h"
#include "tests/engine/graphics/TextureFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace test;

namespace {

using eShown = RecordingSystemCursor::eShown;
using sArea = RecordingSystemCursor::sArea;

const char* const kStates[] = {"normal", "active", "pressed"};
const char* const kArrows[] = {"u", "ur", "r", "dr", "d", "dl", "l", "ul"};

// Every picture of the cursor ini is a solid colour of its own, so a shape shows which file it
// came from: the software pictures (also the hardware form's where the system draws alpha) are
// 0xFF0000nn, the hardware pictures 0xFF00nn00.
uint32_t softwareColor(int index) { return 0xFF000000u | uint32_t(16 + index); }
uint32_t hardwareColor(int index) { return 0xFF000000u | uint32_t(16 + index) << 8; }
// The index of each picture: the states 0..2, the arrows 3..10.
int stateIndex(int state) { return state; }
int arrowIndex(int arrow) { return 3 + arrow; }

sRgba rgbaOf(uint32_t argb) { return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)}; }

std::string softwareName(int index) { return "cursor/sw_" + std::to_string(index) + ".png"; }
std::string hardwareName(int index) { return "cursor/hw_" + std::to_string(index) + ".png"; }

// The keys of one state or arrow: hardware hot spot (index, index + 1); a software hot spot of
// (index + 2, index + 3) for the states, none for the arrows (half the picture's size then).
std::string stateKeys(const std::string& name, int index, bool softwareHotSpot)
{
    const std::string i = std::to_string(index);
    std::string keys = "software_picture_" + name + " = " + softwareName(index) + "\n" + "hardware_picture_" + name +
                       " = " + hardwareName(index) + "\n" + "hardware_hotspot_" + name + " = " + i + ", " +
                       std::to_string(index + 1) + "\n";
    if (softwareHotSpot)
        keys +=
            "software_hotspot_" + name + " = " + std::to_string(index + 2) + ", " + std::to_string(index + 3) + "\n";
    return keys;
}

std::string cursorIni(bool withArrows)
{
    std::string ini = "[COMMON]\ndeep = 1000\n[NORMAL]\n";
    for (int state = 0; state < 3; ++state)
        ini += stateKeys(kStates[state], stateIndex(state), true);
    if (withArrows)
    {
        ini += "[ARROWS]\n";
        for (int arrow = 0; arrow < 8; ++arrow)
            ini += stateKeys(kArrows[arrow], arrowIndex(arrow), false);
    }
    return ini;
}

class GlCursor : public PictureFixture
{
protected:
    GlCursor()
        : m_window("cursor test", 32, 24, true),
          m_device(os::createRenderDevice(m_window, os::sPresentParameters{32, 24})),
          m_creator(*m_device, false)
    {
        for (int index = 0; index < 11; ++index)
        {
            files.setFile(RBS::String::fromUtf8(softwareName(index)), solidPng(32, 32, rgbaOf(softwareColor(index))));
            files.setFile(RBS::String::fromUtf8(hardwareName(index)), solidPng(32, 32, rgbaOf(hardwareColor(index))));
            resources.addTexture(softwareName(index), 32.0f, 32.0f);
        }
        resources.addIni("config/common/cursor.ini", cursorIni(true));
        input.moveMouse(Vector2(100.0f, 50.0f));
        input.frame();
    }
    ~GlCursor() override
    {
        // The cursor goes while the fakes it uses still exist.
        UI::deleteControl(cursor);
        UI::flushDeletedControls();
    }

    // The cursor under the root with its mode 0 loaded and set, in the form asked for.
    void makeCursor(bool hardware, bool setMode = true)
    {
        settings.values["Input/hardware_cursor"] = hardware ? "1" : "0";
        cursor = UI::createControl<cCursor>(root, system);
        cursor->loadModes(0, "normal");
        if (setMode)
            cursor->setMode(0);
    }
    // One frame: the input's update, then the tree's.
    void frame()
    {
        input.frame();
        updatePass();
    }
    // What shows: the system cursor ("arrow", "hw <colour>", or "nothing" when neither it nor the
    // picture shows) and the picture ("sw <picture> at <x>, <y>": its top-left corner from the
    // mouse).
    std::string shown()
    {
        UI::cPicture& picture = *cursor->getPicture();
        std::string what;
        if (system.shown == eShown::Arrow)
            what = "arrow";
        else if (system.shown == eShown::Shape)
            what = "hw " + std::to_string(system.shape->topLeftArgb);
        if (picture.isVisibleInTree())
        {
            const Vector2 corner = picture.getPosition();
            what += (what.empty() ? "" : " + ") + std::string("sw ") + picture.getPictureName().toUtf8() + " at " +
                    std::to_string(int(corner.x)) + ", " + std::to_string(int(corner.y));
        }
        return what.empty() ? "nothing" : what;
    }
    static std::string hw(int index) { return "hw " + std::to_string(softwareColor(index)); }
    static std::string sw(int index, Vector2 at)
    {
        return "sw " + softwareName(index) + " at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y));
    }
    // A state's software picture: its hot spot is (state + 2, state + 3).
    static std::string swState(int state)
    {
        return sw(stateIndex(state), Vector2(-float(state + 2), -float(state + 3)));
    }
    Vector2 mouse() const { return iInput::getInstance()->getMousePosition(); }

    FakeFileManager files;
    FakeSettings settings;
    FakePlatform platform;
    InputDriver input;
    RecordingSystemCursor system;
    cCursor* cursor = nullptr;

private:
    os::cWindow m_window;
    std::unique_ptr<os::iRenderDevice> m_device;
    cTextureCreator m_creator;
};

TEST_F(GlCursor, WithoutAModeTheSystemArrowShowsInBothForms)
{
    for (const bool hardware : {false, true})
    {
        SCOPED_TRACE(hardware ? "hardware" : "software");
        makeCursor(hardware, false);
        frame();
        EXPECT_EQ(cursor->getMode(), -1);
        EXPECT_EQ(shown(), "arrow");
        // A mode set and taken away again.
        cursor->setMode(0);
        frame();
        EXPECT_NE(shown(), "arrow");
        cursor->setMode(-1);
        frame();
        EXPECT_EQ(shown(), "arrow");
        UI::deleteControl(cursor);
        UI::flushDeletedControls();
        cursor = nullptr;
    }
}

TEST_F(GlCursor, ShowsActiveOnlyInFramesWhereAControlAskedAndPressedWins)
{
    for (const bool hardware : {false, true})
    {
        SCOPED_TRACE(hardware ? "hardware" : "software");
        // A control updated before the cursor that reports hovering while asked to.
        bool hovering = false;
        JournalControl* button = makeLive(root, "button");
        button->onUpdate = [&hovering] {
            if (hovering)
                iInput::getInstance()->setCursorActive(true);
        };
        makeCursor(hardware);
        const auto expected = [hardware](int state) { return hardware ? hw(stateIndex(state)) : swState(state); };

        frame();
        EXPECT_EQ(shown(), expected(0));
        hovering = true;
        frame();
        EXPECT_EQ(shown(), expected(1));
        frame();
        EXPECT_EQ(shown(), expected(1));
        hovering = false;
        frame();
        EXPECT_EQ(shown(), expected(0));
        hovering = true;
        input.pressButton(0);
        frame();
        EXPECT_EQ(shown(), expected(2));
        input.releaseButton(0);
        frame();
        EXPECT_EQ(shown(), expected(1));
        // No flag lingers into a frame without a hovered control.
        hovering = false;
        frame();
        EXPECT_EQ(shown(), expected(0));
        EXPECT_FALSE(iInput::getInstance()->isCursorActive());

        UI::deleteControl(button);
        UI::deleteControl(cursor);
        UI::flushDeletedControls();
        cursor = nullptr;
    }
}

TEST_F(GlCursor, AnArrowDirectionShowsItsArrowForOneFrame)
{
    struct sCase
    {
        Vector2 direction;
        int arrow;
    };
    // The arrow shown for a direction, by the signs of its components.
    const sCase cases[] = {{{0, 2}, 0},  {{-1, 1}, 1}, {{-4, 0}, 2}, {{-1, -1}, 3},
                           {{0, -1}, 4}, {{5, -3}, 5}, {{3, 0}, 6},  {{2, 7}, 7}};
    for (const bool hardware : {false, true})
    {
        makeCursor(hardware);
        frame();
        for (const sCase& c : cases)
        {
            SCOPED_TRACE(std::string(hardware ? "hardware " : "software ") + kArrows[c.arrow]);
            cursor->setArrowDirection(c.direction);
            frame();
            EXPECT_EQ(cursor->getState(), cCursor::kArrowState);
            // The software arrows have no hot spot of their own: half the 32 x 32 picture.
            EXPECT_EQ(shown(), hardware ? hw(arrowIndex(c.arrow)) : sw(arrowIndex(c.arrow), Vector2(-16.0f, -16.0f)));
            EXPECT_EQ(cursor->getArrowDirection().x, 0.0f);
            frame();
            EXPECT_EQ(shown(), hardware ? hw(stateIndex(0)) : swState(0));
        }
        UI::deleteControl(cursor);
        UI::flushDeletedControls();
        cursor = nullptr;
    }
}

TEST_F(GlCursor, WithoutArrowsADirectionKeepsTheModesState)
{
    resources.addIni("config/common/cursor.ini", cursorIni(false));
    makeCursor(false);
    cursor->setArrowDirection(Vector2(5.0f, -3.0f));
    frame();
    EXPECT_EQ(shown(), swState(0));
}

TEST_F(GlCursor, TheSoftwareCursorFollowsTheMouseAndDrawsOverTheTree)
{
    resources.addTexture("scenery.png", 64.0f, 64.0f);
    makePicture("scenery.png")->setDepth(10.0f);
    makeCursor(false);
    frame();
    const Vector2 before = mouse();
    EXPECT_EQ(cursor->getPosition(), before);
    input.moveMouse(Vector2(300.0f, 200.0f));
    frame();
    const Vector2 after = mouse();
    EXPECT_EQ(after.x - before.x, 200.0f);
    EXPECT_EQ(cursor->getPosition(), after);
    EXPECT_EQ(shown(), swState(0));
    // The cursor's depth from its ini puts it over a picture made before it with a greater depth.
    const auto& sprites = drawSprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].texture, resources.getTexture(RBS::String::fromUtf8(softwareName(0))));
    // The sprite's centre: the top-left corner, the mouse less the hot spot, plus half the picture.
    EXPECT_FLOAT_EQ(sprites[1].world.m[2][0], after.x - 2.0f + 16.0f);
    EXPECT_FLOAT_EQ(sprites[1].world.m[2][1], after.y - 3.0f + 16.0f);
}

TEST_F(GlCursor, ASoftwareHotSpotLeftOutIsHalfThePictureInWholePixels)
{
    resources.addTexture(softwareName(0), 31.0f, 20.0f);
    resources.addIni("config/common/cursor.ini", "[COMMON]\n[NORMAL]\n" + stateKeys("normal", 0, false) +
                                                     stateKeys("active", 1, false) + stateKeys("pressed", 2, false));
    makeCursor(false);
    frame();
    EXPECT_EQ(cursor->getPicture()->getPosition().x, -15.0f);
    EXPECT_EQ(cursor->getPicture()->getPosition().y, -10.0f);
}

TEST_F(GlCursor, TheHardwareFormTakesTheHardwarePicturesWhereTheSystemHasNoAlphaCursors)
{
    for (const bool alpha : {true, false})
    {
        SCOPED_TRACE(alpha ? "alpha" : "no alpha");
        system.alphaShapes = alpha;
        makeCursor(true);
        frame();
        ASSERT_EQ(system.shown, eShown::Shape);
        EXPECT_EQ(system.shape->topLeftArgb, alpha ? softwareColor(0) : hardwareColor(0));
        EXPECT_EQ(system.shape->hotSpot, Point(0, 1));
        UI::deleteControl(cursor);
        UI::flushDeletedControls();
        cursor = nullptr;
    }
}

TEST_F(GlCursor, AMissingPictureFileStopsTheLoad)
{
    files.remove(RBS::String::fromUtf8(softwareName(1)));
    cursor = UI::createControl<cCursor>(root, system);
    EXPECT_EQ(messageOf([&] { cursor->loadModes(0, "normal"); }), "Can't load cursor from file " + softwareName(1));
    // Nothing of the mode was kept: it falls back to the arrow.
    cursor->setMode(0);
    cursor->show();
    frame();
    EXPECT_EQ(shown(), "arrow");
}

TEST_F(GlCursor, SwitchingTheFormHidesTheOtherOne)
{
    makeCursor(false);
    frame();
    EXPECT_EQ(shown(), swState(0));
    cursor->setHardware(true);
    frame();
    EXPECT_EQ(shown(), hw(stateIndex(0)));
    cursor->setHardware(false);
    frame();
    EXPECT_EQ(shown(), swState(0));
}

TEST_F(GlCursor, AHiddenOrDisabledCursorShowsNothingAndItsStateOnceBack)
{
    makeCursor(true);
    frame();
    cursor->hide();
    frame();
    EXPECT_EQ(shown(), "nothing");
    cursor->show();
    frame();
    EXPECT_EQ(shown(), hw(stateIndex(0)));
    // The cursor goes on updating while its parent is disabled.
    root->disable();
    frame();
    EXPECT_EQ(shown(), "nothing");
    root->enable();
    frame();
    EXPECT_EQ(shown(), hw(stateIndex(0)));
    // Deactivated, it is not updated: what it showed stays.
    cursor->disable();
    EXPECT_FALSE(cursor->isEnabled());
    cursor->setMode(-1);
    frame();
    EXPECT_EQ(shown(), hw(stateIndex(0)));
    cursor->enable();
    frame();
    EXPECT_EQ(shown(), "arrow");
}

TEST_F(GlCursor, AMouseMoveReappliesOverTheActiveWindowAndShowsTheArrowElsewhere)
{
    makeCursor(true);
    frame();
    system.calls.clear();
    frame();
    EXPECT_TRUE(system.calls.empty());
    cursor->onMouseMove();
    frame();
    EXPECT_EQ(system.calls, std::vector<std::string>{"show"});
    platform.active = false;
    cursor->onMouseMove();
    EXPECT_EQ(shown(), "arrow");
}

TEST_F(GlCursor, TheMouseIsKeptInTheGameAreaOnlyInAnActiveFullScreen)
{
    graphics.setScreen(1280, 800, Vector2(106.7f, 0.0f));
    const sArea gameArea{106, 0, 1280 - 106, 800};
    settings.values["Graphics/fullscreen"] = "0";
    makeCursor(false);
    EXPECT_FALSE(system.confinedTo);

    // Alt+Tab back into full screen.
    settings.values["Graphics/fullscreen"] = "1";
    platform.active = false;
    platform.onDeactivated.fire();
    EXPECT_FALSE(system.confinedTo);
    platform.active = true;
    platform.onActivated.fire();
    EXPECT_EQ(system.confinedTo, gameArea);
    platform.active = false;
    platform.onDeactivated.fire();
    EXPECT_FALSE(system.confinedTo);
    // A reset of the device places the area anew.
    platform.active = true;
    graphics.setScreen(1024, 768, Vector2(0.0f, 10.0f));
    graphics.restoreDevice();
    EXPECT_EQ(system.confinedTo, (sArea{0, 10, 1024, 758}));

    // Deinitialised, it frees the mouse and hears no more.
    UI::deleteControl(cursor);
    cursor = nullptr;
    EXPECT_FALSE(system.confinedTo);
    EXPECT_EQ(system.shown, eShown::Nothing);
    platform.onActivated.fire();
    EXPECT_FALSE(system.confinedTo);
    EXPECT_TRUE(platform.onActivated.isEmpty());
    EXPECT_TRUE(graphics.onDeviceRestored.isEmpty());
}

TEST_F(GlCursor, DeinitTellsWhoKeepsItAndLetsItsShapesGo)
{
    makeCursor(true);
    frame();
    bool forgotten = false;
    struct sForget
    {
        bool* flag;
        void forget() { *flag = true; }
    } keeper{&forgotten};
    cursor->deinitialised.add(new MethodDelegate0<sForget, void>(&keeper, &sForget::forget));
    UI::deleteControl(cursor);
    EXPECT_TRUE(forgotten);
    EXPECT_EQ(system.shape, nullptr);
    UI::flushDeletedControls();
    cursor = nullptr;
}

TEST_F(GlCursor, TheRightButtonDrawsWireframeOnlyWithBothDebugSettings)
{
    struct sCase
    {
        const char* features;
        const char* wireframe;
        int whilePressed;
    };
    const sCase cases[] = {{"1", "1", 1}, {"1", "0", 0}, {"0", "1", 0}};
    makeCursor(false);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.features) + c.wireframe);
        settings.values["Debug/enable_debug_features"] = c.features;
        settings.values["Debug/mouse_wireframe"] = c.wireframe;
        input.pressButton(1);
        frame();
        EXPECT_EQ(graphics.getWireframeMode(), c.whilePressed);
        input.releaseButton(1);
        frame();
        EXPECT_EQ(graphics.getWireframeMode(), 0);
    }
}

} // namespace
