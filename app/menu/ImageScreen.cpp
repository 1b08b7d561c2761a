/*
 * Shows one picture with its title and close button fitted to the picture's size. After init has
 * found the controls, fill hands over a title and a picture, and setImage lays the corners out
 * anew for each picture. The mouse listener exists only between onEnable and onDisable.
 */
#include "app/menu/ImageScreen.h"

#include "engine/base/Delegate.h"
#include "engine/base/Rect.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iInput.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlLayout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Text.h"

namespace Menu {

namespace {

using PressDelegate = MethodDelegate0<ImageScreen, void>;

} // namespace

void ImageScreen::init()
{
    cGamePanel::init();
    const iIni& ini = *iResourceManager::getInstance()->getIni(kFile);
    load(ini, "COMMON");
    const UI::cControlLayout layout(this, ini);
    m_title = layout.getText("TEXT_TITLE");
    m_picture = layout.getPicture("PICTURE");
    m_closeButton = layout.getButton("BUTTON_CLOSE");
    // The offsets are only stored here, because the corners they start from are unknown until
    // setImage has a picture.
    fromString(m_titleOffset, ini.getValue("TEXT_TITLE", "offset"));
    fromString(m_closeOffset, ini.getValue("BUTTON_CLOSE", "offset"));
    m_closeButton->clicked.add(new MethodDelegate1<ImageScreen, void, UI::iButton*>(this, &ImageScreen::onClose));
}

void ImageScreen::onEnable()
{
    cGamePanel::onEnable();
    addKeyListener(eControl::MouseLeftDown, new PressDelegate(this, &ImageScreen::onPress));
}

void ImageScreen::onDisable()
{
    removeKeyListener(eControl::MouseLeftDown, new PressDelegate(this, &ImageScreen::onPress));
    cGamePanel::onDisable();
}

void ImageScreen::setTitle(const RBS::String& text) { m_title->setText(text); }

void ImageScreen::setImage(const RBS::String& picture)
{
    m_picture->setPicture(picture);
    const Rect region = m_picture->getTextureRect();
    // The origin is the picture's centre and negative y is up. An 800 by 600 picture gives half =
    // (400, 300): the title starts from (-400, -300), the button from (400, -300).
    const Vector2 half = (region.max - region.min) * 0.5f;
    m_title->setPosition(Vector2(-half.x, -half.y) + m_titleOffset);
    m_closeButton->setPosition(Vector2(half.x, -half.y) + m_closeOffset);
}

void ImageScreen::fill(cGamePanel* screen, const RBS::String& title, const RBS::String& picture)
{
    // A panel of another class makes this cast throw std::bad_cast.
    auto& image = dynamic_cast<ImageScreen&>(*screen);
    image.setTitle(title);
    image.setImage(picture);
}

void ImageScreen::onClose(UI::iButton*) { disappear(true); }

void ImageScreen::onPress()
{
    // A press on the close button is left to onClose, so one click does not ask twice to
    // disappear.
    if (!m_closeButton->isHovered() && !m_closeButton->isPressed())
        disappear(true);
}

} // namespace Menu
