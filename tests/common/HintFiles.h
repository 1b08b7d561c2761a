#pragma once

#include "tests/common/FakeResourceManager.h"

#include <string>

namespace test {

// hint_popup.ini of the tests and benchmarks: the cloud is "cloud.png" (30 x 30, its centre
// 10..20 on both axes) around a centre of 180 x 40, so 200 x 60 whatever its text, in the font
// "test"; margins 20 at the top and 10 at the sides; the progress bar of "track.png" and
// "slider.png"; the icons "iw", "ic", "iwr", "if", "iwood", "is", "im" and the arrow "ia" (their
// textures 16 x 16). The popups appear at once unless a curve set is named.
inline void addHintFiles(FakeResourceManager& resources, const std::string& showDelay = "0.5",
                         const std::string& messageMinTime = "1.0", const std::string& panelKeys = "")
{
    std::string cloud;
    for (const char* state : {"normal", "hover", "pressed", "disabled"})
        cloud += std::string("texture_") + state + " = cloud.png\n";
    resources.addIni("config/game/interface/hint_popup.ini",
                     "[COMMON]\nhint_show_delay = " + showDelay + "\nwarning_min_time = " + messageMinTime + "\n" +
                         panelKeys + "[BACKGROUND]\n" + cloud +
                         "rect_center = 10, 10, 20, 20\ncenter_size = 180, 40\nfont = test\n"
                         "[SAFETY_ZONES]\ntop = 20\nleft = 10\nright = 10\n"
                         "[PROGRESS_BAR]\npic_background = track.png\npic_progress = slider.png\nposition = 0, 20\n"
                         "[ICONS]\ncharacter_worker = iw\ncharacter_clerk = ic\ncharacter_warrior = iwr\n"
                         "resource_food = if\nresource_wood = iwood\nresource_stone = is\nresource_money = im\n"
                         "change_arrow = ia\n");
    resources.addTexture("cloud.png", 30, 30);
    resources.addTexture("track.png", 220, 20);
    resources.addTexture("slider.png", 20, 20);
    for (const char* icon : {"iw", "ic", "iwr", "if", "iwood", "is", "im", "ia"})
        resources.addTexture(icon, 16, 16);
}

} // namespace test
