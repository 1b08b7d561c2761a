#pragma once

#include "engine/base/Vector2.h"
#include "engine/ui/Align.h"
#include "engine/ui/Picture.h"

// A picture that keeps its place relative to an edge or the centre of the game area, or to the
// design canvas (Graphics/"base_width" x "base_height", 1024 x 768 by default) centred in it. On an
// aligned axis its world position is the anchor plus the base position, whatever its parent's
// place; an axis set to none keeps the base position as the plain position. It places itself again
// when loaded, whenever it becomes visible in the tree and after every device reset.
class cAlignedPanel : public UI::cPicture
{
public:
    explicit cAlignedPanel(UI::cControl* parent) : UI::cPicture(parent) {}

    // The picture keys, "position" as the base position, "align_hor" ("CENTER", "LEFT", "RIGHT",
    // "NORMALIZED") and "align_ver" ("CENTER", "TOP", "BOTTOM", "NORMALIZED"), exact names; any
    // other non-empty text is none, an empty one keeps the axis. Then realign.
    void load(const iIni& ini, const RBS::String& section) override;
    // Subscribes realign to the renderer's device-restored event.
    void init() override;
    // Ends the subscription.
    void deinit() override;
    // realign, then the picture's onShow.
    void onShow() override;

    // Places the panel for the current game size.
    virtual void realign();
    // The anchor point in game units for the alignment.
    Vector2 getAnchor() const;

    UI::eAlign getAlignHor() const { return m_alignHor; }
    UI::eAlign getAlignVer() const { return m_alignVer; }
    void setAlignment(UI::eAlign horizontal, UI::eAlign vertical);
    const Vector2& getBasePosition() const { return m_basePosition; }
    void setBasePosition(const Vector2& position) { m_basePosition = position; }

private:
    UI::eAlign m_alignVer = UI::ALIGN_NONE;
    UI::eAlign m_alignHor = UI::ALIGN_NONE;
    Vector2 m_basePosition;
};
