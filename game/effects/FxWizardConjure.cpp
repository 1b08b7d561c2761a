/*
 * Emits particles along a stream whose head travels from the start to the target and whose tail
 * follows later. load derives the speed, updateEmitter moves both ends and emits by the area
 * between them, and initParticle places each particle there. Once the tail has arrived, emission
 * stops and the effect goes with its last particle.
 */
#include "game/effects/FxWizardConjure.h"

#include "engine/base/MathUtils.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"
#include "game/effects/TerrainParent.h"
#include "game/world/Terrain.h"

#include <cmath>

namespace Game {

namespace {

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
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    UI::readKey(ini, section, "emit_density", m_emitDensity);
    m_rise = sRiseSettings::load(ini, section);
    // The head needs half of m_time, while the tail waits for all of it: over 300 units with a
    // time of 2, the speed is 300, the head arrives at 1 s and the tail leaves at 2 s. Otherwise
    // both ends sit on the target, so nothing is emitted.
    if (m_rise.complete && std::isfinite(m_time) && m_time > 0.0f)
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
    // The area is length times width: ends 100 apart with a radius of 10 give 2000.
    emit(densityRate((m_head - m_tail).length() * m_emitRadius * 2.0f, m_emitDensity) * dt);
}

void FxWizardConjure::initParticle(FxWizardConjureParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_rise.lifetime);
    const Vector2 onStream = m_tail + (m_head - m_tail) * Math::random();
    particle.position = onStream + drawDiscPoint(m_emitRadius).point;
    m_rise.launch(particle);
}

bool FxWizardConjure::updateParticle(FxWizardConjureParticleParams& particle, float dt)
{
    return m_rise.advance(particle, dt);
}

} // namespace Game
