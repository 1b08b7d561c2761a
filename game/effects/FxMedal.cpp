/*
 * Emits stars at random points of a polygon and carries each one through its life. The control's
 * load fills one shared look; each star draws its own lifetime, speed, scales and spin from it at
 * birth, but goes back to it for its colour on each step. On every update a rate in stars a second
 * is turned into a count, whose fraction is carried to the next step. After that a star runs on
 * its own and deletes itself.
 */
#include "game/effects/FxMedal.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iIni.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/ControlTree.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

#include <algorithm>
#include <cmath>

namespace Game {

sMedalStarLook& sMedalStarLook::shared()
{
    static sMedalStarLook look;
    return look;
}

void FxMedal::load(const iIni& ini, const RBS::String& section)
{
    UI::cControl::load(ini, section);
    UI::readKey(ini, section, "emit_density", m_emitDensity);
    // This rate holds only until setEmitRect, which replaces it with one worked out from the
    // density.
    UI::readKey(ini, section, "m_emit_speed", m_emitRate);
    sMedalStarLook& look = sMedalStarLook::shared();
    // The look is shared, so the ranges are cleared first; otherwise a key missing here would keep
    // the value of the medal loaded before.
    look.lifetime = look.flySpeed = look.startScale = look.endScale = Range<float>();
    UI::readKey(ini, section, "lifetime", look.lifetime);
    UI::readKey(ini, section, "fly_speed", look.flySpeed);
    UI::readKey(ini, section, "start_scale", look.startScale);
    UI::readKey(ini, section, "end_scale", look.endScale);
    look.rotSpeed = readDegreeRange(ini, section, "rot_speed", Range<float>());
    look.colours.load(ini, section, ini.getValue(section, "curve_file"), ini.getValue(section, "curve_folder"), true);
    look.picture = ini.getValue(section, "picture");
}

void FxMedal::update()
{
    UI::cControl::update();
    emit(getAppDelta());
}

void FxMedal::emit(float dt)
{
    if (m_emitting)
        spawn(m_emitRate * dt);
}

// Uses the density as it is now, so load has to come first. With a density of 10, an area whose
// bounds are 300 x 100 gives 30 stars a second.
void FxMedal::setEmitRect(const Polygon& area)
{
    m_emitArea = area;
    m_emitRate = densityRate(area, m_emitDensity);
}

void FxMedal::remove() { UI::deleteControl(this); }

void FxMedal::spawn(float count)
{
    // Written as a negation so that NaN is refused too. An infinite count would leave the
    // accumulator at infinity minus infinity, which is NaN, and no later step could recover from
    // it.
    if (!(count > 0.0f) || !std::isfinite(count))
        return;
    m_accumulator += count;
    const float whole = std::floor(m_accumulator);
    // At 1.5 stars a step, the first step makes 1 and keeps 0.5, the second makes 2 and keeps 0.
    // The whole part is taken off before the cap, so dropped stars are not made up later.
    m_accumulator -= whole;
    // A rate past any screen's worth of stars would stall the frame: the rest of the step's are dropped.
    const auto stars = unsigned(std::min(whole, float(kMostStarsPerStep)));
    // Stars ignore their parent's transform, so the effect's world place has to be added to the
    // area's point.
    const Vector2 origin = getWorldPosition();
    for (unsigned i = 0; i < stars; ++i)
    {
        auto* star = UI::createControl<FxMedalStar>(this);
        star->setTimer(getTimer());
        star->setPosition(m_emitArea.randomPoint() + origin);
        // Huge values may overflow a star's place at birth: it goes without being drawn.
        if (!star->getWorldMatrix().isFinite())
            UI::deleteControl(star);
    }
}

void FxMedalStar::init()
{
    const sMedalStarLook& look = sMedalStarLook::shared();
    setInheritTransform(false);
    m_age = 0.0f;
    m_lifetime = Math::randomRange(look.lifetime);
    m_velocity = Vector2(0.0f, Math::randomRange(look.flySpeed));
    m_startScale = Math::randomRange(look.startScale);
    m_endScale = Math::randomRange(look.endScale);
    setScale(Vector2(m_startScale, m_startScale));
    setAngle(Math::random(360.0f));
    m_rotationSpeed = drawSpin(look.rotSpeed);
    m_colour = look.colours.at(0.0f);
    setColor(m_colour);
    setPicture(look.picture);
    show();
    enable();
    activate();
}

void FxMedalStar::update()
{
    UI::cControl::update();
    const float dt = getAppDelta();
    m_age += dt;
    // A life of 0 (or less) is over at once.
    const float t = m_lifetime > 0.0f ? m_age / m_lifetime : 1.0f;
    setPosition(getPosition() + m_velocity * dt);
    // From 1.0 to 0.2, half a life gives 0.6. In the last step t may pass 1 (age 0.52 of 0.5 gives
    // 1.04), so the scale may slightly overshoot its end.
    const float scale = m_startScale + (m_endScale - m_startScale) * t;
    setScale(Vector2(scale, scale));
    // The control turns in degrees.
    setAngle(getAngle() + m_rotationSpeed * Math::radToDeg * dt);
    // Read from the shared look again, so a medal loaded meanwhile recolours stars already in
    // flight.
    m_colour = sMedalStarLook::shared().colours.at(t);
    setColor(m_colour);
    // A NaN age compares false with any lifetime, so without the finite test such a star would
    // never end.
    if (m_lifetime <= m_age || !std::isfinite(m_age) || !getWorldMatrix().isFinite())
        UI::deleteControl(this);
}

} // namespace Game
