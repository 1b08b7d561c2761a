#pragma once

#include "tests/common/FakeResourceManager.h"

#include <string>

namespace test {

// The files a tutorial or hint window needs: the objects' common ini, the click input's order
// sounds, panel_tutorial.ini (a 200 x 200 window whose button of "face_<state>.png", 100 x 40,
// sits 60 below its centre) and the arrow and circle markers of "marker.png" (20 x 20).
inline void addTutorialWindowFiles(FakeResourceManager& resources)
{
    resources.addIni("config/game/objects/common.ini", "[COMMON]\n");
    resources.addIni("config/game/characters/task_sounds.ini", "[WORKER]\n");
    for (const char* state : {"normal", "hover", "pressed", "disabled"})
        resources.addTexture(std::string("face_") + state + ".png", 100, 40);
    resources.addIni("config/game/interface/panel_tutorial.ini",
                     "[COMMON]\nvisible = 0\nbounds = -100,-100, 100,-100, 100,100, -100,100\n"
                     "[BUTTON]\nbutton_type = button\nposition = 0, 60\nsize = 100, 40\n"
                     "texture_normal = face_normal.png\ntexture_hover = face_hover.png\n"
                     "texture_pressed = face_pressed.png\ntexture_disabled = face_disabled.png\n"
                     "[TEXT_WITH_BUTTON]\n[TEXT_WITHOUT_BUTTON]\n");
    resources.addTexture("marker.png", 20, 20);
    resources.addIni("config/game/interface/tutorial_arrow.ini",
                     "[COMMON]\nvisible = 0\n[ARROW_PANEL]\n[ARROW]\npicture = marker.png\n");
    resources.addIni("config/game/interface/tutorial_circle.ini",
                     "[COMMON]\nvisible = 0\n[CIRCLE_PANEL]\n[CIRCLE]\npicture = marker.png\n");
}

} // namespace test
