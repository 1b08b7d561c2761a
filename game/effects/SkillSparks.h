#pragma once

#include "engine/base/MathUtils.h"
#include "engine/base/Range.h"
#include "game/effects/ColourCurves.h"
#include "game/effects/ParticleSystem.h"

#include <vector>

namespace Game {

// A spark of the skill effects: it flies straight, shrinks or grows and spins over its life, its
// colour from the effect's curves.
struct FxSkillSparkParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    // Units per second.
    Vector2 velocity;
    float startScale = 1.0f;
    float endScale = 1.0f;
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxSkillSparkParticleParams> links;
};

using FxSkillActiveParticleParams = FxSkillSparkParticleParams;
using FxSkillChargedParticleParams = FxSkillSparkParticleParams;
using FxSkillChargerFlyParticleParams = FxSkillSparkParticleParams;

// What the skill slot effects and the charger's fly trail share: the sparks' ranges and colour
// curves, and how a spark is launched and advanced.
class cSkillSparks
{
public:
    struct sDefaults
    {
        Range<float> lifetime;
        Range<float> flySpeed;
        // Degrees per second.
        Range<float> rotSpeed;
    };

    explicit cSkillSparks(const sDefaults& defaults)
        : m_lifetime(defaults.lifetime),
          m_flySpeed(defaults.flySpeed),
          m_rotSpeed(defaults.rotSpeed.min * Math::degToRad, defaults.rotSpeed.max * Math::degToRad),
          m_rotSpeedDegrees(defaults.rotSpeed)
    {}

    // "lifetime", "fly_speed", "start_scale", "end_scale", "rot_speed" (degrees per second) over
    // the defaults, then the colour curves "curve_folder" + ".red", ".green", ".blue" of
    // "curve_file".
    void load(const iIni& ini, const RBS::String& section);

    float drawLifetime() const;
    // Age 0; velocity at a fly speed in any direction; the scales; a rotation of 0..360; the spin
    // with a random sign; the colour at 0. The position and lifetime are the caller's.
    void launch(FxSkillSparkParticleParams& particle) const;
    // One step of dt; true when the spark has lived its life (or left the number range).
    bool advance(FxSkillSparkParticleParams& particle, float dt) const;

    const Range<float>& getLifetime() const { return m_lifetime; }
    const Range<float>& getFlySpeed() const { return m_flySpeed; }
    // Radians per second.
    const Range<float>& getRotSpeed() const { return m_rotSpeed; }

private:
    Range<float> m_lifetime;
    Range<float> m_flySpeed;
    Range<float> m_startScale{0.8f, 1.0f};
    Range<float> m_endScale{0.1f, 0.1f};
    Range<float> m_rotSpeed;
    Range<float> m_rotSpeedDegrees;
    cColourCurves m_colours;
};

// Whether a tracer can walk the path: every coordinate finite and within a billion units, so no
// distance along it overflows.
bool isUsablePath(const std::vector<Vector2>& path);

} // namespace Game
