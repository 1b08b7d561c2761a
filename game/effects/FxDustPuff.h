#pragma once

#include "game/effects/DustParticles.h"

namespace Game {

struct FxDustPuffParticleParams : sDustFields
{
    sParticleLinks<FxDustPuffParticleParams> links;
};

// One burst of "emit_amount" dust particles from a disc of "emit_radius" in its first step, thrown
// outward; the puff deletes itself once the last one has expired. Nobody keeps it.
class FxDustPuff : public ParticleSystem<FxDustPuffParticleParams>
{
public:
    explicit FxDustPuff(UI::cControl* parent) : ParticleSystem<FxDustPuffParticleParams>(parent) {}

    // The template's keys, then "emit_amount", "emit_radius" and the dust keys, from their defaults.
    void load(const iIni& ini, const RBS::String& section) override;

protected:
    void onInit() override {}
    void updateEmitter(float dt) override;
    void initParticle(FxDustPuffParticleParams& particle) override;
    bool updateParticle(FxDustPuffParticleParams& particle, float dt) override;

private:
    float m_emitAmount = 10.0f;
    float m_emitRadius = 10.0f;
    bool m_done = false;
    sDustSettings m_dust;
};

} // namespace Game
