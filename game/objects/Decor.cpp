/*
 * Shows a fixed picture taken from a level-file element, and holds the attribute readers and the
 * switch-on helper for dressing objects. init must run before loadPlacement and updateDepth,
 * because it makes the picture they both use.
 */
#include "game/objects/Decor.h"

#include "engine/base/Format.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/Picture.h"

namespace Game {

void switchOnDressing(Object& object, UI::cControl& child)
{
    child.show();
    child.enable();
    child.activate();
    object.show();
    object.enable();
    object.activate();
}

float readRotation(const iXml& element)
{
    // The value set here stands when the attribute is absent.
    float degrees = 0.0f;
    fromString(degrees, element.getAttribute("rotation"));
    return degrees;
}

float readAlpha(const iXml& element)
{
    float alpha = 255.0f;
    fromString(alpha, element.getAttribute("alpha"));
    // No attribute gives 255 / 255 = 1, and "51" gives 0.2.
    return alpha / 255.0f;
}

bool readFlag(const iXml& element, const char* name)
{
    bool flag = false;
    fromString(flag, element.getAttribute(name));
    return flag;
}

void Decor::init()
{
    Object::init();
    m_picture = UI::createControl<UI::cPicture>(this);
    switchOnDressing(*this, *m_picture);
}

void Decor::loadPlacement(const iXml& element)
{
    Object::loadPlacement(element);
    m_picture->setPicture(element.getAttribute("picture"));
    m_picture->setAngle(readRotation(element));
}

void Decor::updateDepth() { m_picture->setDepth(getDepth()); }

} // namespace Game
