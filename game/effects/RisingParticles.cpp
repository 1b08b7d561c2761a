/*
 * Loads the settings of rising particles, then starts and steps single particles from them. launch
 * reads the two curves at 0, advance at the share of life already spent.
 */
#include "game/effects/RisingParticles.h"

#include "engine/base/MathUtils.h"
#include "engine/base/iCurve.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

const Range<float> kRisingRotSpeedDegrees(10.0f, 20.0f);

} // namespace

sRiseSettings sRiseSettings::load(const iIni& ini, const RBS::String& section)
{
    sRiseSettings settings;
    UI::readKey(ini, section, "lifetime", settings.lifetime);
    UI::readKey(ini, section, "fly_speed", settings.flySpeed);
    settings.rotSpeed = readDegreeRange(ini, section, "rot_speed", kRisingRotSpeedDegrees);
    cParticleCurves curves(ini, section);
    settings.scaleCurve = curves.fetchByKey("curve_scale");
    settings.alphaCurve = curves.fetchByKey("curve_alpha");
    // launch and advance use both curve pointers unchecked, so no particle may be launched unless
    // this is true.
    settings.complete = curves.isComplete();
    return settings;
}

void sRiseSettings::launch(sRiseFields& particle) const
{
    particle.velocity = Vector2(0.0f, -Math::randomRange(flySpeed));
    particle.scale = scaleCurve->getValue(0.0f) / 100.0f;
    particle.rotation = Math::random() * 360.0f;
    particle.rotationSpeed = drawSpin(rotSpeed);
    particle.colour = Color(1.0f, 1.0f, 1.0f, alphaCurve->getValue(0.0f) / 255.0f);
}

bool sRiseSettings::advance(sRiseFields& particle, float dt) const
{
    particle.age += dt;
    // Negated so that a NaN age or lifetime also expires; a zero lifetime never reaches the
    // division below.
    if (!(particle.age < particle.lifetime))
        return true;
    // For example, age 0.5 of lifetime 2 gives t = 0.25; a scale curve value of 80 there means
    // scale 0.8.
    const float t = particle.age / particle.lifetime;
    particle.position += particle.velocity * dt;
    particle.scale = scaleCurve->getValue(t) / 100.0f;
    particle.rotation += particle.rotationSpeed * dt;
    particle.colour.a = alphaCurve->getValue(t) / 255.0f;
    return false;
}

} // namespace Game
