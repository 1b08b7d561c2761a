#pragma once

#include "engine/base/Range.h"
#include "engine/base/String.h"
#include "game/effects/DustParticles.h"

class iCurve;
class iIni;

namespace Game {

// The fields of a rising particle after the head (the wizard's stream's and the conjured
// object's): a dust particle's.
using sRiseFields = sDustFields;

// The keys of particles that rise straight up, spinning, sized and faded by curves over their life:
// "lifetime", "fly_speed", "rot_speed" (degrees per second) and the curves "curve_scale" (percent)
// and "curve_alpha" (0..255) of "curve_file".
struct sRiseSettings
{
    Range<float> lifetime{0.0f, 0.0f};
    Range<float> flySpeed{10.0f, 20.0f};
    // Radians per second.
    Range<float> rotSpeed;
    const iCurve* scaleCurve = nullptr;
    const iCurve* alphaCurve = nullptr;
    // False when a curve is missing: the effect emits nothing.
    bool complete = false;

    // From the defaults, then the section's keys.
    static sRiseSettings load(const iIni& ini, const RBS::String& section);

    // A new particle after its age, lifetime and position: its upward velocity, scale at age 0, a
    // rotation and a spin (drawn in that order), white at the alpha of age 0.
    void launch(sRiseFields& particle) const;
    // Ages, moves, spins and fades the particle; true once it has lived its lifetime (at once for a
    // lifetime of 0 or less, without reading a curve).
    bool advance(sRiseFields& particle, float dt) const;
};

} // namespace Game
