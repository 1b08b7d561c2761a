/*
 * Turns uniform random draws into signed spins and points of a disc.
 */
#include "game/effects/ParticleDraws.h"

#include "engine/base/MathUtils.h"

namespace Game {

float drawSpin(const Range<float>& range)
{
    // Drawn into a local first because the operands of one product have no fixed evaluation order.
    const float spin = Math::randomRange(range);
    return spin * float(Math::randomSign(0.5f));
}

sDiscPoint drawDiscPoint(float radius)
{
    const float angle = Math::random() * Math::twoPi;
    const float share = Math::random();
    return {Vector2(Math::cos(angle), Math::sin(angle)) * share * radius, angle};
}

} // namespace Game
