/*
 * Turns button presses, slider drags and clicks on the track into a whole number within m_range
 * and places the slider to match. update polls the buttons and runs the state machine, while the
 * mouse listeners, present between onEnable and onDisable, handle track clicks, drag movement and
 * the release. m_pressedStep carries a press from a listener to the next update. The setters store
 * the value, move the slider and then fire onChange, so handlers see the bar already up to date.
 */
#include "engine/ui/ScrollBar.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace UI {

namespace {

using BarListener = MethodDelegate0<cScrollBar, void>;
using AxisListener = MethodDelegate2<cScrollBar, void, eMouseAxis, int>;

// The step buttons of a trackbar are switched off rather than removed, so update and onTrackClick
// can query them without null checks.
void switchOff(cButton& button)
{
    button.hide();
    button.deactivate();
    button.disable();
}

} // namespace

bool cScrollBar::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_SCROLL_BAR || cPicture::isControlType(type);
}

void cScrollBar::init()
{
    m_minusButton = createControl<cButton>(this);
    m_plusButton = createControl<cButton>(this);
    m_sliderButton = createControl<cButton>(this);
    m_minusButton->setDepth(0.3f);
    m_plusButton->setDepth(0.3f);
    m_sliderButton->setDepth(0.5f);
}

void cScrollBar::load(const iIni& ini, const RBS::String& section)
{
    cPicture::load(ini, section);
    const RBS::String& partsName = ini.getValue(section, "scrollbar_ini");
    // Without this key the parts come from fixed sections of the bar's own ini. With it, several
    // bars can share one parts ini.
    if (partsName.isEmpty())
    {
        loadParts(ini);
        return;
    }
    iResourceManager* resources = iResourceManager::getInstance();
    const iIni* parts = resources ? resources->getIni(partsName) : nullptr;
    if (!parts)
        throw Debug::Exception(
            RBS::format("Error in file '%1%'.\r\nThe scroll bar '%2%' names the ini '%3%', which is not loaded.",
                        ini.getName(), section, partsName));
    loadParts(*parts);
}

void cScrollBar::loadParts(const iIni& ini)
{
    // The qualified call matters: an unqualified load would reach this class's override, which
    // calls loadParts again.
    cPicture::load(ini, "BACKGROUND");
    m_sliderButton->load(ini, "BUTTON_SLIDER");
    if (ini.getValue("COMMON", "mode") == "trackbar")
    {
        switchOff(*m_minusButton);
        switchOff(*m_plusButton);
    }
    else
    {
        m_minusButton->load(ini, "BUTTON_MINUS");
        m_plusButton->load(ini, "BUTTON_PLUS");
    }
    // The keys go straight into the fields, so loading fires no onChange.
    readKey(ini, "COMMON", "value", m_value);
    readKey(ini, "COMMON", "range", m_range);
    readKey(ini, "COMMON", "step", m_step);
    readKey(ini, "COMMON", "scroll_period", m_scrollPeriod);
    readKey(ini, "BACKGROUND", "active_rect", m_activeRect);
    readKey(ini, "BUTTON_SLIDER", "position_begin", m_positionBegin);
    readKey(ini, "BUTTON_SLIDER", "position_end", m_positionEnd);
    // Coinciding points keep the direction the bar had (rightward at first).
    if (m_positionEnd.x != m_positionBegin.x)
        m_orientation = m_positionEnd.x > m_positionBegin.x ? ORIENTATION_RIGHTWARD : ORIENTATION_LEFTWARD;
    else if (m_positionEnd.y != m_positionBegin.y)
        m_orientation = m_positionEnd.y > m_positionBegin.y ? ORIENTATION_DOWNWARD : ORIENTATION_UPWARD;
    placeSlider();
}

void cScrollBar::update()
{
    cPicture::update();
    // Taken before the visibility check, so a press kept for a bar that is now hidden or disabled
    // is dropped instead of acting later.
    const int pressedStep = std::exchange(m_pressedStep, 0);
    if (!isVisibleInTree() || !isEnabledInTree())
        return;
    switch (m_state)
    {
    case STATE_IDLE:
        // pressedStep covers a click so short that the button is already released; it still gives
        // one step.
        if (m_minusButton->isPressed() || pressedStep < 0)
            startStepping(STATE_STEPPING_DOWN, -1);
        else if (m_plusButton->isPressed() || pressedStep > 0)
            startStepping(STATE_STEPPING_UP, 1);
        else if (m_sliderButton->isPressed())
        {
            onDragStart.fire(this);
            m_state = STATE_DRAGGING;
        }
        break;
    // Nothing to poll here: onMouseAxis moves the slider, and onDragEndCode or onDisable ends the
    // drag.
    case STATE_DRAGGING:
        break;
    case STATE_STEPPING_DOWN:
        if (m_minusButton->isPressed())
            stepHeld(-1);
        else
            m_state = STATE_IDLE;
        break;
    case STATE_STEPPING_UP:
        if (m_plusButton->isPressed())
            stepHeld(1);
        else
            m_state = STATE_IDLE;
        break;
    }
}

void cScrollBar::startStepping(eState state, int direction)
{
    m_state = state;
    // A timer of 0 makes stepHeld step at once instead of waiting for the first period.
    m_scrollTimer = 0.0f;
    stepHeld(direction);
}

void cScrollBar::stepHeld(int direction)
{
    m_scrollTimer -= getAppDelta();
    if (m_scrollTimer > 0.0f)
        return;
    m_scrollTimer = m_scrollPeriod;
    setValue(m_value + direction * m_step);
}

void cScrollBar::onEnable()
{
    addKeyListener(eControl::MouseLeftUp, new BarListener(this, &cScrollBar::onDragEndCode));
    addKeyListener(eControl::MouseLeftCancel, new BarListener(this, &cScrollBar::onDragEndCode));
    addKeyListener(eControl::MouseLeftDown, new BarListener(this, &cScrollBar::onTrackClick));
    addMouseAxisListener(new AxisListener(this, &cScrollBar::onMouseAxis));
}

void cScrollBar::onDisable()
{
    removeKeyListener(eControl::MouseLeftUp, new BarListener(this, &cScrollBar::onDragEndCode));
    removeKeyListener(eControl::MouseLeftCancel, new BarListener(this, &cScrollBar::onDragEndCode));
    removeKeyListener(eControl::MouseLeftDown, new BarListener(this, &cScrollBar::onTrackClick));
    removeMouseAxisListener(new AxisListener(this, &cScrollBar::onMouseAxis));
    if (m_state == STATE_IDLE)
        return;
    // Remembered before the state is reset, so a drag cut short by disabling still reports its
    // end, with the bar already idle.
    const bool dragging = m_state == STATE_DRAGGING;
    m_state = STATE_IDLE;
    if (dragging)
        onDragEnd.fire(this);
}

void cScrollBar::setValue(int value)
{
    if (value < m_range.min)
        value = m_range.min;
    else if (value > m_range.max)
        value = m_range.max;
    if (value == m_value)
        return;
    m_value = value;
    placeSlider();
    onChange.fire(this);
}

// A value below the new minimum moves up to it: value 2 in 0 to 10 becomes 4 after setMin(4), and
// onChange fires.
void cScrollBar::setMin(int min)
{
    if (min == m_range.min)
        return;
    m_range.min = min;
    setValue(m_value < min ? min : std::min(m_range.max, m_value));
}

// A value above the new maximum moves down to it: value 8 in 0 to 10 becomes 5 after setMax(5).
void cScrollBar::setMax(int max)
{
    if (max == m_range.max)
        return;
    m_range.max = max;
    setValue(m_value < m_range.min ? m_range.min : std::min(max, m_value));
}

// Takes a point in the bar's own space, the same as the slider's end positions. valueAt already
// limits the result to the range.
void cScrollBar::setValueFromPoint(const Vector2& point)
{
    const int value = valueAt(point);
    if (value == m_value)
        return;
    m_value = value;
    placeSlider();
    onChange.fire(this);
}

// loadParts compares x first, so a slanting line from (0, 0) to (100, 10) counts as horizontal and
// y is ignored in valueAt.
bool cScrollBar::isHorizontal() const
{
    return m_orientation == ORIENTATION_LEFTWARD || m_orientation == ORIENTATION_RIGHTWARD;
}

// Projects the point on the main axis of the slider's line. A line running backwards works too, as
// both differences are negative: from 100 to 0, a point at 75 gives -25 / -100 = 0.25.
int cScrollBar::valueAt(const Vector2& point) const
{
    const double length =
        isHorizontal() ? double(m_positionEnd.x) - m_positionBegin.x : double(m_positionEnd.y) - m_positionBegin.y;
    // Subtracted as doubles, because the distance between two far-apart ints can overflow an int.
    const double range = double(m_range.max) - m_range.min;
    // No line to measure along, or nothing to choose from.
    if (length == 0.0 || !(range > 0.0))
        return m_range.min;
    // With a length of 200 and a range of 10, 55 along gives (0.275 + 0.05) x 10 = 3.25, cut to 3;
    // 47 along gives 2.85, cut to 2.
    const double along = isHorizontal() ? double(point.x) - m_positionBegin.x : double(point.y) - m_positionBegin.y;
    // Rounds t x range to the nearest whole step; clamped before the conversion.
    const double steps = std::trunc((along / length + 0.5 / range) * range);
    // Negated so that NaN as well as a point before the beginning gives the minimum.
    if (!(steps > 0.0))
        return m_range.min;
    if (steps >= range)
        return m_range.max;
    return m_range.min + int(steps);
}

void cScrollBar::placeSlider()
{
    // An empty range would divide by zero below, so the slider rests at its beginning.
    if (m_range.min >= m_range.max)
    {
        m_sliderButton->setPosition(m_positionBegin);
        return;
    }
    // The fraction of the range covered: 15 in 10 to 20 gives 0.5, halfway between the two end
    // positions.
    const float t = float(m_value - m_range.min) / float(m_range.max - m_range.min);
    m_sliderButton->setPosition(m_positionBegin + (m_positionEnd - m_positionBegin) * t);
}

// Hears left-button releases and cancels that have nothing to do with the slider as well, hence
// the state check.
void cScrollBar::onDragEndCode()
{
    if (m_state != STATE_DRAGGING)
        return;
    // Idle first: a handler that disables the bar does not end the drag twice.
    m_state = STATE_IDLE;
    onDragEnd.fire(this);
}

void cScrollBar::onTrackClick()
{
    if (!isActiveInTree() || !isVisibleInTree() || m_state != STATE_IDLE)
        return;
    // A button under the mouse takes the press. Its hover look may be a frame old: the press can
    // come with the move that left it. A step button's press is kept for the next update, which
    // may find it released already.
    for (const auto& [button, step] : {std::pair{m_minusButton, -1}, {m_plusButton, 1}, {m_sliderButton, 0}})
        if (button->isPressed() || button->isMouseOver())
        {
            // The slider's step is 0, so its press leaves nothing for update, which starts the
            // drag from isPressed. A hidden or disabled button takes the press without a step.
            if (button->isVisibleInTree() && button->isEnabledInTree())
                m_pressedStep = step;
            return;
        }
    // Made relative to the bar, the space in which m_activeRect and the slider's end positions are
    // given.
    const Vector2 point = getMousePosition() - getWorldPosition();
    if (Math::pointInRect(point, m_activeRect))
        setValueFromPoint(point);
}

// The movement amount is ignored: the value comes from the absolute mouse position, so the slider
// does not drift. Beyond the ends of the line the value stays at the limit.
void cScrollBar::onMouseAxis(eMouseAxis axis, int)
{
    if (axis == eMouseAxis::Wheel || !isActiveInTree() || m_state != STATE_DRAGGING)
        return;
    if (m_range.min < m_range.max)
        setValueFromPoint(getMousePosition() - getWorldPosition());
    else
        setValue(m_range.min);
}

} // namespace UI
