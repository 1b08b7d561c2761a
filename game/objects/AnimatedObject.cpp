/*
 * Shows a looping picture in a container, optionally moved by a curve controller. init must come
 * first, as it makes the controls; loadAppearance then fills the picture and the curve names,
 * which loadPlacement needs when it builds the curves. After that, update only advances the
 * frames.
 */
#include "game/objects/AnimatedObject.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/ValueTypeText.h"
#include "engine/base/iIni.h"
#include "engine/base/iXml.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/CurveController.h"
#include "engine/ui/Picture.h"
#include "game/objects/Decor.h"

namespace Game {

namespace {

constexpr uint32_t kAnimatedCurveFlags = cCurveController::FLAG_USE_GAME_TIMER | cCurveController::FLAG_ENDLESS;

} // namespace

void AnimatedObject::init()
{
    Object::init();
    m_container = UI::createControl<UI::cControl>(this);
    m_picture = UI::createControl<UI::cPicture>(m_container);
    m_picture->show();
    m_picture->enable();
    m_picture->activate();
    switchOnDressing(*this, *m_container);
}

void AnimatedObject::update()
{
    Object::update();
    // A picture without frames has nothing to advance.
    if (hasFrames())
        m_picture->advanceAnimation(getLevelTimeStep());
}

void AnimatedObject::loadAppearance(const iIni& ini)
{
    m_picture->load(ini, "PICTURE");
    m_picture->setBlendFlag(UI::BLEND_USE_FILTERING, true);
    m_animCurve = ini.getValue("PICTURE", "anim_curve");
    m_animFolder = ini.getValue("PICTURE", "anim_folder");
}

void AnimatedObject::loadPlacement(const iXml& element)
{
    Object::loadPlacement(element);
    m_container->setAlpha(readAlpha(element));
    Vector2 scale;
    fromString(scale, element.getAttribute("scale"));
    m_container->setScale(scale);
    m_container->setAngle(readRotation(element));
    if (readFlag(element, "additive"))
        m_picture->setBlendFlag(UI::BLEND_ADDITIVE, true);
    loadCurves(element);
    // Comes after loadCurves, so that the random start is drawn from the final animation length
    // and the curve controller already exists.
    if (readFlag(element, "randomize"))
        randomize();
}

void AnimatedObject::loadCurves(const iXml& element)
{
    if (!m_animCurve.isEmpty() && !m_animFolder.isEmpty())
    {
        m_curves = UI::createControl<cCurveController>(m_picture, kAnimatedCurveFlags);
        m_curves->setCurves(m_animCurve, m_animFolder);
    }
    if (hasFrames() && element.hasAttribute("anim_length"))
    {
        // Starts from the picture's own length, as the attribute is to override it.
        float length = m_picture->getAnimationLength();
        fromString(length, element.getAttribute("anim_length"));
        m_picture->setAnimationLength(length);
    }
    if (m_curves)
    {
        float speed = 1.0f;
        fromString(speed, element.getAttribute("curve_speed"));
        m_curves->speed = speed;
    }
}

void AnimatedObject::randomize()
{
    if (hasFrames())
    {
        const float length = m_picture->getAnimationLength();
        const float time = Math::random(length);
        // Keeps the start below the length: of a length of 2, a draw of 1.3 stays, while a draw of
        // 2 becomes 0.
        m_picture->setAnimationTime(time < length ? time : 0.0f);
    }
    if (m_curves)
        m_curves->setRandomTime();
}

// The depth goes to the container, since the picture is its child.
void AnimatedObject::updateDepth() { m_container->setDepth(getDepth()); }

bool AnimatedObject::hasFrames() const { return m_picture->getFrameCount() != 0; }

} // namespace Game
