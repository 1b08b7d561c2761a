#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/DelegateList.h"
#include "engine/base/Range.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/iInput.h"
#include "engine/ui/Picture.h"

namespace UI {

class cButton;

// An integer value shown as a slider button on a background picture, moving along a straight line
// from positionBegin (the minimum) to positionEnd (the maximum), with an optional minus and plus
// button that step the value while held: at once on the press, then every scroll period of
// application time. The value changes by dragging the slider, by a click on the track (activeRect),
// by the buttons or by the owner.
//
// Its ini section may hand everything to another ini ("scrollbar_ini") of sections "COMMON",
// "BACKGROUND", "BUTTON_SLIDER", "BUTTON_MINUS" and "BUTTON_PLUS". In "trackbar" mode the minus
// and plus buttons are switched off.
//
// A bar whose two slider positions coincide has no direction: it takes rightward, and a drag or a
// track click gives the minimum; so does a track click on a bar whose minimum equals its maximum.
class cScrollBar : public cPicture
{
public:
    using Event = DelegateList<iDelegate1<void, cScrollBar*>>;

    enum eState : int
    {
        STATE_IDLE = 0,
        STATE_DRAGGING = 1,
        STATE_STEPPING_DOWN = 2,
        STATE_STEPPING_UP = 3,
    };
    // The direction from positionBegin to positionEnd.
    enum eOrientation : int
    {
        ORIENTATION_LEFTWARD = 0,
        ORIENTATION_RIGHTWARD = 1,
        ORIENTATION_UPWARD = 2,
        ORIENTATION_DOWNWARD = 3,
    };

    // After every change of value.
    Event onChange;
    // When the slider starts to be dragged, and when the drag ends (release, cancel or disable).
    Event onDragStart;
    Event onDragEnd;

    explicit cScrollBar(cControl* parent) : cPicture(parent) {}

    eControlType getControlType() const override { return CONTROL_TYPE_SCROLL_BAR; }
    bool isControlType(eControlType type) const override;
    // Makes the minus, plus and slider buttons.
    void init() override;
    // See the class comment; a "scrollbar_ini" that is not loaded throws naming it. The value is
    // taken as it stands, without clamping or an event.
    void load(const iIni& ini, const RBS::String& section) override;
    // The children, then the slider's drag start and the buttons' stepping.
    void update() override;
    void onEnable() override;
    // Ends a drag (with its event) or a stepping.
    void onDisable() override;

    // Clamped to the range; a change places the slider and fires onChange.
    void setValue(int value);
    // Changes the range's end and brings the value into it.
    void setMin(int min);
    void setMax(int max);
    // The value nearest to a point of the bar's own space along the slider's line.
    void setValueFromPoint(const Vector2& point);

    int getValue() const { return m_value; }
    const Range<int>& getRange() const { return m_range; }
    int getStep() const { return m_step; }
    eState getState() const { return m_state; }
    eOrientation getOrientation() const { return m_orientation; }
    float getScrollPeriod() const { return m_scrollPeriod; }
    const Rect& getActiveRect() const { return m_activeRect; }
    cButton* getMinusButton() const { return m_minusButton; }
    cButton* getPlusButton() const { return m_plusButton; }
    cButton* getSliderButton() const { return m_sliderButton; }

private:
    void loadParts(const iIni& ini);
    void placeSlider();
    int valueAt(const Vector2& point) const;
    // One step of the held button when its period is over.
    void stepHeld(int direction);
    void startStepping(eState state, int direction);
    bool isHorizontal() const;
    void onDragEndCode();
    void onTrackClick();
    void onMouseAxis(eMouseAxis axis, int delta);

    cButton* m_minusButton = nullptr;
    cButton* m_plusButton = nullptr;
    cButton* m_sliderButton = nullptr;
    eState m_state = STATE_IDLE;
    // The step button (-1 minus, +1 plus) pressed since the last update, or 0: a press released
    // within one frame still steps.
    int m_pressedStep = 0;
    int m_value = 0;
    Range<int> m_range{0, 10};
    int m_step = 1;
    Vector2 m_positionBegin;
    Vector2 m_positionEnd;
    eOrientation m_orientation = ORIENTATION_RIGHTWARD;
    Rect m_activeRect;
    float m_scrollPeriod = 1.0f;
    float m_scrollTimer = 1.0f;
};

} // namespace UI
