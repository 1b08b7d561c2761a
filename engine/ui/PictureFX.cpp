/*
 * Plays the idle, show and hide curves of a picture and draws its additive highlight. load builds
 * up to three child controllers and leaves the picture hidden; the show and hide controllers
 * report their end to completeShow and completeHide, which settle m_showState. onShow and onHide
 * overwrite that state, so showAnimated and hideAnimated enter their transitional state last. A
 * missing controller is a null pointer, and its transition completes at once.
 */
#include "engine/ui/PictureFX.h"

#include "engine/base/Format.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/PanelFX.h"

#include <algorithm>

namespace {

// The idle animation: game clock, never ending (the curves' extensions loop it).
constexpr uint32_t kAnimFlags = cCurveController::FLAG_USE_GAME_TIMER | cCurveController::FLAG_ENDLESS;
// Show and hide: game clock, end values applied when finished early.
constexpr uint32_t kShowHideFlags = cCurveController::FLAG_SET_END | cCurveController::FLAG_USE_GAME_TIMER;

using Completion = MethodDelegate1<cPictureFX, void, cCurveController*>;

} // namespace

void cPictureFX::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    hide();
    // The field is initialised as shown, and showAnimated starts the show curve only from hidden.
    m_showState = SHOW_STATE_HIDDEN;
    m_animController =
        makeController(kAnimFlags, ini.getValue(section, "anim_curve"), ini.getValue(section, "anim_folder"));
    const RBS::String& showCurve = ini.getValue(section, "show_curve");
    const RBS::String& hideCurve = ini.getValue(section, "hide_curve");
    m_showController = makeController(kShowHideFlags, showCurve, ini.getValue(section, "show_folder"));
    if (m_showController)
        m_showController->finished.add(new Completion(this, &cPictureFX::completeShow));
    // Only the curve name falls back to the show curve: without its own hide_folder the picture
    // gets no hide controller.
    m_hideController = makeController(kShowHideFlags, hideCurve.isEmpty() ? showCurve : hideCurve,
                                      ini.getValue(section, "hide_folder"));
    if (m_hideController)
        m_hideController->finished.add(new Completion(this, &cPictureFX::completeHide));
    float tintAlpha = m_highlightTint.a;
    fromString(tintAlpha, ini.getValue(section, "hl_alpha"));
    m_highlightTint.a = tintAlpha;
}

cCurveController* cPictureFX::makeController(uint32_t flags, const RBS::String& curve, const RBS::String& folder)
{
    if (curve.isEmpty() || folder.isEmpty())
        return nullptr;
    auto* controller = UI::createControl<cCurveController>(this, flags);
    controller->setCurves(curve, folder);
    controller->deactivate();
    return controller;
}

void cPictureFX::update()
{
    UI::cControl::update();
    if (animate && getFrameCount() != 0)
        advanceAnimation(getGameDelta());
}

void cPictureFX::draw()
{
    UI::cPicture::draw();
    if (!highlight)
        return;
    // Drawn again, additive, in the highlight colour in place of its own.
    drawQuad(highlightColor * m_highlightTint * getParentColor(), UI::BLEND_ADDITIVE);
}

void cPictureFX::onShow()
{
    UI::cPicture::onShow();
    activate();
    m_showState = SHOW_STATE_SHOWN;
    // Finishing applies the end values of the show curve (FLAG_SET_END), so a plain show does not
    // stop part-way. showAnimated therefore restarts the curve after calling show.
    if (m_showController)
        m_showController->finish();
    if (m_animController)
    {
        m_animController->restart();
        m_animController->activate();
    }
}

void cPictureFX::onHide()
{
    UI::cPicture::onHide();
    deactivate();
    m_showState = SHOW_STATE_HIDDEN;
    if (m_animController)
        m_animController->deactivate();
}

// The loop depends on removePicture taking the group out of m_groups, and asks for back() afresh
// because the list shrinks under it.
void cPictureFX::deinit()
{
    // Each group drops the picture from its list.
    while (!m_groups.empty())
        m_groups.back()->removePicture(this);
    UI::cPicture::deinit();
}

void cPictureFX::completeShow(cCurveController*)
{
    if (m_showController)
        m_showController->deactivate();
    m_showState = SHOW_STATE_SHOWN;
}

// Fires onHidden last, so a subscriber finds the picture hidden and may call showAnimated from the
// handler. onHide itself does not fire the event.
void cPictureFX::completeHide(cCurveController*)
{
    if (m_hideController)
    {
        m_hideController->deactivate();
        m_hideController->restart();
    }
    hide();
    m_showState = SHOW_STATE_HIDDEN;
    onHidden.fire();
}

void cPictureFX::showAnimated()
{
    // Completing the hide fires onHidden; if a subscriber shows the picture from there, the state
    // is no longer hidden and the next check ends the call.
    if (m_showState == SHOW_STATE_HIDING)
        completeHide();
    if (m_showState != SHOW_STATE_HIDDEN)
        return;
    show();
    if (!m_showController)
    {
        completeShow();
        return;
    }
    m_showController->restart();
    m_showController->activate();
    m_showState = SHOW_STATE_SHOWING;
}

void cPictureFX::hideAnimated()
{
    if (m_showState == SHOW_STATE_SHOWING)
        completeShow();
    if (m_showState != SHOW_STATE_SHOWN)
        return;
    if (!m_hideController)
    {
        completeHide();
        return;
    }
    m_hideController->captureBase();
    m_hideController->restart();
    m_hideController->activate();
    m_showState = SHOW_STATE_HIDING;
}

// t is used as given, without clamping: 0.25 with a frame animation of length 2 sets its time to
// 0.5, and the idle curves get the same 0.25.
void cPictureFX::setPhase(float t)
{
    if (getFrameCount() != 0)
        setAnimationTime(getAnimationLength() * t);
    if (m_animController)
        m_animController->setPhase(t);
}

// Stops the idle curves only; the frames keep advancing in update while animate is set.
void cPictureFX::stopAnimation()
{
    if (m_animController)
        m_animController->deactivate();
}

void cPictureFX::restartAnimation()
{
    if (!m_animController)
        return;
    m_animController->restart();
    m_animController->activate();
}
