#pragma once

#include "engine/base/ManualTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ScrollBar.h"
#include "tests/common/InputDriver.h"
#include "tests/common/TextFixture.h"

#include <string>
#include <vector>

namespace test {

// What the texts need, the real input fed by a driver, a stepping clock, the sounds played
// through the play-sound hook, and the factory ids of the buttons and the scroll bar. Face
// textures: "face_normal.png", "face_hover.png", "face_pressed.png", "face_disabled.png" (100 x 40)
// and their "_checked" forms; "cloud.png" (30 x 30) for clouds; "slider.png" (20 x 20),
// "track.png" (220 x 20), "minus.png" and "plus.png" (16 x 16) for scroll bars.
class ButtonFixture : public TextFixture
{
protected:
    explicit ButtonFixture(bool withSettings = true) : TextFixture(withSettings)
    {
        played().clear();
        UI::setPlaySoundCallback([](const RBS::String& sound) { played().push_back(sound.toUtf8()); });
        UI::registerControlCreator<UI::cButton>("button");
        UI::registerControlCreator<UI::cCheckButton>("check_button");
        UI::registerControlCreator<UI::cCloudButton>("cloud_button");
        UI::registerControlCreator<UI::cScrollBar>("scroll_bar");
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
        {
            resources.addTexture(std::string("face_") + state + ".png", 100, 40);
            resources.addTexture(std::string("face_") + state + "_checked.png", 100, 40);
        }
        resources.addTexture("cloud.png", 30, 30);
        resources.addTexture("slider.png", 20, 20);
        resources.addTexture("track.png", 220, 20);
        resources.addTexture("minus.png", 16, 16);
        resources.addTexture("plus.png", 16, 16);
    }
    ~ButtonFixture() override
    {
        // The controls go while the resources they use are still there.
        deleteControls();
        UI::setPlaySoundCallback(nullptr);
        for (const char* id : {"button", "check_button", "cloud_button", "scroll_bar"})
            UI::unregisterControlCreator(id);
    }

    // Deletes every control under the root. A fixture whose members hear the controls' events
    // calls it in its own destructor, while the members are still there.
    void deleteControls()
    {
        while (!root->getChildren().empty())
        {
            UI::deleteControl(root->getChildren().front());
            UI::flushDeletedControls();
        }
    }

    // Every sound name the hook was given, empty ones included.
    static std::vector<std::string>& played()
    {
        static std::vector<std::string> sounds;
        return sounds;
    }
    // The sounds with a name.
    static std::vector<std::string> namedSounds()
    {
        std::vector<std::string> named;
        for (const std::string& sound : played())
            if (!sound.empty())
                named.push_back(sound);
        return named;
    }

    // The keys of the four face textures.
    static std::string faceKeys()
    {
        return "texture_normal = face_normal.png\ntexture_hover = face_hover.png\n"
               "texture_pressed = face_pressed.png\ntexture_disabled = face_disabled.png\n";
    }
    // A button of section "B" of an ini of that text, made by iButton::create under the parent
    // (the root when none).
    UI::iButton* createButton(const std::string& body, UI::cControl* parent = nullptr)
    {
        const std::string name = "button" + std::to_string(++m_inis) + ".ini";
        resources.addIni(name, "[B]\n" + body);
        return UI::iButton::create(parent ? parent : root, *resources.getIni(RBS::String::fromUtf8(name)), "B");
    }

    // One frame of the main loop: the clock steps, the input fires its listeners, the tree updates.
    void frame(uint32_t milliseconds = 20)
    {
        clock.step(milliseconds);
        driver.frame();
        updatePass();
    }
    // The mouse to a point, with a frame.
    void moveTo(const Vector2& point)
    {
        driver.moveMouse(point);
        frame();
    }
    // A left press and release at a point, each with a frame.
    void clickAt(const Vector2& point)
    {
        moveTo(point);
        driver.pressButton(0);
        frame();
        driver.releaseButton(0);
        frame();
    }
    // A key pressed and released, a frame each.
    void tap(os::eScanCode key)
    {
        driver.pressKey(key);
        frame();
        driver.releaseKey(key);
        frame();
    }

    cManualTime clock;
    InputDriver driver{1024, 768};

private:
    int m_inis = 0;
};

} // namespace test
