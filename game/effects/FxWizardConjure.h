#pragma once

#include "game/effects/RisingParticles.h"

namespace Game {

struct FxWizardConjureParticleParams : sRiseFields
{
    sParticleLinks<FxWizardConjureParticleParams> links;
};

// A stream of particles from a wizard to the object it conjures, in level coordinates under the
// terrain: its head runs from the start to the target in half the conjure time; its tail leaves the
// start once the whole time has passed and arrives half a time later. The strip between tail and
// head, "emit_radius" wide on each side, emits "emit_density" particles a second per 100 x 100
// pixels. Once the tail has arrived it emits nothing and deletes itself when empty. A conjure time
// that is not a positive number puts head and tail on the target at once: nothing is emitted and
// the effect ends in its first step.
class FxWizardConjure : public ParticleSystem<FxWizardConjureParticleParams>
{
public:
    FxWizardConjure(const Vector2& start, const Vector2& target, float time);

    // The template's init; at (0, 0) of the terrain, depth 2900.
    void init() override;
    // The template's keys, then "emit_radius", "emit_density", "lifetime", "fly_speed",
    // "rot_speed" (degrees) and the curves "curve_scale" (percent) and "curve_alpha" (0..255),
    // from their defaults; then the travel speed.
    void load(const iIni& ini, const RBS::String& section) override;

    const Vector2& getHead() const { return m_head; }
    const Vector2& getTail() const { return m_tail; }
    float getTravelSpeed() const { return m_travelSpeed; }

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxWizardConjureParticleParams& particle) override;
    bool updateParticle(FxWizardConjureParticleParams& particle, float dt) override;

private:
    static constexpr float kDepth = 2900.0f;

    Vector2 m_start;
    Vector2 m_target;
    float m_time;
    float m_tailDelay;
    float m_travelSpeed = 100.0f;
    Vector2 m_head;
    Vector2 m_tail;
    float m_emitRadius = 10.0f;
    float m_emitDensity = 10.0f;
    sRiseSettings m_rise;
};

} // namespace Game
