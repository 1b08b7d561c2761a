/*
 * Loads the shared dust settings and runs a particle's life with them: finishParticle sets the
 * look at age 0, then advance ages and moves it until it reports the end. Both read the curves
 * without a null check, so they may be called only when complete is true.
 */
#include "game/effects/DustParticles.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

const Range<float> kDustRotSpeedDegrees(0.0f, 180.0f);

} // namespace

sDustSettings sDustSettings::load(const iIni& ini, const RBS::String& section)
{
    sDustSettings settings;
    UI::readKey(ini, section, "lifetime", settings.lifetime);
    UI::readKey(ini, section, "fly_speed", settings.flySpeed);
    settings.rotSpeed = readDegreeRange(ini, section, "rot_speed", kDustRotSpeedDegrees);
    cParticleCurves curves(ini, section);
    settings.speedCurve = curves.fetchByKey("curve_speed");
    settings.scaleCurve = curves.fetchByKey("curve_scale");
    settings.alphaCurve = curves.fetchByKey("curve_alpha");
    // Read after the three fetches, so that it accounts for each of them.
    settings.complete = curves.isComplete();
    return settings;
}

void sDustSettings::finishParticle(sDustFields& particle) const
{
    particle.scale = scaleCurve->getValue(0.0f) / 100.0f;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(rotSpeed);
    particle.colour = Color(1.0f, 1.0f, 1.0f, alphaCurve->getValue(0.0f) / 255.0f);
}

bool sDustSettings::advance(sDustFields& particle, float d) const
{
    particle.age += d;
    // The negated comparison also ends a particle whose age or lifetime is NaN, and it keeps the
    // division below away from a zero lifetime.
    if (!(particle.age < particle.lifetime))
        return true;
    const float t = particle.age / particle.lifetime;
    // A velocity of 80 with d = 0.5 and a curve value of 50 moves the particle by 20.
    particle.position += particle.velocity * d * speedCurve->getValue(t) / 100.0f;
    particle.scale = scaleCurve->getValue(t) / 100.0f;
    particle.rotation += particle.rotationSpeed * d;
    particle.colour.a = alphaCurve->getValue(t) / 255.0f;
    return false;
}

} // namespace Game
