#pragma once

#include "engine/ui/GamePanel.h"

namespace UI {
class cPicture;
}

namespace Game {

// The level's frame (config/game/interface/frame.ini): a left and a right filler picture. Whether
// it shows comes from the file's "visible" key.
class Frame : public cGamePanel
{
public:
    explicit Frame(UI::cControl* parent) : cGamePanel(parent) {}

    // The fillers, then the panel and the fillers loaded.
    void init() override;

    UI::cPicture* getLeftFiller() const { return m_leftFiller; }
    UI::cPicture* getRightFiller() const { return m_rightFiller; }

private:
    UI::cPicture* m_leftFiller = nullptr;
    UI::cPicture* m_rightFiller = nullptr;
};

} // namespace Game
