#pragma once

#include "engine/base/Range.h"
#include "engine/base/String.h"
#include "game/effects/ParticleSystem.h"

class iCurve;
class iIni;

namespace Game {

// The fields of a dust particle after the head: the build dust's and the dust puff's, and the
// rising particles' (sRiseFields).
struct sDustFields : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    Vector2 velocity;
    // Radians per second.
    float rotationSpeed = 0.0f;
};

// The keys that the build dust and the dust puff share: "lifetime", "fly_speed", "rot_speed" (in
// degrees) and the curves "curve_speed", "curve_scale" and "curve_alpha" of "curve_file".
struct sDustSettings
{
    Range<float> lifetime{1.0f, 1.0f};
    Range<float> flySpeed{0.0f, 100.0f};
    // Radians per second.
    Range<float> rotSpeed;
    // Percent of the velocity, percent of the size and alpha 0..255 over the life.
    const iCurve* speedCurve = nullptr;
    const iCurve* scaleCurve = nullptr;
    const iCurve* alphaCurve = nullptr;
    // False when a curve is missing: the effect emits nothing.
    bool complete = false;

    // From the defaults, then the section's keys.
    static sDustSettings load(const iIni& ini, const RBS::String& section);

    // A new particle after its position and velocity: scale and alpha at age 0, a rotation and a
    // spin (drawn in that order), white.
    void finishParticle(sDustFields& particle) const;
    // Ages the particle by d (the time step times the effect's speed) and moves it; true once it
    // has lived its lifetime (at once for a lifetime of 0 or less, without reading a curve).
    bool advance(sDustFields& particle, float d) const;
};

} // namespace Game
