#pragma once

#include "engine/base/Range.h"
#include "game/effects/ParticleSystem.h"

class iCurve;

namespace Game {

struct FxRuinFireParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    Vector2 velocity;
    // Radians per second.
    float rotationSpeed = 0.0f;
    sParticleLinks<FxRuinFireParticleParams> links;
};

// Flames at a fire position of a ruined object: for an emit time drawn once at load from
// "emit_time", flames rise from a disc of "emit_radius" at the density curve's rate (particles per
// second over the share of the emit time gone); then the last flames burn out and the effect
// stays. The owner stops it when the object is rebuilt; it deletes itself once no flame is left.
class FxRuinFire : public ParticleSystem<FxRuinFireParticleParams>
{
public:
    explicit FxRuinFire(UI::cControl* parent) : ParticleSystem<FxRuinFireParticleParams>(parent) {}

    // The template's keys, then "emit_time", "emit_radius", "lifetime", "fly_speed", "rot_speed"
    // (degrees) and the curves "curve_density" and "curve_scale" (percent), from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    float getEmitTime() const { return m_emitTime; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxRuinFireParticleParams& particle) override;
    bool updateParticle(FxRuinFireParticleParams& particle, float dt) override;

private:
    bool m_stopped = false;
    float m_elapsed = 0.0f;
    float m_emitTime = 0.0f;
    float m_emitRadius = 10.0f;
    Range<float> m_lifetime;
    Range<float> m_flySpeed;
    // Radians per second.
    Range<float> m_rotSpeed;
    const iCurve* m_densityCurve = nullptr;
    const iCurve* m_scaleCurve = nullptr;
    bool m_curvesComplete = false;
};

} // namespace Game
