/*
 * Lets sparkles rise steadily from an area while the owner keeps emission switched on. load reads
 * the ranges and the four colour curves, setEmitRect turns the density into a rate, and the
 * emitter spends that rate by elapsed time. Switching emission off stops new particles but leaves
 * those in flight to finish. Nothing here deletes the effect when it runs empty, so ending it is
 * up to the owner.
 */
#include "game/effects/FxFactorySkill.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

// In the order of eChannel, whose values index both this table and m_colourCurves; change the two
// together.
const char* const kChannelSuffixes[] = {".red", ".green", ".blue", ".alpha"};
const Range<float> kSkillRotSpeedDegrees(10.0f, 20.0f);

} // namespace

void FxFactorySkill::load(const iIni& ini, const RBS::String& section)
{
    ParticleSystem::load(ini, section);
    m_emitDensity = 10.0f;
    // With this default a particle expires in its first update, so the section has to give a
    // lifetime for the sparkles to be seen.
    m_lifetime = Range<float>(0.0f, 0.0f);
    m_flySpeed = Range<float>(10.0f, 20.0f);
    m_startScale = Range<float>(0.8f, 1.0f);
    m_endScale = Range<float>(0.1f, 0.1f);
    UI::readKey(ini, section, "emit_density", m_emitDensity);
    UI::readKey(ini, section, "lifetime", m_lifetime);
    UI::readKey(ini, section, "fly_speed", m_flySpeed);
    m_rotSpeed = readDegreeRange(ini, section, "rot_speed", kSkillRotSpeedDegrees);
    UI::readKey(ini, section, "start_scale", m_startScale);
    UI::readKey(ini, section, "end_scale", m_endScale);
    cParticleCurves curves(ini, section);
    const RBS::String& folder = ini.getValue(section, "curve_folder");
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        m_colourCurves[size_t(channel)] = curves.fetch(folder + kChannelSuffixes[channel]);
    m_curvesComplete = curves.isComplete();
}

// Call it after load, because the rate is worked out here from m_emitDensity and not again later.
// A bounding box of 200 x 100 with a density of 10 gives 20 particles a second.
void FxFactorySkill::setEmitRect(const Polygon& area)
{
    m_area = area;
    m_emissionRate = densityRate(area, m_emitDensity);
}

void FxFactorySkill::updateEmitter(float dt)
{
    // The curve check also protects colourAt, which uses all four curve pointers without testing
    // them.
    if (m_emitting && m_curvesComplete && !m_area.isEmpty())
        emit(m_emissionRate * dt);
}

void FxFactorySkill::initParticle(FxFactorySkillParticleParams& particle)
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(m_lifetime);
    particle.position = m_area.randomPoint();
    particle.velocity = Vector2(0.0f, -Math::randomRange(m_flySpeed));
    particle.startScale = Math::randomRange(m_startScale);
    particle.endScale = Math::randomRange(m_endScale);
    particle.scale = particle.startScale;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(m_rotSpeed);
    particle.colour = colourAt(0.0f);
}

bool FxFactorySkill::updateParticle(FxFactorySkillParticleParams& particle, float dt)
{
    particle.age += dt;
    // Tested before the division below, so a lifetime of 0 never reaches it; the negated form also
    // drops a particle whose age or lifetime is NaN.
    if (!(particle.age < particle.lifetime))
        return true;
    const float t = particle.age / particle.lifetime;
    particle.position += particle.velocity * dt;
    // Linear from start to end: from 1.0 to 0.1, half the lifetime gives 0.55.
    particle.scale = particle.startScale + (particle.endScale - particle.startScale) * t;
    particle.rotation += particle.rotationSpeed * dt;
    particle.colour = colourAt(t);
    return false;
}

Color FxFactorySkill::colourAt(float t) const
{
    // The curves are sampled over the particle's life, t from 0 to 1, and hold 0..255, while Color
    // is given 0..1: a curve value of 51 becomes 0.2.
    return Color(m_colourCurves[CHANNEL_RED]->getValue(t) / 255.0f, m_colourCurves[CHANNEL_GREEN]->getValue(t) / 255.0f,
                 m_colourCurves[CHANNEL_BLUE]->getValue(t) / 255.0f,
                 m_colourCurves[CHANNEL_ALPHA]->getValue(t) / 255.0f);
}

} // namespace Game
