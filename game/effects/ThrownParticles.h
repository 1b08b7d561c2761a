#pragma once

#include "engine/base/Range.h"
#include "engine/base/String.h"
#include "game/effects/ParticleSystem.h"

class iIni;

namespace Game {

// The fields of a thrown particle after the head: the work's and the pick's.
struct sThrownFields : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    Vector2 velocity;
    float startScale = 1.0f;
    float endScale = 1.0f;
};

// The keys of the figures' bursts ("emit_amount", "lifetime", "emit_angle" and "emit_spread" in
// degrees, "fly_speed", "gravity", "start_scale", "end_scale") and the throw they describe:
// particles leave a 10 x 10 square in a fan of directions, fall under gravity and shrink from their
// start scale to their end scale over their life, at full alpha.
struct sThrowSettings
{
    float emitAmount = 100.0f;
    Range<float> lifetime{0.9f, 1.1f};
    // Radians: the centre of the fan and its half width.
    float emitAngle = 0.0f;
    float emitSpread = 0.0f;
    Range<float> flySpeed{400.0f, 500.0f};
    float gravity = 1000.0f;
    Range<float> startScale{0.8f, 1.0f};
    Range<float> endScale{0.1f, 0.1f};

    // From the defaults, then the section's keys.
    static sThrowSettings load(const iIni& ini, const RBS::String& section);

    // Age, lifetime, position, velocity and scales of a new particle, drawn in that order; white.
    void startParticle(sThrownFields& particle) const;
    // The same from a point of the disc of the radius around the centre instead of the square.
    void startParticleInDisc(sThrownFields& particle, const Vector2& centre, float radius) const;
    // Ages, moves, pulls down and shrinks the particle; true once it has lived its lifetime (at
    // once for a lifetime of 0 or less).
    bool advance(sThrownFields& particle, float dt) const;

private:
    // Velocity and scales of a particle placed already, drawn in that order; white.
    void launch(sThrownFields& particle) const;
};

} // namespace Game
