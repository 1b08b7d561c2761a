#include "game/effects/FxWizardConjure.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/TerrainParent.h"
#include "game/world/Terrain.h"

#include <cmath>

namespace Game {

namespace {

const Range<float> kRotSpeedDegrees(10.0f, 20.0f);
// Emission is given per this many square pixels.
constexpr float kDensityArea = 10000.0f;
// The tail counts as arrived this close to the target.
constexpr float kArrivalDistance = 1.0f;

} // namespace

FxWizardConjure::FxWizardConjure(const Vector2& start, const Vector2& target, float time)
    : ParticleSystem<FxWizardConjureParticleParams>(terrainParent()),
      m_start(start),
      m_target(target),
      m_time(time),
      m_tailDelay(time),
      m_head(start),
      m_tail(start)
{}

void FxWizardConjure::init()
{
    ParticleSystem::init();
    setPosition(Vector2());
    setDepth(kDepth);
}

void FxWizardConjure::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_emitRadius = 10.0f;
    m_emitDensity = 10.0f;
    m_lifetime = Range<float>(0.0f, 0.0f);
    m_flySpeed = Range<float>(10.0f, 20.0f);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "emit_density", m_emitDensity);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kRotSpeedDegrees);
    cParticleCurves curves(ini, section);
    m_scaleCurve = curves.fetchByKey("curve_scale");
    m_alphaCurve = curves.fetchByKey("curve_alpha");
    if (curves.isComplete() && std::isfinite(m_time) && m_time > 0.0f)
        m_travelSpeed = (m_target - m_start).length() / (m_time * 0.5f);
    else
        m_head = m_tail = m_target;
}

void FxWizardConjure::updateEmitter(float dt)
{
    if ((m_tail - m_target).length() <= kArrivalDistance)
    {
        deleteWhenEmpty();
        return;
    }
    m_head = moveTowards(m_head, m_target, m_travelSpeed, dt);
    m_tailDelay -= dt;
    if (m_tailDelay <= 0.0f)
        m_tail = moveTowards(m_tail, m_target, m_travelSpeed, dt);
    emit((m_head - m_tail).length() * m_emitRadius * 2.0f * m_emitDensity / kDensityArea * dt);
}

void FxWizardConjure::initParticle(FxWizardConjureParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    const Vector2 onStream = m_tail + (m_head - m_tail) * Math::random();
    particle.position = onStream + drawDiscPoint(m_emitRadius).point;
    particle.velocity = Vector2(0.0f, -Math::randomRange(m_flySpeed));
    particle.scale = m_scaleCurve->getValue(0.0f) / 100.0f;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
    particle.colour = Color(1.0f, 1.0f, 1.0f, m_alphaCurve->getValue(0.0f) / 255.0f);
}

bool FxWizardConjure::updateParticle(FxWizardConjureParticleParams& particle, float dt)
{
    particle.age += dt;
    if (!(particle.age < particle.lifetime))
        return true;
    const float t = particle.age / particle.lifetime;
    particle.position += particle.velocity * dt;
    particle.scale = m_scaleCurve->getValue(t) / 100.0f;
    particle.rotation += particle.rotationSpeed * dt;
    particle.colour.a = m_alphaCurve->getValue(t) / 255.0f;
    return false;
}

} // namespace Game
