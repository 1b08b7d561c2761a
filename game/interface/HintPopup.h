#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/GamePanel.h"

class iIni;

namespace UI {
class cCloudButton;
}

namespace Game {

class iHintData;

// One hint cloud of a hint holder: a panel whose only drawn part is a nine-piece cloud sized
// around the rich text of its data, refreshed every frame. The cloud sits above the popup's
// position, or beside it when there is no room above, inside the screen's safety margins. The
// popup never aligns itself to the screen. Data it owns it deletes when other data replaces it
// and when it is destroyed.
class HintPopup : public cGamePanel
{
public:
    explicit HintPopup(UI::cControl* parent) : cGamePanel(parent) {}
    ~HintPopup() override;

    // The panel's update, then the text refreshed.
    void update() override;
    // Makes the cloud and loads the panel ("COMMON"), the cloud ("BACKGROUND", its caption reading
    // tags) and the margins ("SAFETY_ZONES") from hint_popup.ini; hidden and inactive.
    void init() override;
    // Tell the data it is shown or not; the popup itself never joins the draw set.
    void onShow() override;
    void onHide() override;
    void realign() override {}

    // The same data only takes the owned flag. Other data: the old one is told it is no longer
    // shown (and deleted when owned), the new one that it is, and the text refreshed.
    void setData(iHintData* data, bool owned);
    // Reads the anchors "hint_pos_top", "hint_pos_left" and "hint_pos_right" of the owner's section.
    void loadAnchors(const iIni& ini, const RBS::String& section);

    UI::cCloudButton* getBackground() const { return m_background; }
    iHintData* getData() const { return m_data; }
    bool ownsData() const { return m_owned; }
    // The owner's "hint_pos_top".
    const Vector2& getTopAnchor() const { return m_topAnchor; }

private:
    void refreshText();
    // Above the top anchor within the side margins, else beside the owner on the side facing the
    // screen's centre, kept under the top margin.
    void placeCloud();

    UI::cCloudButton* m_background = nullptr;
    iHintData* m_data = nullptr;
    bool m_owned = false;
    Vector2 m_topAnchor;
    Vector2 m_leftAnchor;
    Vector2 m_rightAnchor;
    float m_safetyTop = 0.0f;
    float m_safetyLeft = 0.0f;
    float m_safetyRight = 0.0f;
};

} // namespace Game
