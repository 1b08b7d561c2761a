#pragma once

#include "engine/ui/Control.h"

class cAlignedPanel;

// A decorative border around the game area from config/common/screen_frame.ini: a left and a right
// piece and a top and a bottom strip ("LEFT_FRAME", "RIGHT_FRAME", "TOP_FRAME", "BOTTOM_FRAME",
// each with the keys of an aligned panel), whose textures repeat across the game width less
// "side_margin" at each end. Both strips take the height of the top strip's texture. The pieces
// stick to their edges, and the strips are cut again after every device reset.
class cScreenFrame : public UI::cControl
{
public:
    explicit cScreenFrame(UI::cControl* parent) : UI::cControl(parent) {}

    // Builds the pieces from the ini ("COMMON" for the frame itself) and cuts the strips. A top
    // strip without a picture is an error naming the file and the section.
    void init() override;
    // Ends the subscription to device resets.
    void deinit() override;

    // Cuts both strips to the game width less their margins.
    void layoutStrips();

    cAlignedPanel* getLeftFrame() const { return m_leftFrame; }
    cAlignedPanel* getRightFrame() const { return m_rightFrame; }
    cAlignedPanel* getTopFrame() const { return m_topFrame; }
    cAlignedPanel* getBottomFrame() const { return m_bottomFrame; }

private:
    cAlignedPanel* m_leftFrame = nullptr;
    cAlignedPanel* m_rightFrame = nullptr;
    cAlignedPanel* m_topFrame = nullptr;
    cAlignedPanel* m_bottomFrame = nullptr;
    float m_topMargin = 0.0f;
    float m_bottomMargin = 0.0f;
};
