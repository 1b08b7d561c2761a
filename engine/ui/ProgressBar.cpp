/*
 * Shows a fraction by cutting a piece out of the bar texture and shifting the bar picture so that
 * one end stays put. init makes the two pictures that load then fills; load also sets the
 * rectangle and direction and derives m_centre, the starting point for both setProgress and
 * getProgressPoint. The progress is stored, so onShow can apply it again.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/base/EnumRegistry.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iTexture.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

#include <algorithm>

namespace UI {

namespace {

// The initialiser of the static runs once, so later progress bars do not add the names again.
void registerDirectionNames()
{
    static const bool registered = [] {
        EnumRegistry<eProgressDirection>& names = EnumRegistry<eProgressDirection>::get();
        names.add(PROGRESS_LEFTWARD, "leftward");
        names.add(PROGRESS_RIGHTWARD, "rightward");
        names.add(PROGRESS_UPWARD, "upward");
        names.add(PROGRESS_DOWNWARD, "downward");
        return true;
    }();
    (void)registered;
}

eProgressDirection parseDirection(const RBS::String& text, const iIni& ini, const RBS::String& section)
{
    const RBS::String name = text.trim();
    // -1 is none of the four directions, so getting it back from find means the name is not
    // registered.
    const auto unknown = static_cast<eProgressDirection>(-1);
    const eProgressDirection direction = EnumRegistry<eProgressDirection>::get().find(name, unknown);
    if (direction == unknown)
        throw Debug::Exception(RBS::format("Error in file '%1%'.\r\nUnknown progress bar direction '%2%' in section '%3%'.",
                                           ini.getName(), name, section));
    return direction;
}

} // namespace

cProgressBar::cProgressBar(cControl* parent) : cControl(parent) { registerDirectionNames(); }

bool cProgressBar::isControlType(eControlType type) const
{
    return type == CONTROL_TYPE_PROGRESS_BAR || cControl::isControlType(type);
}

void cProgressBar::init()
{
    m_background = createControl<cPicture>(this);
    m_bar = createControl<cPicture>(this);
    m_bar->setDepth(0.1f);
    m_background->show();
    m_background->activate();
    m_bar->activate();
}

void cProgressBar::load(const iIni& ini, const RBS::String& section)
{
    cControl::load(ini, section);
    m_background->setPicture(ini.getValue(section, "pic_background"));
    m_bar->setPicture(ini.getValue(section, "pic_progress"));
    fromString(m_rect, ini.getValue(section, "rect"));
    computeCentre();
    const RBS::String& direction = ini.getValue(section, "direction");
    if (!direction.isEmpty())
        m_direction = parseDirection(direction, ini, section);
}

void cProgressBar::onShow()
{
    cControl::onShow();
    // Also brings a rectangle or direction loaded since the last setProgress to the bar.
    setProgress(m_progress);
}

void cProgressBar::setBackgroundPicture(const RBS::String& name) { m_background->setPicture(name); }

void cProgressBar::setProgressPicture(const RBS::String& name)
{
    m_bar->setPicture(name);
    computeCentre();
}

void cProgressBar::computeCentre()
{
    const iTexture* texture = m_bar->getTexture();
    if (!texture)
    {
        m_centre = Vector2();
        return;
    }
    // The offset of the rectangle's middle from the texture's middle. A rect from x 20 to 100 in a
    // texture 100 wide gives 60 - 50 = 10.
    m_centre = (m_rect.min + m_rect.max) * 0.5f - texture->getRegion().pixelSize() * 0.5f;
}

void cProgressBar::setProgress(float progress)
{
    // The comparison is written so that NaN ends up as 0 too.
    m_progress = progress > 0.0f ? std::min(progress, 1.0f) : 0.0f;
    if (m_progress <= 0.0f)
    {
        m_bar->hide();
        return;
    }
    Rect cut = m_rect;
    Vector2 position = m_centre;
    const Vector2 size = m_rect.max - m_rect.min;
    // How far the moving end stays short of the full bar.
    const Vector2 missing = size - size * m_progress;
    switch (m_direction)
    {
    // The right end is fixed. With x from 0 to 200, centre 0 and progress 0.25 the cut starts at
    // 150 and the position is 75: a piece 50 wide around 75 ends at 100, as the full bar does.
    case PROGRESS_LEFTWARD:
        cut.min.x = m_rect.max.x - m_progress * size.x;
        position.x = m_centre.x + missing.x / 2;
        break;
    case PROGRESS_RIGHTWARD:
        cut.max.x = m_rect.min.x + m_progress * size.x;
        position.x = m_centre.x - missing.x / 2;
        break;
    // y grows downward, so the top of the cut moves and the bottom stays. Height 40 at progress
    // 0.5 cuts 20 off the top and moves the middle down by 10.
    case PROGRESS_UPWARD:
        cut.min.y = m_rect.max.y - m_progress * size.y;
        position.y = m_centre.y + missing.y / 2;
        break;
    case PROGRESS_DOWNWARD:
        cut.max.y = m_rect.min.y + m_progress * size.y;
        position.y = m_centre.y - missing.y / 2;
        break;
    }
    m_bar->setTextureRect(cut);
    m_bar->setPosition(position);
    m_bar->show();
}

// Measures from the middle of the full bar, so the offset runs from -0.5 to 0.5. Rightward, 200
// wide, progress 0.25 gives 50 left of the centre. The stored progress plays no part.
Vector2 cProgressBar::getProgressPoint(float progress) const
{
    const float offset = std::clamp(progress, 0.0f, 1.0f) - 0.5f;
    const Vector2 size = m_rect.max - m_rect.min;
    switch (m_direction)
    {
    case PROGRESS_LEFTWARD: return Vector2(m_centre.x - offset * size.x, m_centre.y);
    case PROGRESS_RIGHTWARD: return Vector2(m_centre.x + offset * size.x, m_centre.y);
    case PROGRESS_UPWARD: return Vector2(m_centre.x, m_centre.y - offset * size.y);
    case PROGRESS_DOWNWARD: return Vector2(m_centre.x, m_centre.y + offset * size.y);
    }
    return m_centre;
}

} // namespace UI
