#pragma once

#include "app/menu/MenuLoop.h"
#include "engine/ui/ControlTree.h"
#include "tests/common/FakeResourceManager.h"

namespace test {

// The files the menu loop reads besides its screens': the fade, the main menu's panel, its three
// background stages, all empty, and the screen frame with a top frame of "icon.png".
inline void addMenuLoopFiles(FakeResourceManager& resources)
{
    resources.addIni("config/common/fade.ini", "[COMMON]\n");
    resources.addIni("config/menu/common_mainmenu.ini", "[COMMON]\n[BASE_PANEL]\n");
    for (const char* stage :
         {"config/menu/scene_background.ini", "config/menu/scene_logo.ini", "config/menu/scene_characters.ini"})
        resources.addIni(stage, "[COMMON]\n");
    resources.addIni("config/common/screen_frame.ini", "[COMMON]\n[TOP_FRAME]\npicture = icon.png\n");
}

// The menu loop, when there is one, deleted as the stage switch deletes it, while the fade and the
// rest live.
inline void deleteMenuLoop()
{
    if (Menu::Loop* loop = Menu::Loop::getInstance())
    {
        UI::deleteControl(loop);
        UI::flushDeletedControls();
    }
}

} // namespace test
