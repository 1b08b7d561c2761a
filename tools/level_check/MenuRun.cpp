#include "tools/level_check/MenuRun.h"

#include "app/menu/MainScreen.h"
#include "app/menu/MenuStage.h"
#include "engine/base/ManualTime.h"
#include "engine/files/FontManager.h"
#include "engine/files/Prefs.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"
#include "tools/level_check/FixedStep.h"

#include <cstdio>

namespace {

// The window manager's first depth (config/common/window_manager.ini).
constexpr float kFirstWindowDepth = 8500.0f;

} // namespace

void runMenu(UI::cControl& root, unsigned frames, const std::function<void()>& shown)
{
    const cFontManager fonts;
    // The control ids the menu's stage files name, as the program registers them.
    UI::registerControlCreator<UI::cPicture>("picture");
    UI::registerControlCreator<UI::cText>("text");
    // A store in memory with one player: the main screen's name line.
    cPrefs prefs(false);
    prefs.setCurrentUser(prefs.addUser("Player"));
    cManualTime clock;
    FixedStep step(clock);
    auto* menu = UI::createControl<UI::cControl>(&root);
    menu->setTimer(&step);
    menu->show();
    menu->enable();
    menu->activate();
    for (const char* file :
         {"config/menu/scene_background.ini", "config/menu/scene_logo.ini", "config/menu/scene_characters.ini"})
        UI::createControl<Menu::MenuStage>(menu)->loadFile(file);
    // Over the stages at the first window's depth, as the menu loop opens it.
    auto* screen = UI::createControl<Menu::MainScreen>(menu);
    screen->setRelativeDepth(false);
    screen->setDepth(kFirstWindowDepth);
    screen->appear(false);
    for (unsigned frame = 0; frame < frames; ++frame)
        UI::updateAll([](UI::cControl* control) { control->update(); });
    std::printf("main menu after %u frames of 1/60 s: the main screen %s\n", frames,
                screen->isVisible() ? "shown" : "hidden");
    if (shown)
        shown();
    UI::deleteControl(menu);
    UI::flushDeletedControls();
}
