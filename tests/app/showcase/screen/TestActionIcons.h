#pragma once

#include "engine/base/String.h"
#include "engine/ui/Control.h"

#include <array>
#include <vector>

namespace Game {
class ActionIcon;
}
namespace UI {
class cCheckButton;
}

// The test screen's action icons, from "config/test_action_icons.ini": the four actions of
// config/game/objects/common.ini's [ACTION_ICON] in a row, each lit while the mouse is in its click
// area, and a check button that disables them all (their inactive animation). It loads the icons'
// pictures itself and lets them go when it is deleted. Made under the screen, it switches itself on.
class cTestActionIcons : public UI::cControl
{
public:
    explicit cTestActionIcons(UI::cControl* parent) : UI::cControl(parent) {}
    ~cTestActionIcons() override;

    void init() override;
    void update() override;

private:
    static constexpr size_t kIconCount = 4;

    void loadPictures();

    std::array<Game::ActionIcon*, kIconCount> m_icons{};
    UI::cCheckButton* m_disable = nullptr;
    std::vector<RBS::String> m_pictures;
};
