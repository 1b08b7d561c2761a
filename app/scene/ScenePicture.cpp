/*
 * Builds the moving pictures and texts of a cut-scene stage from sections of its file. Both get
 * their movement from one helper, which joins the curve set shared by the whole file with the
 * folder named in the section. A picture also settles on one animation mode while loading, and its
 * update then follows that mode alone.
 */
#include "app/scene/ScenePicture.h"

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/iCurve.h"
#include "engine/base/iIni.h"
#include "engine/base/iResourceManager.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/IniKey.h"

namespace Scene {

namespace {

// The stage's curve set, from the file's "COMMON".
const RBS::String& curveSetOf(const iIni& ini) { return ini.getValue("COMMON", "curve"); }

// A controller moving the target along the folder's curves of the set, when both are named.
cCurveController* createMovement(UI::cControl* target, const iIni& ini, const RBS::String& section, bool readKeys)
{
    // Movement is optional: if the set or the folder is empty, the result is null and the control
    // stays unmoved. Pictures let the controller read keys from their section as well, texts do
    // not.
    const RBS::String& set = curveSetOf(ini);
    const RBS::String& folder = ini.getValue(section, "curve_folder");
    if (set.isEmpty() || folder.isEmpty())
        return nullptr;
    auto* movement = UI::createControl<cCurveController>(target);
    if (readKeys)
        movement->load(ini, section);
    movement->setCurves(set, folder);
    return movement;
}

} // namespace

void Picture::init()
{
    UI::cPicture::init();
    setAutoFiltering(true);
}

void Picture::load(const iIni& ini, const RBS::String& section)
{
    UI::cPicture::load(ini, section);
    m_movement = createMovement(this, ini, section, true);
    if (getFrameCount() > 0)
        m_mode = ANIMATION_PLAIN;
    UI::readKey(ini, section, "anim_delay", m_delay);
    UI::readKey(ini, section, "anim_loops", m_loops);
    // The delay starts at -1, so a section without the key keeps the mode chosen above. A delay of
    // 0 still selects the delayed mode, only without a pause.
    if (m_delay >= 0.0f)
    {
        m_mode = ANIMATION_DELAYED;
        m_wait = 0.0f;
        m_passes = 0;
    }
    const RBS::String& set = curveSetOf(ini);
    const RBS::String& curve = ini.getValue(section, "anim_curve");
    if (set.isEmpty() || curve.isEmpty())
        return;
    m_animationCurve = iResourceManager::getInstance()->getCurve(set, curve);
    if (!m_animationCurve)
        throw Debug::Exception(
            RBS::format("%1%, section %2%: the curve set %3% has no curve %4%.", ini.getName(), section, set, curve));
    // Puts the picture on the curve's first value, so it is right even before the first update.
    // The mode is set only once the curve is known to exist, which is why update can use it
    // unchecked.
    setAnimationTime(m_animationCurve->getValue(0.0f));
    m_mode = ANIMATION_CURVE;
}

void Picture::update()
{
    UI::cPicture::update();
    const float dt = getAppDelta();
    switch (m_mode)
    {
    case ANIMATION_NONE:
        break;
    case ANIMATION_PLAIN:
        advanceAnimation(dt);
        break;
    case ANIMATION_DELAYED:
        updateDelayed(dt);
        break;
    case ANIMATION_CURVE:
        // The frame's step, not the time since the stage began.
        setAnimationTime(m_animationCurve->getValue(dt));
        break;
    }
}

void Picture::updateDelayed(float dt)
{
    // With a delay of 1.0 and steps of 0.5, two updates fill the wait and the third one plays.
    if (m_wait < m_delay)
    {
        m_wait += dt;
        return;
    }
    const float time = getAnimationTime() + dt;
    // At length 2.0, time 1.9 and a step of 0.3 give 2.2, so the next pass starts at 0.2 and holds
    // there during its pause. With anim_loops 2, passes 0, 1 and 2 are played, three in all; then
    // the count is 3 and the animation is no longer advanced.
    if (time > getAnimationLength())
    {
        m_wait = 0.0f;
        ++m_passes;
        // The next pass starts over whether or not the animation loops or was drawn.
        if (m_passes <= m_loops)
            setAnimationTime(time - getAnimationLength());
        return;
    }
    if (m_passes <= m_loops)
        advanceAnimation(dt);
}

void Text::load(const iIni& ini, const RBS::String& section)
{
    UI::cText::load(ini, section);
    m_movement = createMovement(this, ini, section, false);
    show();
    enable();
    activate();
}

} // namespace Scene
