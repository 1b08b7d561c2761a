#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/GamePanel.h"
#include "tests/common/ButtonFixture.h"
#include "tests/common/CurveFile.h"
#include "tests/common/FakeGeneralLoop.h"

#include <string>

namespace test {

// The common dialogs' ini files in memory, each panel at (512, 384) appearing and disappearing
// along a fifth-of-a-second alpha curve, its texts in the font "test" and its buttons with the
// faces of ButtonFixture (100 x 40) at these places from the panel's centre:
//   message          BUTTON (0, 60)
//   confirm          BUTTON_YES (-80, 60), BUTTON_NO (80, 60)
//   quit, web link   accept (-80, 60), decline (80, 60)
//   credits          BUTTON_PREV (-150, 130), BUTTON_OK (0, 130), BUTTON_NEXT (150, 130)
//   options          the three volume trackbars (0 to 100, their slider running from -100 to 100
//                    of the bar) at (0, -95), (0, -55), (0, -15); CHECKBUTTON_FULLSCREEN
//                    (-100, 50), CHECKBUTTON_MUTE (100, 50); BUTTON_LANGUAGE (0, 90);
//                    BUTTON_OK (-150, 130), BUTTON_CREDITS (0, 130), BUTTON_CANCEL (150, 130)
// Button captions: "b_ok" is "OK". The application's root is a FakeGeneralLoop.
class DialogFixture : public ButtonFixture
{
protected:
    explicit DialogFixture(bool withSettings = true) : ButtonFixture(withSettings)
    {
        strings.strings["b_ok"] = "OK";
        resources.addCurveSet("panel.curve", curveFile({{"appear", {{"alpha", {{0, 0}, {0.2f, 255}}}}},
                                                        {"disappear", {{"alpha", {{0, 255}, {0.2f, 0}}}}}}));
        putDialogs();
    }

    // Each dialog file as it is, or with one section left out.
    void putDialogs(const std::string& without = std::string())
    {
        putIni("config/common/panel_message.ini",
               {{"COMMON", kPanel}, {"TEXT", kText}, {"BUTTON", button(0, 60) + "text = b_ok\n"}}, without);
        putIni("config/common/panel_confirm.ini",
               {{"COMMON", kPanel}, {"MESSAGE", kText}, {"BUTTON_YES", button(-80, 60)}, {"BUTTON_NO", button(80, 60)}},
               without);
        putIni("config/common/quit_confirm.ini",
               {{"COMMON", kPanel},
                {"TEXT", kText},
                {"FADE", "picture = icon.png\n"},
                {"BUTTON_YES", button(-80, 60)},
                {"BUTTON_NO", button(80, 60)}},
               without);
        putIni("config/common/open_url_confirm.ini",
               {{"COMMON", kPanel},
                {"TEXT", kText},
                {"FADE", "picture = icon.png\n"},
                {"BUTTON_OK", button(-80, 60)},
                {"BUTTON_CANCEL", button(80, 60)}},
               without);
        putIni("config/common/credits.ini",
               {{"COMMON", kPanel},
                {"TEXT_TITLE", kText},
                {"TEXT_PAGE_TEXT", kText},
                {"BUTTON_PREV", button(-150, 130)},
                {"BUTTON_OK", button(0, 130)},
                {"BUTTON_NEXT", button(150, 130)}},
               without);
        resources.addIni("track.ini", "[COMMON]\nmode = trackbar\nrange = 0, 100\n"
                                      "[BACKGROUND]\npicture = track.png\nactive_rect = -110, -10, 110, 10\n"
                                      "[BUTTON_SLIDER]\nsize = 20, 20\n" +
                                          faceKeys() + "position_begin = -100, 0\nposition_end = 100, 0\n");
        const std::string check = "control = check_button\nsize = 100, 40\n" + faceKeys() + checkedKeys();
        putIni("config/common/options.ini",
               {{"COMMON", kPanel},
                {"TRACKBAR_MUSIC_VOLUME", bar(-95)},
                {"TRACKBAR_SOUND_VOLUME", bar(-55)},
                {"TRACKBAR_AMBIENT_VOLUME", bar(-15)},
                {"CHECKBUTTON_FULLSCREEN", check + "position = -100, 50\n"},
                {"CHECKBUTTON_MUTE", check + "position = 100, 50\n"},
                {"BUTTON_LANGUAGE", "control = button\n" + button(0, 90)},
                {"BUTTON_OK", "control = button\n" + button(-150, 130)},
                {"BUTTON_CREDITS", "control = button\n" + button(0, 130)},
                {"BUTTON_CANCEL", "control = button\n" + button(150, 130)}},
               without);
    }

    // Makes the panel appear and runs the appear to its end; likewise the disappear.
    void open(cGamePanel& panel)
    {
        panel.appear(false);
        settle();
    }
    void close(cGamePanel& panel)
    {
        panel.disappear(false);
        settle();
    }
    // Frames enough for a transition to end.
    void settle()
    {
        for (int i = 0; i < 6; ++i)
            frame(50);
    }
    void click(const UI::cControl& button) { clickAt(button.getWorldPosition()); }

    static constexpr float kCentreX = 512;
    static constexpr float kCentreY = 384;
    FakeGeneralLoop generalLoop;

private:
    static constexpr const char* kPanel = "visible = 0\nposition = 512, 384\ncurve = panel.curve\n"
                                          "appear_folder = appear\ndisappear_folder = disappear\n";
    static constexpr const char* kText = "font = test\n";

    static std::string button(int x, int y)
    {
        return faceKeys() + "position = " + std::to_string(x) + ", " + std::to_string(y) + "\n";
    }
    static std::string checkedKeys()
    {
        std::string keys;
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            keys += std::string("texture_") + state + "_checked = face_" + state + "_checked.png\n";
        return keys;
    }
    static std::string bar(int y)
    {
        return "control = scroll_bar\nscrollbar_ini = track.ini\nposition = 0, " + std::to_string(y) + "\n";
    }
    void putIni(const std::string& name, const std::vector<std::pair<std::string, std::string>>& sections,
                const std::string& without)
    {
        std::string text;
        for (const auto& [section, keys] : sections)
            if (section != without)
                text += "[" + section + "]\n" + keys;
        resources.addIni(name, text);
    }
};

} // namespace test
