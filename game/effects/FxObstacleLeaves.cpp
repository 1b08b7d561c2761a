/*
 * Throws a single burst of leaves and ends when none is left. The effect's section only names the
 * section that holds the burst's settings, and load passes it on to the particle system made in
 * init. That system emits in its first step and afterwards just moves and turns its leaves.
 */
#include "game/effects/FxObstacleLeaves.h"

#include "engine/base/MathUtils.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

const Range<float> kLeafRotSpeedDegrees(-180.0f, 180.0f);

} // namespace

void FxObstacleLeavesParticles::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_throw = sThrowSettings::load(ini, section);
    // Set back before reading, so that a key missing from the section gives the default even on a
    // repeated load.
    m_emitCenter = Vector2();
    m_emitRadius = 5.0f;
    UI::readKey(ini, section, "emit_center", m_emitCenter);
    UI::readKey(ini, section, "emit_radius", m_emitRadius);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kLeafRotSpeedDegrees);
}

void FxObstacleLeavesParticles::updateEmitter(float /*dt*/)
{
    if (!m_burst)
        emit(m_throw.emitAmount);
    // Set even when the amount was 0, so an empty burst is not tried again.
    m_burst = true;
}

void FxObstacleLeavesParticles::initParticle(FxObstacleLeavesParticleParams& particle)
{
    m_throw.startParticleInDisc(particle, m_emitCenter, m_emitRadius);
    particle.rotation = Math::random() * Math::twoPi;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
}

bool FxObstacleLeavesParticles::updateParticle(FxObstacleLeavesParticleParams& particle, float dt)
{
    // A leaf for which advance returns true is reported at once and no longer turned.
    if (m_throw.advance(particle, dt))
        return true;
    particle.rotation += particle.rotationSpeed * dt;
    return false;
}

void FxObstacleLeaves::init()
{
    iFxObstacle::init();
    m_particles = UI::createControl<FxObstacleLeavesParticles>(this);
    m_particles->setDepth(kParticlesDepth);
}

void FxObstacleLeaves::load(const iIni& ini, const RBS::String& section)
{
    iFxObstacle::load(ini, section);
    m_particles->load(ini, ini.getValue(section, "particles"));
}

void FxObstacleLeaves::update()
{
    // This step has to come before the count: the burst happens in it, and an earlier test would
    // find no leaves in the first frame and end the effect.
    iFxObstacle::update();
    if (m_particles->getLiveCount() == 0)
        end();
}

} // namespace Game
