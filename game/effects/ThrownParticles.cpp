/*
 * Reads the settings of a particle throw, starts particles from them and steps each one until its
 * time is up. Both start methods set age, lifetime and place, then share launch for the rest;
 * advance relies on the fields they filled. The settings stay unchanged while particles run, so
 * one set can serve many.
 */
#include "game/effects/ThrownParticles.h"

#include "engine/base/MathUtils.h"
#include "engine/ui/IniKey.h"
#include "game/effects/ParticleDraws.h"
#include "game/effects/ParticleLoad.h"

namespace Game {

namespace {

constexpr float kSquareHalfSide = 5.0f;

} // namespace

sThrowSettings sThrowSettings::load(const iIni& ini, const RBS::String& section)
{
    sThrowSettings settings;
    UI::readKey(ini, section, "emit_amount", settings.emitAmount);
    UI::readKey(ini, section, "lifetime", settings.lifetime);
    settings.emitAngle = readDegrees(ini, section, "emit_angle", 0.0f);
    settings.emitSpread = readDegrees(ini, section, "emit_spread", 0.0f);
    UI::readKey(ini, section, "fly_speed", settings.flySpeed);
    UI::readKey(ini, section, "gravity", settings.gravity);
    UI::readKey(ini, section, "start_scale", settings.startScale);
    UI::readKey(ini, section, "end_scale", settings.endScale);
    return settings;
}

void sThrowSettings::startParticle(sThrownFields& particle) const
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(lifetime);
    const float x = Math::randomRange(-kSquareHalfSide, kSquareHalfSide);
    const float y = Math::randomRange(-kSquareHalfSide, kSquareHalfSide);
    particle.position = Vector2(x, y);
    launch(particle);
}

void sThrowSettings::startParticleInDisc(sThrownFields& particle, const Vector2& centre, float radius) const
{
    particle.age = 0.0f;
    particle.lifetime = Math::randomRange(lifetime);
    particle.position = centre + drawDiscPoint(radius).point;
    launch(particle);
}

void sThrowSettings::launch(sThrownFields& particle) const
{
    // Even spread over centre ± half width: a centre of 90 degrees and a spread of 30 give 60 to
    // 120.
    const float angle = emitAngle - emitSpread + Math::random() * 2.0f * emitSpread;
    particle.velocity = Vector2(Math::cos(angle), Math::sin(angle)) * Math::randomRange(flySpeed);
    particle.startScale = Math::randomRange(startScale);
    particle.endScale = Math::randomRange(endScale);
    particle.scale = particle.startScale;
    particle.colour = Color();
}

bool sThrowSettings::advance(sThrownFields& particle, float dt) const
{
    particle.age += dt;
    // Leaving here for a lifetime of 0 also keeps the scale's division below from dividing by
    // zero.
    if (!(particle.age < particle.lifetime))
        return true;
    // The move uses the velocity from before this step's gravity; swapping the two lines would
    // change the path.
    particle.position += particle.velocity * dt;
    particle.velocity.y += gravity * dt;
    // Linear in age: from 1.0 to 0.1, half way through the life, gives 0.55.
    particle.scale = particle.startScale + (particle.endScale - particle.startScale) * particle.age / particle.lifetime;
    return false;
}

} // namespace Game
