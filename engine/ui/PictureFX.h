#pragma once

#include "engine/base/Color.h"
#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/ui/Picture.h"

#include <vector>

class cCurveController;
class cPanelFX;

// A picture with three optional curve animations, each a child controller on the game clock: an
// idle one that loops while the picture is shown ("anim_curve", "anim_folder"), a show and a hide
// ("show_curve", "show_folder", "hide_curve" (default: the show curve), "hide_folder"); and a
// coloured additive highlight pass. It always starts hidden.
//
// States: hidden -> showing -> shown -> hiding -> hidden along the curves; plain show and hide
// jump to shown and hidden. A request during the opposite transition completes that one first.
class cPictureFX : public UI::cPicture
{
public:
    enum eShowState : int
    {
        SHOW_STATE_SHOWING = 0,
        SHOW_STATE_SHOWN = 1,
        SHOW_STATE_HIDING = 2,
        SHOW_STATE_HIDDEN = 3,
    };
    using HiddenEvent = DelegateList<iDelegate0<void>>;

    // Fired when a hide has ended.
    HiddenEvent onHidden;

    explicit cPictureFX(UI::cControl* parent) : UI::cPicture(parent) {}

    // The picture keys, then hidden; the controllers of the three animations; "hl_alpha" as the
    // alpha of the highlight tint.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the frame animation by the game step while animate is set.
    void update() override;
    // The picture, then, while highlight is set, the additive pass in highlight colour x tint.
    void draw() override;
    // Active and shown; a running show jumps to its end; the idle animation starts over.
    void onShow() override;
    // Inactive and hidden; the idle animation stops.
    void onHide() override;
    // Leaves every group it is in.
    void deinit() override;

    void showAnimated();
    void hideAnimated();
    // The frame animation and the idle animation at the fraction t of their lengths.
    void setPhase(float t);
    void stopAnimation();
    void restartAnimation();

    eShowState getShowState() const { return m_showState; }
    cCurveController* getAnimController() const { return m_animController; }
    cCurveController* getShowController() const { return m_showController; }
    cCurveController* getHideController() const { return m_hideController; }
    const Color& getHighlightTint() const { return m_highlightTint; }

    bool animate = true;
    bool highlight = false;
    Color highlightColor; // white

private:
    friend class cPanelFX;

    // A controller of the curves under this picture, switched off until needed.
    cCurveController* makeController(uint32_t flags, const RBS::String& curve, const RBS::String& folder);
    void completeShow(cCurveController* finished = nullptr);
    void completeHide(cCurveController* finished = nullptr);

    eShowState m_showState = SHOW_STATE_SHOWN;
    cCurveController* m_animController = nullptr;
    cCurveController* m_showController = nullptr;
    cCurveController* m_hideController = nullptr;
    Color m_highlightTint; // white
    // The groups that list this picture.
    std::vector<cPanelFX*> m_groups;
};
