/*
 * Emits smoke puffs at a steady rate for as long as the effect is not stopped. load sets defaults,
 * reads the keys and fetches both curves; updateEmitter asks for new puffs only when the curves
 * are complete, so the particle methods can use them unchecked. Each puff keeps the lifetime,
 * velocity and size factor drawn at its start, while its scale and alpha follow the curves over
 * its age.
 */
#include "game/effects/FxRuinSmoke.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

const Range<float> kSmokeRotSpeedDegrees(0.0f, 180.0f);

} // namespace

void FxRuinSmoke::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    // Defaults are set again on each load, so a key missing from this section does not keep a
    // value from an earlier one.
    m_emitSpeed = 10.0f;
    m_emitPos = Vector2();
    m_emitRadius = 10.0f;
    m_lifetime = Range<float>(1.0f, 1.0f);
    m_flySpeed = Range<float>(0.0f, 100.0f);
    m_scaleCoeff = Range<float>(1.0f, 1.0f);
    UI::readKey(ini, section, "emit_speed", m_emitSpeed);
    UI::readKey(ini, section, "emit_pos", m_emitPos);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kSmokeRotSpeedDegrees);
    UI::readKey(ini, section, "scale_coeff", m_scaleCoeff);
    cParticleCurves curves(ini, section);
    m_scaleCurve = curves.fetchByKey("curve_scale");
    m_alphaCurve = curves.fetchByKey("curve_alpha");
    m_curvesComplete = curves.isComplete();
}

void FxRuinSmoke::updateEmitter(float dt)
{
    if (m_stopped)
        deleteWhenEmpty();
    else if (m_curvesComplete)
        emit(dt * m_emitSpeed);
}

void FxRuinSmoke::initParticle(FxRuinSmokeParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    particle.position = m_emitPos + drawDiscPoint(m_emitRadius).point;
    particle.velocity = Vector2(0.0f, -Math::randomRange(m_flySpeed));
    // Drawn once and kept, so a puff stays larger or smaller than the others through the whole
    // curve.
    particle.scaleFactor = Math::randomRange(m_scaleCoeff);
    // A curve value of 50 with a factor of 1.2 gives a scale of 0.6.
    particle.scale = m_scaleCurve->getValue(0.0f) * particle.scaleFactor / 100.0f;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
    // The curves are read at 0 here so that a new puff has the right size and alpha before its
    // first update.
    particle.colour = Color(1.0f, 1.0f, 1.0f, m_alphaCurve->getValue(0.0f) / 255.0f);
}

bool FxRuinSmoke::updateParticle(FxRuinSmokeParticleParams& particle, float dt)
{
    particle.age += dt;
    // A lifetime of 0 ends here, before the division.
    if (!(particle.age < particle.lifetime))
        return true;
    const float t = particle.age / particle.lifetime;
    particle.position += particle.velocity * dt;
    particle.scale = m_scaleCurve->getValue(t) * particle.scaleFactor / 100.0f;
    particle.rotation += particle.rotationSpeed * dt;
    particle.colour.a = m_alphaCurve->getValue(t) / 255.0f;
    return false;
}

} // namespace Game
