/*
 * Runs a panel's appear and disappear as a chain: the request is checked, the panel is disabled,
 * and a curve controller is created whose end calls the matching completion method. Without a
 * curve set or folder the completion is called directly, so both ways end in the same state and
 * hooks. m_ready is false from the controller's creation to its completion, and both requests test
 * it. load supplies the curve names and the rest transform, so it belongs before the first appear.
 */
#include "engine/ui/GamePanel.h"

#include "engine/base/Delegate.h"
#include "engine/base/MathUtils.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"

namespace {

// Set end values when finished early, then delete itself.
constexpr uint32_t kTransitionFlags = cCurveController::FLAG_SET_END | cCurveController::FLAG_AUTO_DESTROY;

} // namespace

void cGamePanel::init()
{
    cAlignedPanel::init();
    setFinished(false);
}

void cGamePanel::deinit()
{
    // Listeners are told first, while the base deinit has not yet run.
    deinitialised.fire(this);
    cAlignedPanel::deinit();
}

void cGamePanel::load(const iIni& ini, const RBS::String& section)
{
    cAlignedPanel::load(ini, section);
    m_rest.load(ini, section);
    UI::readKey(ini, section, "curve", m_curve);
    UI::readKey(ini, section, "appear_folder", m_appearFolder);
    UI::readKey(ini, section, "disappear_folder", m_disappearFolder);
    UI::readKey(ini, section, "appear_sound", m_appearSound);
    UI::readKey(ini, section, "disappear_sound", m_disappearSound);
    fromString(m_bounds, ini.getValue(section, "bounds"));
}

void cGamePanel::realign()
{
    cAlignedPanel::realign();
    m_rest.position = getPosition();
}

void cGamePanel::appear(bool withSound)
{
    if (isVisibleInTree() || !m_ready)
        return;
    // Placing comes first because it copies the new position into m_rest, which setBase hands to
    // the curves below.
    realign();
    show();
    activate();
    disable();
    setFinished(false);
    if (m_curve.isEmpty() || m_appearFolder.isEmpty())
        completeAppear(nullptr);
    else
        startTransition(m_appearFolder, &cGamePanel::completeAppear)->setBase(m_rest);
    if (withSound)
        playSound(m_appearSound);
}

void cGamePanel::disappear(bool withSound)
{
    if (!canDisappear())
        return;
    disable();
    if (m_curve.isEmpty() || m_disappearFolder.isEmpty())
        completeDisappear(nullptr);
    else
        startTransition(m_disappearFolder, &cGamePanel::completeDisappear);
    if (withSound)
        playSound(m_disappearSound);
}

cCurveController* cGamePanel::startTransition(const RBS::String& folder,
                                              void (cGamePanel::*complete)(cCurveController*))
{
    m_controller = UI::createControl<cCurveController>(this, kTransitionFlags);
    m_controller->setCurves(m_curve, folder);
    m_controller->finished.add(new MethodDelegate1<cGamePanel, void, cCurveController*>(this, complete));
    m_ready = false;
    return m_controller;
}

void cGamePanel::completeAppear(cCurveController*)
{
    enable();
    // Ready and without a controller before the hook and the event, so a handler may call
    // disappear at once and the controller this creates is not overwritten.
    m_ready = true;
    m_controller = nullptr;
    onAppeared();
    appeared.fire(this);
}

void cGamePanel::completeDisappear(cCurveController*)
{
    disable();
    deactivate();
    hide();
    m_controller = nullptr;
    // After a curve transition m_ready is still false here, so an appear called from the hook is
    // ignored.
    onDisappeared();
    m_ready = true;
    setFinished(true);
}

void cGamePanel::requireCurveSet(const RBS::String& curveSet)
{
    static_cast<void>(iResourceManager::getInstance()->getCurve(curveSet, RBS::String()));
}

void cGamePanel::requireTransitionCurves() const
{
    if (!m_curve.isEmpty() && !(m_appearFolder.isEmpty() && m_disappearFolder.isEmpty()))
        requireCurveSet(m_curve);
}

bool cGamePanel::containsPoint(const Vector2& point) const
{
    // With the world position at (100, 50), the point (130, 70) is tested as (30, 20).
    return isVisibleInTree() && Math::pointInPolygon(point - getWorldPosition(), m_bounds);
}

void cGamePanel::finishAnimation()
{
    if (m_controller)
        m_controller->finish();
}

void cGamePanel::playSound(const RBS::String& sound)
{
    if (sound.isEmpty())
        return;
    if (const UI::PlaySoundCallback play = UI::getPlaySoundCallback())
        play(sound);
}
