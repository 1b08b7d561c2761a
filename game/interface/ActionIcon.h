#pragma once

#include "engine/base/Polygon.h"
#include "engine/base/String.h"
#include "engine/ui/Picture.h"
#include "game/world/Vocabulary.h"

#include <array>

class cCurveController;

namespace Game {

// The picture over a building or research place that says which work can be ordered there. The
// owner sets the action, whether the pointer is on the owner and whether the order is possible;
// the icon picks one of twelve pictures (disabled over hovered over normal) and loops the active
// or the inactive animation. Its click area counts as part of the owner for clicks. The look is
// section ACTION_ICON of config/game/objects/common.ini, read at init: every named picture must be
// loaded then (an error names the key); without "curve_file" the icon does not animate. With
// "keep_inside" its centre keeps at least that far from the game area's edges: an owner by the
// edge of the play area has its icon moved in from the frame round it.
class ActionIcon : public UI::cPicture
{
public:
    // No picture.
    static constexpr int kNoAction = 4;
    static constexpr const char* kSection = "ACTION_ICON";

    explicit ActionIcon(UI::cControl* parent) : UI::cPicture(parent) {}

    void init() override;
    // The control's update, then the icon moved in from the game area's edges ("keep_inside").
    void update() override;

    // A value equal to the stored one changes nothing.
    void setAction(int action);
    void setHovered(bool hovered);
    void setDisabled(bool disabled);
    // The point in the icon's own coordinates lies inside the click area (an edge is outside).
    bool hitTest(const Vector2& point) const;

    int getAction() const { return m_action; }
    bool isHovered() const { return m_hovered; }
    bool isDisabled() const { return m_disabled; }
    const Polygon& getClickArea() const { return m_clickArea; }
    cCurveController* getActiveAnimation() const { return m_activeAnimation; }
    cCurveController* getInactiveAnimation() const { return m_inactiveAnimation; }

private:
    static constexpr size_t kActionCount = 4;

    void readLook(const iIni& ini);
    RBS::String readPicture(const iIni& ini, const RBS::String& key) const;
    void choosePicture();
    void chooseAnimation();
    void keepInside();

    int m_action = kNoAction;
    bool m_hovered = false;
    bool m_disabled = false;
    std::array<RBS::String, kActionCount> m_disabledPictures;
    std::array<RBS::String, kActionCount> m_normalPictures;
    std::array<RBS::String, kActionCount> m_hoverPictures;
    Polygon m_clickArea;
    float m_keepInside = 0.0f;
    cCurveController* m_activeAnimation = nullptr;
    cCurveController* m_inactiveAnimation = nullptr;
};

} // namespace Game
