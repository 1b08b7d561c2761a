/*
 * Throws a single burst of dust out of a disc. load reads the burst's size and radius and the dust
 * settings, the emitter fires once, and from then on the dust settings move each particle until it
 * expires.
 */
#include "game/effects/FxDustPuff.h"

#include "engine/base/MathUtils.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"

namespace Game {

void FxDustPuff::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    // The defaults are set again before the reads, so a key missing from this section gives 10 and
    // not the value of an earlier load.
    m_emitAmount = 10.0f;
    m_emitRadius = 10.0f;
    UI::readKey(ini, section, "emit_amount", m_emitAmount);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    m_dust = sDustSettings::load(ini, section);
    // Without its curves the puff ends at once.
    m_done = !m_dust.complete;
}

void FxDustPuff::updateEmitter(float /*dt*/) { burstThenEnd(m_emitAmount, m_done); }

void FxDustPuff::initParticle(FxDustPuffParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_dust.lifetime);
    const sDiscPoint start = drawDiscPoint(m_emitRadius);
    particle.position = start.point;
    // The heading strays up to 1 radian (about 57 degrees) to either side of the start point's
    // angle, so the dust flies roughly outward without forming clean rays.
    const float heading = start.angle + Math::random(-1.0f, 1.0f);
    particle.velocity = Vector2(Math::cos(heading), Math::sin(heading)) * Math::randomRange(m_dust.flySpeed);
    m_dust.finishParticle(particle);
}

bool FxDustPuff::updateParticle(FxDustPuffParticleParams& particle, float dt) { return m_dust.advance(particle, dt); }

} // namespace Game
