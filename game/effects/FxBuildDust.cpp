/*
 * Emits dust in timed bursts while work goes on. Each step the emitter runs a countdown scaled by
 * the speed, and the particles advance by the same scaled time; once stopped, it emits no more and
 * waits to be empty. Load it first, since that supplies the dust settings.
 */
#include "game/effects/FxBuildDust.h"

#include "engine/base/MathUtils.h"
#include "engine/ui/IniKey.h"

namespace Game {

FxBuildDust::FxBuildDust(UI::cControl* parent, const Polygon& area)
    : ParticleSystem<FxBuildDustParticleParams>(parent), m_area(area)
{}

void FxBuildDust::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_emitAmount = 10.0f;
    m_emitPeriod = 1.0f;
    UI::readKey(ini, section, "emit_amount", m_emitAmount);
    UI::readKey(ini, section, "emit_period", m_emitPeriod);
    m_dust = sDustSettings::load(ini, section);
}

void FxBuildDust::updateEmitter(float dt)
{
    if (m_stopped)
    {
        deleteWhenEmpty();
        return;
    }
    m_timer -= dt * m_speed;
    // The timer starts at 0, so the first step that takes time off it bursts at once.
    if (m_timer < 0.0f && m_progress <= kLastBurstProgress)
    {
        if (m_dust.complete && !m_area.isEmpty())
            emit(m_emitAmount);
        // Adding the period keeps the overshoot: at -0.2 with a period of 1 the next burst is due
        // in 0.8, not in 1.
        m_timer += m_emitPeriod;
    }
}

void FxBuildDust::initParticle(FxBuildDustParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_dust.lifetime);
    const float x = Math::randomRange(m_area.min().x, m_area.max().x);
    const float y = Math::randomRange(m_area.min().y, m_area.max().y);
    particle.position = Vector2(x, y) * 0.5f;
    const Vector2 direction = (particle.position - m_area.centre()).safeNormalized();
    particle.velocity = direction * Math::randomRange(m_dust.flySpeed);
    m_dust.finishParticle(particle);
}

bool FxBuildDust::updateParticle(FxBuildDustParticleParams& particle, float dt)
{
    return m_dust.advance(particle, dt * m_speed);
}

} // namespace Game
