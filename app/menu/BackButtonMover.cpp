/*
 * Starts curve animations on a back button in answer to the menu loop's image events. setup
 * supplies the button and the curve names, listen and stopListening bracket the subscription, and
 * both events go through move, which tracks the running animation in m_animation.
 */
#include "app/menu/BackButtonMover.h"

#include "app/menu/MenuLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/GamePanel.h"
#include "engine/ui/IniKey.h"

namespace Menu {

namespace {

constexpr const char* kSection = "BUTTON_BACK";

} // namespace

void BackButtonMover::setup(const iIni& ini, UI::iButton* button)
{
    m_button = button;
    UI::readKey(ini, kSection, "curve", m_curve);
    UI::readKey(ini, kSection, "folder_show", m_showFolder);
    UI::readKey(ini, kSection, "folder_hide", m_hideFolder);
}

void BackButtonMover::listen()
{
    Loop* loop = Loop::getInstance();
    if (!loop)
        return;
    m_loopNumber = loop->getCreationNumber();
    loop->imageShown.add(new MethodDelegate0<BackButtonMover, void>(this, &BackButtonMover::onImageShown));
    loop->imageClosed.add(new MethodDelegate0<BackButtonMover, void>(this, &BackButtonMover::onImageClosed));
}

void BackButtonMover::stopListening()
{
    Loop* loop = Loop::getInstance();
    // The number tells the loop listened to from a later one: after listening to loop 4, finding
    // loop 5 removes nothing. An unset number equals no loop, so a repeated call does nothing.
    if (loop && loop->getCreationNumber() == m_loopNumber)
    {
        loop->imageShown.remove(new MethodDelegate0<BackButtonMover, void>(this, &BackButtonMover::onImageShown));
        loop->imageClosed.remove(new MethodDelegate0<BackButtonMover, void>(this, &BackButtonMover::onImageClosed));
    }
    m_loopNumber.reset();
}

void BackButtonMover::move(const RBS::String& folder)
{
    if (!m_button || m_curve.isEmpty() || !m_screen.isVisibleInTree())
        return;
    // Its finished event clears the pointer.
    if (m_animation)
        m_animation->finish();
    m_animation = UI::createControl<cCurveController>(
        m_button, uint32_t(cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY));
    // Subscribed before the curves are set, so a move ending within setCurves would still clear
    // the pointer.
    m_animation->finished.add(
        new MethodDelegate1<BackButtonMover, void, cCurveController*>(this, &BackButtonMover::onFinished));
    m_animation->setCurves(m_curve, folder);
}

void BackButtonMover::onFinished(cCurveController* finished)
{
    // The controller destroys itself when done, so the pointer must go; the comparison keeps an
    // older controller's event from clearing a newer one.
    if (finished == m_animation)
        m_animation = nullptr;
}

} // namespace Menu
