/*
 * Throws one burst of particles whose start and motion come from the shared throw settings; this
 * class adds only the spin, drawn per particle at the start and applied in each step.
 */
#include "game/effects/FxCharacterWork.h"

#include "engine/base/MathUtils.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

const Range<float> kWorkRotSpeedDegrees(-180.0f, 180.0f);

} // namespace

void FxCharacterWork::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_throw = sThrowSettings::load(ini, section);
    // The ini and the default are in degrees, the member in radians, so code past this point needs
    // no conversion.
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kWorkRotSpeedDegrees);
}

void FxCharacterWork::updateEmitter(float /*dt*/) { burstThenEnd(m_throw.emitAmount, m_done); }

void FxCharacterWork::initParticle(FxCharacterWorkParticleParams& particle)
{
    m_throw.startParticle(particle);
    // A random start angle over the full turn keeps the particles of one burst from looking
    // aligned.
    particle.rotation = Math::random() * Math::twoPi;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
}

bool FxCharacterWork::updateParticle(FxCharacterWorkParticleParams& particle, float dt)
{
    if (m_throw.advance(particle, dt))
        return true;
    particle.rotation += particle.rotationSpeed * dt;
    return false;
}

} // namespace Game
