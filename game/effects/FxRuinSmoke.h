#pragma once

#include "engine/base/Range.h"
#include "game/effects/ParticleSystem.h"

class iCurve;

namespace Game {

struct FxRuinSmokeParticleParams : sParticleHead
{
    float age = 0.0f;
    float lifetime = 0.0f;
    Vector2 velocity;
    // Radians per second.
    float rotationSpeed = 0.0f;
    // The particle's own size factor over the scale curve.
    float scaleFactor = 1.0f;
    sParticleLinks<FxRuinSmokeParticleParams> links;
};

// Smoke over a fire position of a ruined object: "emit_speed" puffs a second rise from a disc of
// "emit_radius" around "emit_pos", each sized by its own factor drawn from "scale_coeff" and by the
// scale curve (percent), faded by the alpha curve (0..255), until the owner stops it when the
// object is rebuilt; it deletes itself once the last puff has expired.
class FxRuinSmoke : public ParticleSystem<FxRuinSmokeParticleParams>
{
public:
    explicit FxRuinSmoke(UI::cControl* parent) : ParticleSystem<FxRuinSmokeParticleParams>(parent) {}

    // The template's keys, then "emit_speed", "emit_pos", "emit_radius", "lifetime", "fly_speed",
    // "rot_speed" (degrees), "scale_coeff" and the curves "curve_scale" and "curve_alpha", from
    // their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxRuinSmokeParticleParams& particle) override;
    bool updateParticle(FxRuinSmokeParticleParams& particle, float dt) override;

private:
    bool m_stopped = false;
    float m_emitSpeed = 10.0f;
    Vector2 m_emitPos;
    float m_emitRadius = 10.0f;
    Range<float> m_lifetime;
    Range<float> m_flySpeed;
    // Radians per second.
    Range<float> m_rotSpeed;
    Range<float> m_scaleCoeff;
    const iCurve* m_scaleCurve = nullptr;
    const iCurve* m_alphaCurve = nullptr;
    bool m_curvesComplete = false;
};

} // namespace Game
