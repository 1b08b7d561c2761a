/*
 * Fades two clones of a picture along two curves while particles rise from an area. The clones and
 * the particle system are made in init, and load then fills them, so the order matters. Each
 * update adds the game time and sets the alphas; once the time reaches the duration, emission
 * stops and the effect waits for the last particle.
 */
#include "game/effects/FxObstacleConjure.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "engine/ui/ControlFactory.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleLoad.h"

#include <algorithm>

namespace Game {

void FxObstacleConjureParticles::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    float density = 0.0f;
    UI::readKey(ini, section, "emit_density", density);
    // A density of 20 over an area with a 200 x 50 bounding box gives 20 particles a second.
    m_emissionRate = densityRate(m_area, density);
    m_rise = sRiseSettings::load(ini, section);
    // Without its curves nothing is emitted.
    m_stopped = m_stopped || !m_rise.complete;
}

void FxObstacleConjureParticles::updateEmitter(float dt)
{
    if (!m_stopped)
        emit(m_emissionRate * dt);
}

void FxObstacleConjureParticles::initParticle(FxObstacleConjureParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_rise.lifetime);
    particle.position = m_area.randomPoint();
    m_rise.launch(particle);
}

bool FxObstacleConjureParticles::updateParticle(FxObstacleConjureParticleParams& particle, float dt)
{
    return m_rise.advance(particle, dt);
}

FxObstacleConjure::FxObstacleConjure(UI::cControl* parent, UI::cControl* source, const Polygon& area, bool fromStand)
    : iFxObstacle(parent), m_source(source), m_area(area), m_fromStand(fromStand)
{}

void FxObstacleConjure::init()
{
    iFxObstacle::init();
    m_normal = m_source->clone(this);
    m_normal->setDepth(kNormalDepth);
    m_highlight = m_source->clone(this);
    m_highlight->setDepth(0.0f);
    m_highlight->setBlendFlag(UI::BLEND_ADDITIVE, true);
    m_source = nullptr;
    for (UI::cControl* copy : {m_normal, m_highlight})
    {
        copy->show();
        copy->activate();
    }
    m_particles = UI::createControl<FxObstacleConjureParticles>(this, m_area);
    m_particles->setDepth(kParticlesDepth);
}

void FxObstacleConjure::load(const iIni& ini, const RBS::String& section)
{
    iFxObstacle::load(ini, section);
    m_particles->load(ini, "CONJURE_PARTICLES");
    cParticleCurves curves(ini, section);
    m_normalCurve = curves.fetchByKey("curve_normal");
    m_highlightCurve = curves.fetchByKey("curve_highlight");
    if (!curves.isComplete())
    {
        // Both are cleared even if just one is absent, so testing m_normalCurve alone in update
        // answers for the pair.
        m_normalCurve = m_highlightCurve = nullptr;
        return;
    }
    // The longer curve decides: 0.8 and 1.2 give 1.2, and the shorter one is still read past its
    // end until then.
    m_duration = std::max(m_normalCurve->getMaxPosition(), m_highlightCurve->getMaxPosition());
    applyCurves();
}

void FxObstacleConjure::update()
{
    iFxObstacle::update();
    // Keeps an effect that is already over from changing its alphas or calling end again.
    if (isOver())
        return;
    if (!m_normalCurve)
    {
        m_particles->stop();
        end();
        return;
    }
    m_time += getGameDelta();
    applyCurves();
    if (m_time < m_duration)
        return;
    // Reached on every update while waiting, which does no harm as stop only sets a flag. The
    // particles go with the effect, so ending before the count is 0 would cut off those still in
    // the air.
    m_particles->stop();
    if (m_particles->getLiveCount() == 0)
        end();
}

void FxObstacleConjure::applyCurves()
{
    // Curve values of 0..255 become alphas of 0..1, so 127.5 gives 0.5. Both curves must be set
    // here.
    m_normal->setAlpha(m_normalCurve->getValue(m_time) / 255.0f);
    m_highlight->setAlpha(m_highlightCurve->getValue(m_time) / 255.0f);
}

} // namespace Game
