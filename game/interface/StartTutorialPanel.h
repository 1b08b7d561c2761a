#pragma once

#include "engine/base/String.h"
#include "engine/ui/GamePanel.h"

namespace UI {
class iButton;
}

namespace Game {

// The level's start message: a panel laid out by the level's start_message.ini ("COMMON" the
// panel, every section with a "control" key one of its controls) and closed by its "BUTTON_OK".
class StartTutorialPanel : public cGamePanel
{
public:
    StartTutorialPanel(UI::cControl* parent, const RBS::String& iniFile) : cGamePanel(parent), m_iniFile(iniFile) {}

    // The panel and the layout of its file.
    void init() override;
    // Disappears with sound.
    void close();

private:
    void onOk(UI::iButton* button);

    const RBS::String m_iniFile;
};

} // namespace Game
