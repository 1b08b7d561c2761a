/*
 * Draws a picture whose texture keeps moving, by handing values read from the ini and the
 * placement element to one texture scroller control. The control is made in init, and both load
 * methods write straight into it, so init has to run before them.
 */
#include "game/objects/Scroller.h"

#include "engine/base/Format.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/TextureScroller.h"
#include "game/objects/Decor.h"

namespace Game {

void Scroller::init()
{
    Object::init();
    m_scroller = UI::createControl<cTextureScroller>(this);
    switchOnDressing(*this, *m_scroller);
}

void Scroller::loadAppearance(const iIni& ini)
{
    const RBS::String& icon = ini.getValue("OBJECT", "icon");
    if (!m_scroller->setScrolledPicture(icon))
        raiseLoadError(RBS::format("The scroller's icon '%1%' of '%2%' gives no picture.", icon, ini.getName()));
    m_scroller->setBlendFlag(UI::BLEND_USE_FILTERING, true);
}

void Scroller::loadPlacement(const iXml& element)
{
    Object::loadPlacement(element);
    m_scroller->setAlpha(readAlpha(element));
    Vector2 scale;
    fromString(scale, element.getAttribute("scale"));
    m_scroller->setScale(scale);
    m_scroller->setAngle(readRotation(element));
    Vector2 size;
    fromString(size, element.getAttribute("size"));
    // The rect starts at the origin, so "size" alone decides how much of the scrolled texture is
    // covered.
    m_scroller->setTextureRect(Rect(Vector2(0.0f, 0.0f), size));
    Vector2 speed;
    fromString(speed, element.getAttribute("scroll_speed"));
    m_scroller->setScrollSpeed(speed);
    // The flag is only switched on here; an element without it leaves the blend flags alone.
    if (readFlag(element, "additive"))
        m_scroller->setBlendFlag(UI::BLEND_ADDITIVE, true);
}

void Scroller::updateDepth() { m_scroller->setDepth(getDepth()); }

} // namespace Game
