/*
 * Throws one burst of particles whose start and motion come from the shared throw settings; this
 * class adds only the rotation, taken from the velocity at the start and again after each step.
 */
#include "game/effects/FxCharacterPick.h"

#include "engine/base/MathUtils.h"

namespace Game {

namespace {

void pointAlongFlight(FxCharacterPickParticleParams& particle)
{
    particle.rotation = Math::atan2(particle.velocity.y, particle.velocity.x);
}

} // namespace

void FxCharacterPick::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_throw = sThrowSettings::load(ini, section);
}

void FxCharacterPick::updateEmitter(float /*dt*/) { burstThenEnd(m_throw.emitAmount, m_done); }

void FxCharacterPick::initParticle(FxCharacterPickParticleParams& particle)
{
    m_throw.startParticle(particle);
    pointAlongFlight(particle);
}

bool FxCharacterPick::updateParticle(FxCharacterPickParticleParams& particle, float dt)
{
    if (m_throw.advance(particle, dt))
        return true;
    // Taken after advance, so that the angle fits the velocity the particle has at the end of this
    // step.
    pointAlongFlight(particle);
    return false;
}

} // namespace Game
