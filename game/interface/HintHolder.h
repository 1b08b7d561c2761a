#pragma once

#include "engine/ui/Control.h"

namespace UI {
class cProgressBar;
}

namespace Game {

class HintPopup;
class iHintData;

// The hint clouds of one owner (a game object or a skill slot), made in the owner's subtree: the
// hover popup, which comes up once the pointer has rested on the owner for the show delay and goes
// the hide delay after it has left, with a small progress bar beside it; and the message popup,
// which shows a one-shot message for at least the minimum message time. In the whole level one
// holder shows its popups at a time: showing a popup of one holder hides those of the holder that
// showed before. Times run on the holder's game clock. The owner calls setHovered and setHint every
// frame; the hover data stays the owner's, message data becomes the message popup's.
class HintHolder : public UI::cControl
{
public:
    explicit HintHolder(UI::cControl* parent) : UI::cControl(parent) {}

    // The control keys, then "progress_pos", "hint_hide_delay" and the popups' anchors
    // ("hint_pos_top", "hint_pos_left", "hint_pos_right") of the owner's section.
    void load(const iIni& ini, const RBS::String& section) override;
    // Children first, then the hover and the message steps.
    void update() override;
    // Makes the two popups and the progress bar ("PROGRESS_BAR" of hint_popup.ini, hidden), reads
    // "hint_show_delay" and "warning_min_time" of "COMMON"; shown, enabled and active.
    void init() override;
    // A current holder going stops being current.
    void deinit() override;

    // False also ends the suppression after hideHint.
    void setHovered(bool hovered);
    // The first data that is not null becomes the hover data for good. While the owner is hovered
    // and the hover popup is shown, the hide timer starts again.
    void setHint(iHintData* data);
    // Hides both popups; data that is not null is shown in the message popup, which owns it.
    void showMessage(iHintData* data);
    // Hides the hover popup until the pointer has left the owner.
    void hideHint();
    // Hides both popups, without suppression.
    void hideAll();
    // 0..1 (clamped by the bar).
    void setProgress(float progress);
    // The bar is seen only while the hover popup is shown.
    void showProgress(bool show);

    // The holder whose popup was shown last; null when none.
    static HintHolder* getCurrent() { return s_current; }
    HintPopup* getHoverPopup() const { return m_hoverPopup; }
    HintPopup* getMessagePopup() const { return m_messagePopup; }
    UI::cProgressBar* getProgressBar() const { return m_progressBar; }

private:
    void hoverStep(float step);
    void messageStep(float step);
    void showPopup(HintPopup& popup, iHintData* data, bool owned);
    void hidePopup(HintPopup& popup);
    // Hides the hover popup and zeroes its timer.
    void closeHover();
    // Hides the message popup and ends the pending message.
    void closeMessage();

    static inline HintHolder* s_current = nullptr;

    bool m_hovered = false;
    UI::cControl* m_progressContainer = nullptr;
    UI::cProgressBar* m_progressBar = nullptr;
    HintPopup* m_hoverPopup = nullptr;
    iHintData* m_hoverData = nullptr;
    float m_showDelay = 0.0f;
    float m_hideDelay = 0.0f;
    float m_hoverTimer = 0.0f;
    bool m_suppressed = false;
    HintPopup* m_messagePopup = nullptr;
    float m_messageMinTime = 0.0f;
    float m_messageTimer = 0.0f;
    bool m_messagePending = false;
};

} // namespace Game
