#pragma once

#include "app/UserData.h"
#include "app/menu/GalleryScreen.h"
#include "app/menu/MakingScreen.h"
#include "app/menu/MenuLoop.h"
#include "engine/files/Prefs.h"
#include "engine/platform/CheatManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Fade.h"
#include "tests/app_menu/MenuLoopFiles.h"
#include "tests/common/CurveFile.h"
#include "tests/common/DialogFixture.h"
#include "tests/common/FakeCursor.h"
#include "tests/common/FakeFileManager.h"
#include "tests/common/FixedStepTimer.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

// The menu loop over fakes, stepping 1/60 s a frame, with plain panels for its screens but the
// making-of screen, which is the loop's own maker; the image screen's setter records its calls.
// Cheats on, one player with the extra campaign locked.
//
// Pictures: "wide.png" 400 x 200, "square.png" 300 x 300. Strings: "t_wide" "Wide", "t_square"
// "Square", "locked_text" "Play the extra levels first". The trophy room's popup waits 0.5 s.
// "back.curve": "hide" moves 100 down in 0.2 s, "show" 100 up again.
//
// "gallery_a.ini" at (512, 384): BUTTON_BACK (0, 150) moving along back.curve; THUMB_1 (-100, 0)
// and THUMB_2 (100, 0) show wide.png in the box 100 x 100 (hover scale 1.1, 1.1), THUMB_3
// (0, -100) square.png. "gallery_b.ini": only BUTTON_BACK, without a curve.
// The making-of screen at (512, 384): BUTTON_A (0, -60) to gallery_a.ini, BUTTON_B (0, 0) to
// gallery_b.ini, BUTTON_C (0, 60) to gallery_a.ini, BUTTON_BACK (0, 150) along back.curve; its
// popup at (0, -30) in red.
class GalleryFixture : public DialogFixture
{
protected:
    struct sImageCall
    {
        std::string title;
        std::string picture;
    };
    static std::vector<sImageCall>& imageCalls()
    {
        static std::vector<sImageCall> calls;
        return calls;
    }

    GalleryFixture()
    {
        root->setTimer(&timer);
        addMenuLoopFiles(resources);
        UI::createControl<Fade>(root);
        resources.addIni("config/menu/screen_trophy_room.ini",
                         "[POPUP_PANEL]\nshow_delay = 0.5\n"
                         "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\nrect_center = 10, 10, 20, 20\nfont = test\n");
        resources.addCurveSet("back.curve", curveFile({{"hide", {{"pos_y", {{0, 0}, {0.2f, 100}}}}},
                                                       {"show", {{"pos_y", {{0, 0}, {0.2f, -100}}}}}}));
        resources.addTexture("wide.png", 400, 200);
        resources.addTexture("square.png", 300, 300);
        strings.strings["t_wide"] = "Wide";
        strings.strings["t_square"] = "Square";
        strings.strings["locked_text"] = "Play the extra levels first";
        files.setFile("ce/config/menu/screen_extras.ini", "");
        settings->values["Debug/debug_cheats"] = "1";
        cheats = std::make_unique<cCheatManager>();
        m_saved = Menu::Loop::screenMakers();
        Menu::Loop::sScreenMakers& makers = Menu::Loop::screenMakers();
        makers = {&makePanel, &makePanel, &makePanel, &makePanel, {}, &recordImage};
        makers.extras = {&makePanel, &makePanel, m_saved.extras[Menu::Loop::EXTRA_MAKING], &makePanel, &makePanel};
        imageCalls().clear();
        prefs.setCurrentUser(prefs.addUser("Anna"));
        resources.addIni("gallery_a.ini",
                         galleryIni("curve = back.curve\nfolder_hide = hide\nfolder_show = show\n") + thumbnails());
        resources.addIni("gallery_b.ini", galleryIni(""));
        resources.addIni(Menu::MakingScreen::kFile, makingIni("255, 0, 0, 255"));
    }
    ~GalleryFixture() override
    {
        test::deleteMenuLoop();
        deleteControls();
        Menu::Loop::screenMakers() = m_saved;
    }

    static cGamePanel* makePanel(UI::cControl* parent) { return UI::createControl<cGamePanel>(parent); }
    static void recordImage(cGamePanel*, const RBS::String& title, const RBS::String& picture)
    {
        imageCalls().push_back({title.toUtf8(), picture.toUtf8()});
    }

    static std::string galleryIni(const std::string& backKeys)
    {
        return "[COMMON]\nvisible = 0\nposition = 512, 384\ncurve = panel.curve\nappear_folder = appear\n"
               "disappear_folder = disappear\ndisappear_sound = gallery_close\n"
               "[BUTTON_BACK]\ncontrol = button\nposition = 0, 150\n" +
               faceKeys() + backKeys;
    }
    static std::string thumbnails()
    {
        const std::string wide = "control = thumbnail\nimage = wide.png\ntitle = t_wide\nthumb_size = 100, 100\n"
                                 "scale_hover = 1.1, 1.1\n";
        return "[THUMB_1]\n" + wide + "position = -100, 0\n[THUMB_2]\n" + wide +
               "position = 100, 0\n[THUMB_3]\ncontrol = thumbnail\nimage = square.png\ntitle = t_square\n"
               "position = 0, -100\n";
    }
    static std::string makingIni(const std::string& popupColor)
    {
        std::string text = "[COMMON]\nvisible = 0\nposition = 512, 384\ncurve = panel.curve\nappear_folder = appear\n"
                           "disappear_folder = disappear\n[FRAME]\n"
                           "[BUTTON_BACK]\ncontrol = button\nposition = 0, 150\n" +
                           faceKeys() + "curve = back.curve\nfolder_hide = hide\nfolder_show = show\n" +
                           "[GALLERY_BUTTON_LOCK]\npicture = icon.png\n"
                           "[GALLERY_BUTTON_POPUP]\nposition = 0, -30\ndeep = 2\ntext = locked_text\n";
        if (!popupColor.empty())
            text += "color = " + popupColor + "\n";
        const char* galleries[] = {"gallery_a.ini", "gallery_b.ini", "gallery_a.ini"};
        const char* names[] = {"BUTTON_A", "BUTTON_B", "BUTTON_C"};
        for (int i = 0; i < 3; ++i)
            text += std::string("[") + names[i] + "]\ncontrol = gallery_button\n" + faceKeys() +
                    "gallery = " + galleries[i] + "\nposition = 0, " + std::to_string(-60 + 60 * i) + "\n";
        return text;
    }

    // Frames enough for the panels' and the back buttons' curves to end.
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            frame();
    }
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

    // The menu with its fade-in over.
    Menu::Loop* startMenu()
    {
        auto* loop = UI::createControl<Menu::Loop>(root);
        for (int i = 0; i < 120 && !loop->isReady(); ++i)
            frame();
        EXPECT_TRUE(loop->isEnabledInTree());
        return loop;
    }
    Menu::MakingScreen* makingScreen() const
    {
        return dynamic_cast<Menu::MakingScreen*>(Menu::Loop::getInstance()->getExtraScreen(Menu::Loop::EXTRA_MAKING));
    }
    Menu::GalleryScreen* gallery(const char* name) const { return makingScreen()->getGallery(name); }
    void typeCheat()
    {
        driver.type("O");
        frame();
    }

    FixedStepTimer timer{clock, 1.0f / 60.0f};
    FakeFileManager files;
    FakeCursor cursor;
    cPrefs prefs{true};
    UserData userData;
    std::unique_ptr<cCheatManager> cheats;

private:
    Menu::Loop::sScreenMakers m_saved;
};

} // namespace test
