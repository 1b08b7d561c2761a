#include "app/map/LevelButtonPopup.h"

#include "app/map/LevelButton.h"
#include "engine/ui/CloudButton.h"
#include "engine/ui/ControlFactory.h"

#include <algorithm>

namespace Map {

void LevelButtonPopup::init()
{
    cGamePanel::init();
    m_bubble = UI::createControl<UI::cCloudButton>(this);
    const iIni& ini = getMapIni();
    cGamePanel::load(ini, "POPUP_PANEL");
    m_bubble->load(ini, "POPUP_BACKGROUND");
}

void LevelButtonPopup::realign()
{
    setAlignment(UI::ALIGN_NONE, UI::ALIGN_NONE);
    setBasePosition(getPosition());
    cGamePanel::realign();
}

void LevelButtonPopup::setText(const RBS::String& text)
{
    m_bubble->setText(text);
    // Laid out in its normal look: a cloud never shown has none yet, and a hidden popup's cloud
    // wears its disabled one, which may have no picture to lay out around.
    m_bubble->setState(UI::BUTTON_NORMAL);
    m_bubble->update();
    m_bubble->setPosition(Vector2(0.0f, -m_bubble->getFullSize().y * 0.5f));
}

namespace {

// The shift that moves [low, high] into [min, max]; one that does not fit keeps its low end at min.
float shiftInto(float low, float high, float min, float max)
{
    if (low < min)
        return min - low;
    return high > max ? std::max(max - high, min - low) : 0.0f;
}

} // namespace

void LevelButtonPopup::placeAt(const Vector2& button, const Vector2& offset, const Rect& area)
{
    const Vector2 size = m_bubble->getFullSize();
    const Rect inside(area.min + Vector2(kEdgeMargin, kEdgeMargin), area.max - Vector2(kEdgeMargin, kEdgeMargin));
    Vector2 position = button + offset;
    float centre = -size.y * 0.5f;
    if (position.y - size.y < inside.min.y)
    {
        position = button - offset;
        centre = size.y * 0.5f;
    }
    position.x += shiftInto(position.x - size.x * 0.5f, position.x + size.x * 0.5f, inside.min.x, inside.max.x);
    position.y +=
        shiftInto(position.y + centre - size.y * 0.5f, position.y + centre + size.y * 0.5f, inside.min.y, inside.max.y);
    setPosition(position);
    m_bubble->setPosition(Vector2(0.0f, centre));
}

} // namespace Map
