/*
 * Emits rising flames for a limited time and scales each by a curve over its own life. load draws
 * the emit time and fetches the curves; updateEmitter follows the density curve until that time is
 * used up, and initParticle and updateParticle read the scale curve. After stop, updateEmitter
 * only waits for the remaining flames before the effect is deleted.
 */
#include "game/effects/FxRuinFire.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

// Given in degrees like the key itself; m_rotSpeed holds radians.
const Range<float> kFireRotSpeedDegrees(0.0f, 180.0f);

} // namespace

void FxRuinFire::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    Range<float> emitTime(1.0f, 1.0f);
    m_emitRadius = 10.0f;
    m_lifetime = Range<float>(1.0f, 1.0f);
    m_flySpeed = Range<float>(0.0f, 100.0f);
    UI::readKey(ini, section, "emit_time", emitTime);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kFireRotSpeedDegrees);
    cParticleCurves curves(ini, section);
    m_densityCurve = curves.fetchByKey("curve_density");
    m_scaleCurve = curves.fetchByKey("curve_scale");
    m_curvesComplete = curves.isComplete();
    m_emitTime = Math::randomRange(emitTime);
}

void FxRuinFire::updateEmitter(float dt)
{
    if (m_stopped)
    {
        deleteWhenEmpty();
        return;
    }
    // With a curve missing nothing is emitted, so the curve pointers are not used. The comparison
    // also keeps an emit time of 0 from reaching the division.
    if (!m_curvesComplete || !(m_elapsed < m_emitTime))
        return;
    m_elapsed += dt;
    // The curve gives a rate: 50 over a step of 0.02 s asks for one flame.
    emit(dt * m_densityCurve->getValue(m_elapsed / m_emitTime));
}

void FxRuinFire::initParticle(FxRuinFireParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    particle.position = drawDiscPoint(m_emitRadius).point;
    particle.velocity = Vector2(0.0f, -Math::randomRange(m_flySpeed));
    particle.scale = m_scaleCurve->getValue(0.0f) / 100.0f;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
    particle.colour = Color();
}

bool FxRuinFire::updateParticle(FxRuinFireParticleParams& particle, float dt)
{
    particle.age += dt;
    // Tested before the division below, so a lifetime of 0 expires here.
    if (!(particle.age < particle.lifetime))
        return true;
    particle.position += particle.velocity * dt;
    // The curve is in percent: 150 gives a scale of 1.5.
    particle.scale = m_scaleCurve->getValue(particle.age / particle.lifetime) / 100.0f;
    particle.rotation += particle.rotationSpeed * dt;
    return false;
}

} // namespace Game
