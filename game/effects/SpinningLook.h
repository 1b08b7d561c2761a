#pragma once

#include "engine/base/Random.h"
#include "engine/base/Range.h"
#include "game/effects/ColourCurves.h"
#include "game/effects/ParticleDraws.h"

namespace Game {

// The look of a particle that scales from a start to an end scale and spins over its life, its
// colour from the effect's curves. The start scale, the end scale, the rotation (degrees) and the
// spin are drawn in that order; the colour is the curves' at 0.
template <class Particle>
void drawSpinningLook(Particle& particle, const Range<float>& startScale, const Range<float>& endScale,
                      const Range<float>& spin, const cColourCurves& colours)
{
    particle.startScale = Math::randomRange(startScale);
    particle.endScale = Math::randomRange(endScale);
    particle.scale = particle.startScale;
    particle.rotation = Math::random(360.0f);
    particle.rotationSpeed = drawSpin(spin);
    particle.colour = colours.at(0.0f);
}

// The look at the share t of the life, dt seconds after the last step.
template <class Particle>
void advanceSpinningLook(Particle& particle, float t, float dt, const cColourCurves& colours)
{
    particle.scale = particle.startScale + (particle.endScale - particle.startScale) * t;
    particle.rotation += particle.rotationSpeed * dt;
    particle.colour = colours.at(t);
}

} // namespace Game
