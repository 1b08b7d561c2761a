#pragma once

#include "tests/common/FakeResourceManager.h"

#include <string>

namespace test {

// The trophy room's popup look that the level complete panel's popups share: POPUP_PANEL with the
// show delay and the panel keys given, POPUP_BACKGROUND a cloud of "cloud.png" in the font "test".
inline void addTrophyRoomLook(FakeResourceManager& resources, const std::string& showDelay,
                              const std::string& panelKeys = std::string())
{
    resources.addIni("config/menu/screen_trophy_room.ini",
                     "[POPUP_PANEL]\nshow_delay = " + showDelay + "\n" + panelKeys +
                         "[POPUP_BACKGROUND]\ntexture_normal = cloud.png\ntexture_hover = cloud.png\n"
                         "texture_pressed = cloud.png\ntexture_disabled = cloud.png\nrect_center = 10, 10, 20, 20\n"
                         "border = 5, 5\nfont = test\n");
}

} // namespace test
